// The display of the chosen mipmap level of the selected texture.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>

#include "dictionary/block_decoder.h"
#include "platform/number_format.h"
#include "viewer/current_file.h"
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
  if (i >= FTextures.size() || !IsBlockCompressed(FTextures[i])) return;

  // Lets the emptied picture and status line paint. A display started by an event handled
  // here runs to its end first; a load handled here may have replaced the catalogue, and
  // the place may now hold a texture that is not decoded.
  QCoreApplication::processEvents();
  if (i >= FTextures.size() || !IsBlockCompressed(FTextures[i])) return;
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

void TForm1::cbxAlphaClick() { ShowTexture(); }

void TForm1::cbxMipMapChange() { ShowTexture(); }

}  // namespace quorbel
