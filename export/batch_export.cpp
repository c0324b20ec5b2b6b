#include "batch_export.h"

#include <filesystem>

#include "bitmap_writer.h"
#include "color_image.h"
#include "dictionary/block_decoder.h"
#include "dictionary/errors.h"
#include "dictionary/targa.h"
#include "file_names.h"
#include "jpeg_writer.h"

namespace quorbel {

namespace {

constexpr std::uint8_t FormatBitmap = 0;
constexpr std::uint8_t FormatJpeg = 1;
constexpr std::uint8_t FormatTarga = 2;
constexpr std::int64_t LevelSizeFieldLength = 4;

// A directory of that name is no existing file: writing there fails instead.
bool FileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

void DecodeLevelZero(const TDictionarySource& dictionary, const TTXDImage& entry, TPixelGrid& pixels,
                     TTextureHeader& header) {
  const std::unique_ptr<TReadStream> stream = dictionary.Open();
  stream->SetPosition(entry.HeaderOffset);
  stream->Read(header.Bytes.data(), header.Bytes.size());
  stream->SetPosition(stream->Position() + LevelSizeFieldLength);
  DecodeBlocks(*stream, header.Width(), header.Height(), entry.HasAlpha, pixels);
}

// The one texture in hand: its file names and images.
class TTextureExport {
public:
  TTextureExport(const TExportSettings& settings, const TTXDImage& entry, const TPixelGrid& pixels)
      : FSettings(settings), FPixels(pixels) {
    const std::string_view extension = ExportExtensions[settings.Format];
    FMainPath = ExportFileName(settings.Dir, entry.Name, extension);
    FWithAlphaFile = settings.Format != FormatTarga && settings.ExportAlphas && entry.HasAlpha;
    if (FWithAlphaFile) FAlphaPath = ExportFileName(settings.Dir, entry.AlphaName, extension);
  }

  void BuildImages() {
    if (FSettings.Format == FormatTarga) return;
    FillColourImage(FPixels, FColour);
    if (FWithAlphaFile) FillAlphaImage(FPixels, FAlpha);
  }

  // The two questions in their order; false when one is answered No.
  bool MayWrite(TDialogs& dialogs) const {
    if (FSettings.Overwrite) return true;
    if (FileExists(FMainPath) && !dialogs.AskYesNo(OverwriteQuestion(FMainPath), OverwriteCaption))
      return false;
    if (FWithAlphaFile && FileExists(FAlphaPath) &&
        !dialogs.AskYesNo(OverwriteQuestion(FAlphaPath), OverwriteCaption))
      return false;
    return true;
  }

  void Write() const {
    switch (FSettings.Format) {
      case FormatBitmap:
        WriteBitmap(FMainPath, FColour);
        if (FWithAlphaFile) WriteBitmap(FAlphaPath, FAlpha);
        break;
      case FormatJpeg:
        WriteJpeg(FMainPath, FColour);
        if (FWithAlphaFile) WriteJpeg(FAlphaPath, FAlpha);
        break;
      default:
        WriteTarga(FMainPath, FPixels);
        break;
    }
  }

private:
  const TExportSettings& FSettings;
  const TPixelGrid& FPixels;
  std::string FMainPath;
  std::string FAlphaPath;
  bool FWithAlphaFile = false;
  TColorImage FColour;
  TColorImage FAlpha;
};

}  // namespace

std::string OverwriteQuestion(const std::string& path) { return path + "\r\nalready exists! Overwrite?"; }

std::uint32_t ExportTextures(const TExportSettings& settings, const TExportFlags& flags,
                             const TCatalogue& textures, const TDictionarySource& dictionary,
                             TPixelGrid& pixels, TTextureHeader& header, TDialogs& dialogs,
                             const TPassedOver& passedOver) {
  if (settings.Format >= ExportExtensions.size())
    throw EQuorbelError("Unknown export format " + std::to_string(settings.Format) + ".");
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < flags.size() && i < textures.size(); ++i) {
    const TTXDImage& entry = textures[i];
    if (!flags[i] || !IsBlockCompressed(entry)) continue;
    DecodeLevelZero(dictionary, entry, pixels, header);
    TTextureExport texture(settings, entry, pixels);
    texture.BuildImages();
    if (!texture.MayWrite(dialogs)) {
      if (passedOver) passedOver(i);
      continue;
    }
    texture.Write();
    ++count;
  }
  return count;
}

}  // namespace quorbel
