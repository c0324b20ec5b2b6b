// The export commands: the shown image into one file, and the batch extract.
#include "dictionary/latin1.h"
#include "dictionary/targa.h"
#include "export/batch_export.h"
#include "export/bitmap_writer.h"
#include "export/color_image.h"
#include "export/dds_writer.h"
#include "export/destination.h"
#include "export/export_summary.h"
#include "export/jpeg_writer.h"
#include "export/png_writer.h"
#include "raster/raster_record.h"
#include "viewer_core/batch_dialog.h"
#include "viewer_core/captions.h"
#include "viewer_core/current_file.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

namespace {

const char* const NoDecodedImage = "There is no decoded image to save.";

// The textures a run with Decode All Formats passed over, one reader's message a line;
// a damaged dictionary may refuse thousands, so only the first few are named.
std::string RefusalReport(const std::vector<std::string>& refusals) {
  constexpr std::size_t Named = 10;
  std::string text = std::to_string(refusals.size()) + " texture(s) could not be decoded and were not exported:";
  for (std::size_t i = 0; i < refusals.size() && i < Named; ++i) text += "\n" + refusals[i];
  if (refusals.size() > Named) text += "\n... and " + std::to_string(refusals.size() - Named) + " more.";
  return text;
}

}  // namespace

bool TViewerCore::HasSelection() const { return FView.ListCount() > 0 && FView.ItemIndex() >= 0; }

bool TViewerCore::SelectsTexture() const {
  return HasSelection() && static_cast<std::size_t>(FView.ItemIndex()) < FTextures.size();
}

void TViewerCore::SaveImage1Click() {
  if (!SelectsTexture()) return;
  const TTXDImage& texture = FTextures[static_cast<std::size_t>(FView.ItemIndex())];
  const bool hasAlpha = DecodesAllFormats() ? FRasterHasAlpha : texture.HasAlpha;
  const bool alphaShown = hasAlpha && FView.AlphaChecked();
  TSaveRequest request;
  request.Filter = captions::SaveFilter;
  request.DefaultExt = captions::SaveDefaultExt;
  request.FileName = Latin1ToUtf8(alphaShown ? texture.AlphaName : texture.Name);
  request.FilterIndex = FSaveFilterIndex;
  request.OverwritePrompt = true;
  request.InitialDir = FPictureFolder.empty() ? FullFolderOf(FileOnDiskOf(CurrentFileName)) : FPictureFolder;
  const std::optional<TSaveChoice> choice = FDialogs.ChooseFileToSave(request);
  if (!choice) return;
  FSaveFilterIndex = choice->FilterIndex;
  FPictureFolder = FullFolderOf(choice->FileName);
  SaveShownPicture(*choice);
}

// The chosen type decides the format, never the typed extension. A texture the display
// did not decode leaves no picture and no grid of its own (the grid may still hold another
// texture's level); every picture type then says so rather than write an empty or a wrong
// file. DDS needs no picture: it holds the texture's stored levels.
void TViewerCore::SaveShownPicture(const TSaveChoice& choice) {
  if (choice.FilterIndex < 1 || choice.FilterIndex > captions::SaveDdsType) return;  // a type the dialog does not offer
  if (choice.FilterIndex == captions::SaveDdsType) {
    SaveStoredTexture(choice.FileName);
    return;
  }
  if (!FPictureShown) {
    FDialogs.ShowMessage(NoDecodedImage);
    return;
  }
  switch (choice.FilterIndex) {
    case 1:
    case 2: {
      // The file holds the picture as shown: colours or alpha grey.
      TColorImage image;
      if (FPictureAlphaView) FillAlphaImage(FPixels, image);
      else FillColourImage(FPixels, image);
      if (choice.FilterIndex == 1) WriteBitmap(choice.FileName, image);
      else WriteJpeg(choice.FileName, image);
      break;
    }
    case 3:
      // The decoded grid with its alpha, whatever view is shown.
      WriteTarga(choice.FileName, FPixels);
      break;
    case 4:
      WritePng(choice.FileName, FPixels);
      break;
    default:
      break;
  }
}

// Every level of the selected texture as stored, read again from the dictionary. The
// reader's refusal names the texture itself; what DDS cannot hold is named here.
void TViewerCore::SaveStoredTexture(const std::string& fileName) {
  const TTXDImage& texture = FTextures[static_cast<std::size_t>(FView.ItemIndex())];
  const std::unique_ptr<TReadStream> stream = CurrentSource()->Open();
  const TRasterRecord record = ReadRasterRecord(*stream, texture.HeaderOffset);
  try {
    WriteDds(fileName, ReadDdsTexture(*stream, record));
  } catch (const EImageRefused& refusal) {
    FDialogs.ShowError("Cannot write texture \"" + Latin1ToUtf8(texture.Name) + "\" as DDS: " + refusal.what() + ".");
  }
}

void TViewerCore::AllTexturesinfile1Click() {
  if (!HasSelection()) return;
  std::unique_ptr<TBatchDialogView> form = FView.CreateBatchDialog();
  TBatchDialog dialog(*form, FDialogs, FExportDir, FSubDirName);
  form->SetCaption(captions::batch::Caption);
  for (const TTXDImage& texture : FTextures) form->AddLine(texture.ListText);
  form->SetFormatIndex(0);
  // For a dictionary inside an archive: the archive's folder, and the entry's name in UTF-8.
  form->SetPathText(DirectoryPart(FileOnDiskOf(CurrentFileName)));
  FSubDirName = SubDirName(ShownFileName(*DictionarySourceOf(CurrentFileName)));
  form->SetSubDirCaption(SubDirCaption(FSubDirName));
  const bool confirmed = form->ShowModal(dialog);
  if (confirmed) {
    for (std::size_t i = 0; i < FExportFlags.size(); ++i)
      FExportFlags[i] = static_cast<int>(i) < form->LineCount() && form->Checked(static_cast<int>(i));
    FExportAlphas = form->AlphasChecked();
    FOverwrite = form->OverwriteChecked();
    FExportFormat = static_cast<std::uint8_t>(form->FormatIndex());
  }
  form.reset();
  if (confirmed) ExportSelected();
}

void TViewerCore::ExportSelected() {
  ClearPicture();
  FView.SetStatusText("");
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
  const std::uint32_t count = ExportTextures(settings, FExportFlags, FTextures, *CurrentSource(),
                                             FPixels, FHeader, FDialogs, events);
  const std::uint32_t elapsed = ElapsedTicks(start, FTickCount());
  ShowTexture();
  const auto listed = static_cast<std::size_t>(FView.ListCount());
  FView.SetStatusText(ExportSummary(count, listed, elapsed, FExportDir, FView.DecimalSeparator()));
  if (!refusals.empty()) FDialogs.ShowMessage(RefusalReport(refusals));
}

}  // namespace quorbel
