// The five window steps of a load.
#include <QFile>

#include "viewer_core/current_file.h"
#include "viewer/form1.h"
#include "viewer/image_view.h"
#include "viewer/texture_list.h"

namespace quorbel {

namespace {

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString FileNameText(const std::string& fileName) { return QFile::decodeName(QByteArray::fromStdString(fileName)); }

class TWindowReceiver final : public TLoadReceiver {
public:
  explicit TWindowReceiver(TForm1& form) : FForm(form) {}
  // Lines listed before an error ended the load are shown too.
  ~TWindowReceiver() override { FForm.lb->Flush(); }

  void Clearing() override {
    FForm.lb->Clear();
    FForm.ClearPicture();
    FForm.SetStatusText(QString());
  }

  void Title(const std::string& fileName, std::uint32_t count) override {
    FFileName = fileName;
    FForm.setWindowTitle(QString::fromLatin1(WindowTitleBase) + QStringLiteral(" - ") + FileNameText(fileName) +
                         QStringLiteral(" - ") + QString::number(count) + QStringLiteral(" texture(s)"));
  }

  void Line(const std::string& listText) override { FForm.lb->Add(listText); }

  void Failure(const std::string& failureText) override {
    FForm.SetStatusText(QStringLiteral("ERROR!"));
    // The lines so far stand behind the box.
    FForm.lb->Flush();
    FForm.Dialogs().ShowMessage(Latin1(failureText).toStdString());
  }

  void Finishing(std::uint32_t count) override {
    FForm.lb->Flush();
    if (count == 0) {
      FForm.SetStatusText(FileNameText(FFileName) + QStringLiteral(" is empty!"));
      return;
    }
    FForm.lb->SetItemIndex(0);
    FForm.ShowTextureInfo();
  }

private:
  TForm1& FForm;
  std::string FFileName;  // as the title step named it: ARCHIVE.img/ENTRY.txd for a member
};

}  // namespace

void TForm1::LoadDictionary() {
  TWindowReceiver receiver(*this);
  quorbel::LoadDictionary(*DictionarySourceOf(CurrentFileName), FTextures, FExportFlags, receiver);
}

}  // namespace quorbel
