// The display of the chosen mipmap level of the selected texture.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>

#include "dictionary/block_decoder.h"
#include "platform/number_format.h"
#include "raster/raster_decoder.h"
#include "viewer_core/current_file.h"
#include "viewer/form1.h"
#include "viewer/picture.h"
#include "viewer/texture_list.h"

namespace quorbel {

namespace {

QString StatusLine(int listIndex, bool alphaView, unsigned level, std::uint32_t elapsedMs, const TMipmapInfo& info) {
  const std::string separator = QLocale().decimalPoint().toStdString();
  std::string text = "Texture " + std::to_string(listIndex + 1) + (alphaView ? " (alpha)" : "") + " - Mipmap " +
                     std::to_string(level) + " loaded within " + FormatFloat("0.0##", elapsedMs / 1000.0, separator) +
                     " seconds. Image offset: 0x" + IntToHex(info.DataOffset, 4) + "; size: 0x" +
                     IntToHex(info.DataSize, 4);
  return QString::fromStdString(text);
}

}  // namespace

void TForm1::ShowTexture() {
  ClearPicture();
  SetStatusText(QString());
  const int index = lb->ItemIndex();
  if (lb->Count() == 0 || index < 0) return;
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
  QCoreApplication::processEvents();
  if (i >= FTextures.size() || !IsBlockCompressed(FTextures[i]) || DecodesAllFormats()) return;
  const TTXDImage& entry = FTextures[i];
  // The chooser's index taken as a byte, as the level number always was: no selection
  // (a texture without levels) is 255 and never names a level an entry has.
  const auto level = static_cast<std::uint8_t>(cbxMipMap->currentIndex());
  if (level >= entry.Mipmaps.size()) return;

  const std::uint32_t start = FTickCount();
  SetChoosersEnabled(false, false);
  const TMipmapInfo info = entry.Mipmaps[level];
  {
    const std::unique_ptr<TReadStream> stream = DictionarySourceOf(CurrentFileName)->Open();
    stream->SetPosition(info.DataOffset);
    DecodeBlocks(*stream, info.Width, info.Height, entry.HasAlpha, FPixels);
  }
  const bool alphaView = entry.HasAlpha && cbxAlpha->isChecked();
  SetPicture(PictureFromGrid(FPixels, alphaView));
  SetChoosersEnabled(entry.HasAlpha, true);
  const std::uint32_t elapsed = ElapsedTicks(start, FTickCount());
  SetStatusText(StatusLine(lb->ItemIndex(), alphaView, level, elapsed, info));
}

// The display of every raster format: as the default one, with the chosen level of the record
// read and decoded as the game does it, and the alpha view for every texture with alpha.
// A record or level the reader refuses ends the display with its message, the picture and
// the grid left empty and both choosers disabled.
void TForm1::ShowRasterTexture(std::size_t i) {
  if (i >= FTextures.size()) return;
  QCoreApplication::processEvents();
  // A selection, load or change of the decoding handled here has shown what is selected
  // now; the chooser may no longer hold this texture's levels.
  if (i >= FTextures.size() || !DecodesAllFormats() || lb->ItemIndex() != static_cast<int>(i)) return;
  // As the default display takes the level: no selection is 255 and names no line of the chooser.
  const auto level = static_cast<std::uint8_t>(cbxMipMap->currentIndex());
  if (level >= cbxMipMap->count()) return;

  const std::uint32_t start = FTickCount();
  SetChoosersEnabled(false, false);
  const TRasterRecord record =
      DecodeRasterTexture(*DictionarySourceOf(CurrentFileName), FTextures[i].HeaderOffset, level, FPixels);
  const bool hasAlpha = RasterHasAlpha(record);
  const bool alphaView = hasAlpha && cbxAlpha->isChecked();
  SetPicture(PictureFromGrid(FPixels, alphaView));
  SetChoosersEnabled(hasAlpha, true);
  const std::uint32_t elapsed = ElapsedTicks(start, FTickCount());
  SetStatusText(StatusLine(lb->ItemIndex(), alphaView, level, elapsed, record.Levels[level]));
}

void TForm1::cbxAlphaClick() { ShowTexture(); }

void TForm1::cbxMipMapChange() { ShowTexture(); }

}  // namespace quorbel
