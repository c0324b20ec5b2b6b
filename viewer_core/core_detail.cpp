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
// and level sizes, and the alpha the texture really has. A record the reader refuses is
// shown as refused (ShowRefusal); one that cannot be reached at all (the file gone) ends
// the display with its error. Either way nothing of the texture shown before stays: no
// format, no level, no picture, no grid.
void TViewerCore::ShowRasterTextureInfo(const TTXDImage& entry) {
  FView.SetMipMapLines({}, -1);
  FShownDetails = {NameText(entry), DimensionsText(entry), ""};
  FView.SetDetails(FShownDetails);
  FRasterHasAlpha = false;
  TRasterRecord record;
  try {
    record = ReadRasterRecord(*CurrentSource(), entry.HeaderOffset);
  } catch (const ERasterError& refusal) {
    ClearPicture();
    FPixels.Resize(0, 0);
    ShowRefusal(refusal.what());
    return;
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
  FShownDetails = {NameText(entry), DimensionsText(entry, FRasterHasAlpha), RasterFormatLabel(record)};
  FView.SetDetails(FShownDetails);
  ShowTexture();
}

// A texture that cannot be decoded is not an error of the user's: it is one of many that
// browsing passes over (a real HUD dictionary has dozens in a row), so it is named in the
// status line and marked in the format label rather than in a box that each arrow key
// would bring up. The chooser stays usable where it lists levels, so that another level
// can be chosen; the alpha view has no picture to show.
void TViewerCore::ShowRefusal(const std::string& message) {
  FView.SetDetails({FShownDetails.Name, FShownDetails.Dimensions, RefusedFormatText(FShownDetails.Format)});
  FView.SetStatusText(message);
  FView.SetChoosersEnabled(false, FView.MipMapCount() > 0);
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
