// The five window steps of a load.
#include "dictionary/latin1.h"
#include "viewer_core/captions.h"
#include "viewer_core/current_file.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

class TViewerCore::TLoadSteps final : public TLoadReceiver {
public:
  explicit TLoadSteps(TViewerCore& core) : FCore(core), FView(core.FView) {}
  // Lines listed before an error ended the load are shown too.
  ~TLoadSteps() override { FView.FlushList(); }

  void Clearing() override {
    FView.ClearList();
    FCore.ClearPicture();
    FView.SetStatusText("");
  }

  void Title(const std::string& fileName, std::uint32_t count) override {
    FFileName = fileName;
    FView.SetTitle(std::string(captions::WindowTitleBase) + " - " + fileName + " - " + std::to_string(count) +
                   " texture(s)");
  }

  void Line(const std::string& listText) override { FView.AddListLine(listText); }

  void Failure(const std::string& failureText) override {
    FView.SetStatusText("ERROR!");
    // The lines so far stand behind the box.
    FView.FlushList();
    FCore.FDialogs.ShowMessage(Latin1ToUtf8(failureText));
  }

  void Finishing(std::uint32_t count) override {
    FView.FlushList();
    if (count == 0) {
      FView.SetStatusText(FFileName + " is empty!");
      return;
    }
    FView.SetItemIndex(0);
    FCore.ShowTextureInfo();
  }

private:
  TViewerCore& FCore;
  TViewerView& FView;
  std::string FFileName;  // as the title step named it: ARCHIVE.img/ENTRY.txd for a member
};

void TViewerCore::LoadDictionary() {
  TLoadSteps steps(*this);
  quorbel::LoadDictionary(*DictionarySourceOf(CurrentFileName), FTextures, FExportFlags, steps);
}

}  // namespace quorbel
