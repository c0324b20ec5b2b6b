// The main window's export commands: the shown image into one file, and the batch extract.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <memory>

#include "dictionary/latin1.h"
#include "dictionary/targa.h"
#include "export/batch_export.h"
#include "export/bitmap_writer.h"
#include "export/destination.h"
#include "export/file_names.h"
#include "export/form2.h"
#include "export/jpeg_writer.h"
#include "export/png_writer.h"
#include "platform/number_format.h"
#include "platform/tick_count.h"
#include "viewer_core/current_file.h"
#include "viewer/form1.h"
#include "viewer/texture_list.h"

namespace quorbel {

namespace {

const char* const SaveFilter =
    "24bit Windows Bitmap (*.bmp)|*.bmp|Compressed JPEG (*.jpg)|*.jpg|32bit Targa Bitmap (*.tga)|*.tga|"
    "Portable Network Graphics (*.png)|*.png";
const char* const NoDecodedImage = "There is no decoded image to save.";

TColorImage ColorImageOf(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  TColorImage image;
  image.Resize(static_cast<std::uint32_t>(rgb.width()), static_cast<std::uint32_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      image.At(x, y) = MakeColor(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
  }
  return image;
}

// The textures a run with Decode All Formats passed over, one reader's message a line;
// a damaged dictionary may refuse thousands, so only the first few are named.
std::string RefusalReport(const std::vector<std::string>& refusals) {
  constexpr std::size_t Named = 10;
  std::string text = std::to_string(refusals.size()) + " texture(s) could not be decoded and were not exported:";
  for (std::size_t i = 0; i < refusals.size() && i < Named; ++i) text += "\n" + refusals[i];
  if (refusals.size() > Named) text += "\n... and " + std::to_string(refusals.size() - Named) + " more.";
  return text;
}

bool HasSelection(const TTextureList& list) { return list.Count() > 0 && list.ItemIndex() >= 0; }

}  // namespace

void TForm1::SaveImage1Click() {
  if (!HasSelection(*lb) || static_cast<std::size_t>(lb->ItemIndex()) >= FTextures.size()) return;
  const TTXDImage& texture = FTextures[static_cast<std::size_t>(lb->ItemIndex())];
  const bool hasAlpha = DecodesAllFormats() ? FRasterHasAlpha : texture.HasAlpha;
  const bool alphaShown = hasAlpha && cbxAlpha->isChecked();
  TSaveRequest request;
  request.Filter = SaveFilter;
  request.DefaultExt = "bmp";
  request.FileName = Latin1ToUtf8(alphaShown ? texture.AlphaName : texture.Name);
  request.FilterIndex = FSaveFilterIndex;
  request.OverwritePrompt = true;
  const std::optional<TSaveChoice> choice = Dialogs().ChooseFileToSave(request);
  if (!choice) return;
  FSaveFilterIndex = choice->FilterIndex;
  // The chosen type decides the format, never the typed extension.
  switch (choice->FilterIndex) {
    case 1:
    case 2:
      // A texture the display does not decode leaves no picture; say so rather than
      // writing an empty file.
      if (Picture().isNull()) {
        Dialogs().ShowMessage(NoDecodedImage);
      } else if (choice->FilterIndex == 1) {
        WriteBitmap(choice->FileName, ColorImageOf(Picture()));
      } else {
        WriteJpeg(choice->FileName, ColorImageOf(Picture()));
      }
      break;
    case 3:
      // The default path writes the grid as it stands, also the one a texture before left; with
      // every format decoded a refused texture has left it empty, and nothing is written.
      if (DecodesAllFormats() && Picture().isNull())
        Dialogs().ShowMessage(NoDecodedImage);
      else
        WriteTarga(choice->FileName, FPixels);
      break;
    case 4:
      // Like Targa, the decoded grid with its alpha, whatever view is shown.
      if (Picture().isNull())
        Dialogs().ShowMessage(NoDecodedImage);
      else
        WritePng(choice->FileName, FPixels);
      break;
    default:
      break;
  }
}

void TForm1::AllTexturesinfile1Click() {
  if (!HasSelection(*lb)) return;
  auto form = std::make_unique<TForm2>(this, Dialogs(), FExportDir, FSubDirName);
  form->setWindowTitle("Quorbel - Batch Extract");
  for (const TTXDImage& texture : FTextures) form->AddLine(QString::fromLatin1(texture.ListText));
  form->cmbx->setCurrentIndex(0);
  // For a dictionary inside an archive: the archive's folder, and the entry's name.
  form->edtPath->setText(QString::fromStdString(DirectoryPart(FileOnDiskOf(CurrentFileName))));
  FSubDirName = SubDirName(CurrentFileName);
  form->cbx1->setText(QString::fromStdString(SubDirCaption(FSubDirName)));
  const bool confirmed = form->ShowModal() == QDialog::Accepted;
  if (confirmed) {
    for (std::size_t i = 0; i < FExportFlags.size(); ++i)
      FExportFlags[i] = static_cast<int>(i) < form->clb->count() && form->Checked(static_cast<int>(i));
    FExportAlphas = form->cbx2->isChecked();
    FOverwrite = form->cbx3->isChecked();
    FExportFormat = static_cast<std::uint8_t>(form->cmbx->currentIndex());
  }
  form.reset();
  if (confirmed) ExportSelected();
}

void TForm1::ExportSelected() {
  ClearPicture();
  SetStatusText(QString());
  const std::uint32_t start = FTickCount();
  TExportSettings settings;
  settings.ExportAlphas = FExportAlphas;
  settings.Overwrite = FOverwrite;
  settings.Format = FExportFormat;
  settings.Dir = FExportDir;
  settings.AllFormats = DecodesAllFormats();
  std::vector<std::string> refusals;
  TExportEvents events;
  events.Refused = [&refusals](std::size_t, const std::string& message) { refusals.push_back(message); };
  const std::uint32_t count = ExportTextures(settings, FExportFlags, FTextures, *DictionarySourceOf(CurrentFileName),
                                             FPixels, FHeader, Dialogs(), events);
  const std::uint32_t elapsed = ElapsedTicks(start, FTickCount());
  ShowTexture();
  const std::string seconds = FormatFloat("0.00##", elapsed / 1000.0, QLocale().decimalPoint().toStdString());
  SetStatusText(QString::fromStdString(std::to_string(count) + " of " + std::to_string(lb->Count()) +
                                       " texture(s) exported within " + seconds + " seconds to " + FExportDir +
                                       "."));
  if (!refusals.empty()) Dialogs().ShowMessage(RefusalReport(refusals));
}

}  // namespace quorbel
