// The display of the chosen mipmap level of the selected texture.
#include "dictionary/block_decoder.h"
#include "platform/number_format.h"
#include "raster/raster_decoder.h"
#include "viewer_core/current_file.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

void TViewerCore::ShowTexture() {
  ClearPicture();
  FView.SetStatusText("");
  const int index = FView.ItemIndex();
  if (FView.ListCount() == 0 || index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (DecodesAllFormats()) {
    ShowRasterTexture(i);
    return;
  }
  if (i >= FTextures.size() || !IsBlockCompressed(FTextures[i])) return;

  // Lets the emptied picture and status line paint. A display started by an event handled
  // here runs to its end first; a load handled here may have replaced the catalogue, and
  // the place may now hold a texture that is not decoded. A change of the decoding
  // handled here has shown the selection its own way.
  FView.ProcessMessages();
  if (i >= FTextures.size() || !IsBlockCompressed(FTextures[i]) || DecodesAllFormats()) return;
  const TTXDImage& entry = FTextures[i];
  // The chooser's index taken as a byte, as the level number always was: no selection
  // (a texture without levels) is 255 and never names a level an entry has.
  const auto level = static_cast<std::uint8_t>(FView.MipMapIndex());
  if (level >= entry.Mipmaps.size()) return;

  const std::uint32_t start = FTickCount();
  FView.SetChoosersEnabled(false, false);
  const TMipmapInfo info = entry.Mipmaps[level];
  {
    const std::unique_ptr<TReadStream> stream = CurrentSource()->Open();
    stream->SetPosition(info.DataOffset);
    DecodeBlocks(*stream, info.Width, info.Height, entry.HasAlpha, FPixels);
  }
  const bool alphaView = entry.HasAlpha && FView.AlphaChecked();
  ShowPicture(alphaView);
  FView.SetChoosersEnabled(entry.HasAlpha, true);
  ShowStatusLine(alphaView, level, ElapsedTicks(start, FTickCount()), info);
}

// The display of every raster format: as the default one, with the chosen level of the record
// read and decoded as the game does it, and the alpha view for every texture with alpha.
// A level the reader refuses is shown as refused, the picture and the grid left empty.
void TViewerCore::ShowRasterTexture(std::size_t i) {
  if (i >= FTextures.size()) return;
  FView.ProcessMessages();
  // A selection, load or change of the decoding handled here has shown what is selected
  // now; the chooser may no longer hold this texture's levels.
  if (i >= FTextures.size() || !DecodesAllFormats() || FView.ItemIndex() != static_cast<int>(i)) return;
  // As the default display takes the level: no selection is 255 and names no line of the chooser.
  const auto level = static_cast<std::uint8_t>(FView.MipMapIndex());
  if (level >= FView.MipMapCount()) return;

  const std::uint32_t start = FTickCount();
  FView.SetChoosersEnabled(false, false);
  TRasterRecord record;
  try {
    record = DecodeRasterTexture(*CurrentSource(), FTextures[i].HeaderOffset, level, FPixels);
  } catch (const ERasterError& refusal) {
    ShowRefusal(refusal.what());  // the grid is left empty
    return;
  }
  FView.SetDetails(FShownDetails);  // a level refused before is no longer shown
  const bool hasAlpha = RasterHasAlpha(record);
  const bool alphaView = hasAlpha && FView.AlphaChecked();
  ShowPicture(alphaView);
  FView.SetChoosersEnabled(hasAlpha, true);
  ShowStatusLine(alphaView, level, ElapsedTicks(start, FTickCount()), record.Levels[level]);
}

// "Texture 2 (alpha) - Mipmap 0 loaded within 0.047 seconds. Image offset: 0x0090; size: 0x0020"
void TViewerCore::ShowStatusLine(bool alphaView, unsigned level, std::uint32_t elapsed, const TMipmapInfo& info) {
  const std::string seconds = SecondsText("0.0##", elapsed);
  FView.SetStatusText("Texture " + std::to_string(FView.ItemIndex() + 1) + (alphaView ? " (alpha)" : "") +
                      " - Mipmap " + std::to_string(level) + " loaded within " + seconds +
                      " seconds. Image offset: 0x" + IntToHex(info.DataOffset, 4) + "; size: 0x" +
                      IntToHex(info.DataSize, 4));
}

// Milliseconds as seconds, with the user's decimal separator.
std::string TViewerCore::SecondsText(const char* pattern, std::uint32_t elapsed) const {
  return FormatFloat(pattern, elapsed / 1000.0, FView.DecimalSeparator());
}

void TViewerCore::ShowPicture(bool alphaView) {
  FView.ShowPicture(FPixels, alphaView);
  FPictureShown = FPixels.Width() != 0 && FPixels.Height() != 0;
  FPictureAlphaView = alphaView;
}

void TViewerCore::ClearPicture() {
  FView.ClearPicture();
  FPictureShown = false;
}

void TViewerCore::cbxAlphaClick() { ShowTexture(); }

void TViewerCore::cbxMipMapChange() { ShowTexture(); }

}  // namespace quorbel
