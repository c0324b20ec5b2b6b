// The detail panel and the mipmap chooser of the selected texture.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "dictionary/catalogue.h"
#include "raster/raster_record.h"
#include "viewer_core/current_file.h"
#include "viewer_core/detail_texts.h"
#include "viewer/form1.h"
#include "viewer/texture_list.h"

namespace quorbel {

namespace {

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TForm1::ShowTextureInfo() {
  const int index = lb->ItemIndex();
  if (lb->Count() == 0 || index < 0 || static_cast<std::size_t>(index) >= FTextures.size()) return;
  const TTXDImage& entry = FTextures[static_cast<std::size_t>(index)];
  if (DecodesAllFormats()) {
    ShowRasterTextureInfo(entry);
    return;
  }
  FillMipMapChooser(entry);
  ShowDetailLabels(entry);
  ShowTexture();
}

// The detail panel and the chooser of the record as the game reads it: the real format
// and level sizes, and the alpha the texture really has. A record that cannot be read
// leaves nothing of the texture shown before: no format, no level, no picture, no grid.
void TForm1::ShowRasterTextureInfo(const TTXDImage& entry) {
  const QSignalBlocker quiet(cbxMipMap);
  cbxMipMap->clear();
  lblName->setText(Latin1(NamePart(entry.Name, entry.AlphaName, entry.HasAlpha)));
  lblDimensions->setText(Latin1(DimensionsText(entry)));
  lblFormat->clear();
  FRasterHasAlpha = false;
  TRasterRecord record;
  try {
    record = ReadRasterRecord(*DictionarySourceOf(CurrentFileName), entry.HeaderOffset);
  } catch (...) {
    ClearPicture();
    SetStatusText(QString());
    FPixels.Resize(0, 0);
    SetChoosersEnabled(false, false);
    throw;
  }
  for (const std::string& line : MipMapLines(record.Levels)) cbxMipMap->addItem(Latin1(line));
  cbxMipMap->setCurrentIndex(cbxMipMap->count() > 0 ? 0 : -1);
  FRasterHasAlpha = RasterHasAlpha(record);
  lblDimensions->setText(Latin1(DimensionsText(entry, FRasterHasAlpha)));
  lblFormat->setText(Latin1(RasterFormatLabel(record)));
  ShowTexture();
}

// Rebuilt without reporting a change: selecting level 0 here is not the user's choice.
void TForm1::FillMipMapChooser(const TTXDImage& entry) {
  const QSignalBlocker quiet(cbxMipMap);
  cbxMipMap->clear();
  if (!IsBlockCompressed(entry)) return;
  for (const std::string& line : MipMapLines(entry)) cbxMipMap->addItem(Latin1(line));
  cbxMipMap->setCurrentIndex(cbxMipMap->count() > 0 ? 0 : -1);
}

void TForm1::ShowDetailLabels(const TTXDImage& entry) {
  lblName->setText(Latin1(NamePart(entry.Name, entry.AlphaName, entry.HasAlpha)));
  lblDimensions->setText(Latin1(DimensionsText(entry)));
  lblFormat->setText(Latin1(FormatText(entry)));
}

void TForm1::lbClick() { ShowTextureInfo(); }

void TForm1::Reload1Click() { ShowTextureInfo(); }

}  // namespace quorbel
