// The five window steps of a load.
#include <algorithm>
#include <utility>

#include "dictionary/latin1.h"
#include "viewer_core/captions.h"
#include "viewer_core/current_file.h"
#include "viewer_core/edit_session.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

class TViewerCore::TLoadSteps final : public TLoadReceiver {
public:
  explicit TLoadSteps(TViewerCore& core) : FCore(core), FView(core.FView) {}
  // Lines listed before an error ended the load are shown too.
  ~TLoadSteps() override { FView.FlushList(); }

  // The name the title step and the empty status give: the scan's own is the member's
  // stored Latin-1 name inside an archive.
  void SetFileName(std::string fileName) { FFileName = std::move(fileName); }
  // A dictionary with unsaved changes shows a "*" behind its name in the title.
  void SetModified(bool modified) { FModified = modified; }
  void SetRow(std::size_t row) { FRow = row; }

  void Clearing() override {
    FCleared = true;
    FView.ClearList();
    FCore.ClearPicture();
    FView.SetStatusText("");
  }

  void Title(const std::string&, std::uint32_t count) override {
    FView.SetTitle(std::string(captions::WindowTitleBase) + " - " + FFileName + (FModified ? "*" : "") + " - " + std::to_string(count) +
                   " texture(s)");
  }

  void Line(const std::string& listText) override { FView.AddListLine(listText); }

  void Failure(const std::string& failureText) override {
    FView.SetStatusText("ERROR!");
    // The lines so far, and nothing of the dictionary before, stand behind the box.
    FCore.ForgetShownTexture();
    FView.FlushList();
    FCore.FDialogs.ShowMessage(Latin1ToUtf8(failureText));
  }

  void Finishing(std::uint32_t count) override {
    FView.FlushList();
    if (count == 0) {
      FView.SetStatusText(FFileName + " is empty!");
      return;
    }
    FView.SetItemIndex(static_cast<int>(std::min<std::size_t>(FRow, FView.ListCount() - 1)));
    FCore.ShowTextureInfo();
  }

  // An error ended the load: the title names the new file, so nothing of the one before
  // may stay on screen, also when the error came before the clearing step.
  void Abandon() {
    if (!FCleared) Clearing();
    FCore.ForgetShownTexture();
  }

private:
  TViewerCore& FCore;
  TViewerView& FView;
  std::string FFileName;  // ARCHIVE.img/ENTRY.txd for a member, in UTF-8
  bool FModified = false;
  std::size_t FRow = 0;  // the row selected when the list is complete
  bool FCleared = false;
};

void TViewerCore::LoadDictionary() {
  TLoadSteps steps(*this);
  try {
    const std::unique_ptr<TDictionarySource> source = CurrentSource();
    steps.SetFileName(FEdits ? FEdits->ShownName : ShownFileName(*source));
    steps.SetModified(IsModified());
    steps.SetRow(std::exchange(FRowAfterLoad, 0));
    FListedWalk = ListWalk();
    FStoredCount = 0;
    FStoredCount = quorbel::LoadDictionary(*source, FTextures, FExportFlags, steps, FListedWalk).StoredCount;
  } catch (...) {
    steps.Abandon();
    throw;
  }
}

// The detail panel and the chooser emptied and both choosers disabled: no texture is shown
// that they could describe.
void TViewerCore::ForgetShownTexture() {
  FView.SetDetails({});
  FView.SetMipMapLines({}, -1);
  FView.SetChoosersEnabled(false, false);
  ClearPicture();
}

}  // namespace quorbel
