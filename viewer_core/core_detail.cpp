// The detail panel and the mipmap chooser of the selected texture.
#include "dictionary/latin1.h"
#include "raster/raster_record.h"
#include "viewer_core/current_file.h"
#include "viewer_core/detail_texts.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

namespace {

std::string NameText(const TTXDImage& entry) {
  return Latin1ToUtf8(NamePart(entry.Name, entry.AlphaName, entry.HasAlpha));
}

}  // namespace

void TViewerCore::ShowTextureInfo() {
  const int index = FView.ItemIndex();
  if (FView.ListCount() == 0 || index < 0 || static_cast<std::size_t>(index) >= FTextures.size()) return;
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
void TViewerCore::ShowRasterTextureInfo(const TTXDImage& entry) {
  FView.SetMipMapLines({}, -1);
  FView.SetDetails({NameText(entry), DimensionsText(entry), ""});
  FRasterHasAlpha = false;
  TRasterRecord record;
  try {
    record = ReadRasterRecord(*DictionarySourceOf(CurrentFileName), entry.HeaderOffset);
  } catch (...) {
    ClearPicture();
    FView.SetStatusText("");
    FPixels.Resize(0, 0);
    FView.SetChoosersEnabled(false, false);
    throw;
  }
  const std::vector<std::string> lines = MipMapLines(record.Levels);
  FView.SetMipMapLines(lines, lines.empty() ? -1 : 0);
  FRasterHasAlpha = RasterHasAlpha(record);
  FView.SetDetails({NameText(entry), DimensionsText(entry, FRasterHasAlpha), RasterFormatLabel(record)});
  ShowTexture();
}

// Rebuilt without reporting a change: selecting level 0 here is not the user's choice.
void TViewerCore::FillMipMapChooser(const TTXDImage& entry) {
  if (!IsBlockCompressed(entry)) {
    FView.SetMipMapLines({}, -1);
    return;
  }
  const std::vector<std::string> lines = MipMapLines(entry);
  FView.SetMipMapLines(lines, lines.empty() ? -1 : 0);
}

void TViewerCore::ShowDetailLabels(const TTXDImage& entry) {
  FView.SetDetails({NameText(entry), DimensionsText(entry), FormatText(entry)});
}

void TViewerCore::lbClick() { ShowTextureInfo(); }

void TViewerCore::Reload1Click() { ShowTextureInfo(); }

}  // namespace quorbel
