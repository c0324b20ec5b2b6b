#include "batch_export.h"

#include <optional>
#include <vector>

#include "bitmap_writer.h"
#include "color_image.h"
#include "dds_writer.h"
#include "dictionary/block_decoder.h"
#include "dictionary/errors.h"
#include "dictionary/folders.h"
#include "dictionary/latin1.h"
#include "dictionary/targa.h"
#include "file_names.h"
#include "jpeg_writer.h"
#include "png_writer.h"
#include "raster/raster_decoder.h"
#include "run_names.h"
#include "texture_content.h"

namespace quorbel {

namespace {

constexpr std::uint8_t FormatBitmap = 0;
constexpr std::uint8_t FormatJpeg = 1;
constexpr std::uint8_t FormatTarga = 2;
constexpr std::uint8_t FormatPng = 3;
constexpr std::uint8_t FormatDds = 4;

// A directory of that name is no existing file: writing there fails instead. A link
// is one, even when it leads nowhere: the name is taken.
bool FileExists(const std::string& path) { return IsTakenByNonFolder(path); }

// What the run reports when the format's writer refuses a texture's picture: which
// texture, and the writer's reason.
std::string WriterRefusal(const TTXDImage& entry, const EImageRefused& refusal) {
  const std::string texture = entry.Name.empty() ? "the texture at byte " + std::to_string(entry.HeaderOffset)
                                                 : "texture \"" + Latin1ToUtf8(entry.Name) + "\"";
  return "Cannot write " + texture + ": " + refusal.what() + ".";
}

// Targa, PNG and DDS keep the alpha in the file itself; the others get a grey image of it.
bool KeepsAlpha(std::uint8_t format) { return format == FormatTarga || format == FormatPng || format == FormatDds; }

// What one texture is written from: its decoded level 0, or for DDS its stored levels.
struct TTextureContent {
  bool HasAlpha = false;
  TDdsTexture Stored;
};

// Reads or decodes the texture as the format wants it. Returns false, after reporting why,
// when the reader or DDS refuses it.
bool TakeContent(const TExportSettings& settings, const TTXDImage& entry, const TDictionarySource& dictionary,
                 TPixelGrid& pixels, TTextureHeader& header, TTextureContent& content,
                 const std::function<void(const std::string&)>& refused) {
  try {
    if (settings.Format == FormatDds)
      content.Stored = ReadStoredLevels(dictionary, entry, header);
    else if (settings.AllFormats)
      content.HasAlpha = DecodeRasterLevelZero(dictionary, entry, pixels, header);
    else
      content.HasAlpha = DecodeLevelZero(dictionary, entry, pixels, header);
  } catch (const ERasterError& refusal) {
    refused(refusal.what());
    return false;
  } catch (const EImageRefused& refusal) {
    refused(WriterRefusal(entry, refusal));
    return false;
  }
  return true;
}

// The one texture in hand: its files and images.
class TTextureExport {
public:
  TTextureExport(const TExportSettings& settings, const TTXDImage& entry, const TTextureContent& content,
                 const TPixelGrid& pixels, const TRunNames& names)
      : FSettings(settings), FPixels(pixels), FStored(content.Stored) {
    AddFile(names, entry.Name, {});
    if (!KeepsAlpha(settings.Format) && settings.ExportAlphas && content.HasAlpha)
      AddFile(names, entry.AlphaName, FFiles.front().Path);
  }

  void BuildImages() {
    if (KeepsAlpha(FSettings.Format)) return;
    FillColourImage(FPixels, FColour);
    if (FFiles.size() > 1) FillAlphaImage(FPixels, FAlpha);
  }

  // The questions in their order. Returns the file a No was given for.
  std::optional<std::string> MayWrite(TDialogs& dialogs) {
    if (FSettings.Overwrite) return std::nullopt;
    for (TFile& file : FFiles) {
      if (!FileExists(file.Path)) continue;
      if (!dialogs.AskYesNo(OverwriteQuestion(file.Path), OverwriteCaption)) return file.Path;
      file.Replace = true;
    }
    return std::nullopt;
  }

  // Writes the files in their order and adds each to names. Returns the file that another
  // program made meanwhile where no replacement was allowed; the files after it are not
  // written.
  std::optional<std::string> Write(TRunNames& names) const {
    for (std::size_t k = 0; k < FFiles.size(); ++k) {
      const TFile& file = FFiles[k];
      TFileSink sink(file.Path);
      WriteContent(k == 0 ? FColour : FAlpha, sink);
      if (file.Replace) {
        sink.Commit();
      } else if (!sink.CommitIfAbsent()) {
        return file.Path;
      }
      names.Add(file.Path);
    }
    return std::nullopt;
  }

  void ReportRenamed(std::size_t index, const TExportEvents& events) const {
    if (!events.Renamed) return;
    for (const TFile& file : FFiles)
      if (file.Path != file.Wanted) events.Renamed(index, file.Wanted, file.Path);
  }

private:
  struct TFile {
    std::string Path;    // where it goes
    std::string Wanted;  // the name the texture gives it
    bool Replace;        // an existing file may be replaced
  };

  void AddFile(const TRunNames& names, const std::string& name, const std::string& besides) {
    const std::string_view extension = ExportExtensions[FSettings.Format];
    FFiles.push_back({names.Choose(FSettings.Dir, name, extension, besides),
                      ExportFileName(FSettings.Dir, name, extension), FSettings.Overwrite});
  }

  void WriteContent(const TColorImage& image, TByteSink& sink) const {
    switch (FSettings.Format) {
      case FormatBitmap:
        WriteBitmapTo(sink, image);
        break;
      case FormatJpeg:
        WriteJpegTo(sink, image);
        break;
      case FormatPng:
        WritePngTo(sink, FPixels);
        break;
      case FormatDds:
        WriteDdsTo(sink, FStored);
        break;
      default:
        WriteTargaTo(sink, FPixels);
        break;
    }
  }

  const TExportSettings& FSettings;
  const TPixelGrid& FPixels;
  const TDdsTexture& FStored;
  std::vector<TFile> FFiles;
  TColorImage FColour;
  TColorImage FAlpha;
};

// Whatever ends the run, what it wrote is put on the disk, or handed to the caller who
// will; only the normal end reports a failure of that, since an error already ends the
// run otherwise.
class TWrittenFiles {
public:
  explicit TWrittenFiles(const TExportEvents& events) : FHandOver(events.Written) {}
  ~TWrittenFiles() {
    if (FFinished) return;
    try {
      Finish();
    } catch (...) {
    }
  }
  void Finish() {
    FFinished = true;
    if (FHandOver)
      FHandOver(Names.Written());
    else
      SyncWrittenFiles(Names.Written());
  }
  TRunNames Names;

private:
  const std::function<void(const std::vector<std::string>&)>& FHandOver;
  bool FFinished = false;
};

}  // namespace

std::string OverwriteQuestion(const std::string& path) { return path + "\r\nalready exists! Overwrite?"; }

std::uint32_t ExportTextures(const TExportSettings& settings, const TExportFlags& flags,
                             const TCatalogue& textures, const TDictionarySource& dictionary,
                             TPixelGrid& pixels, TTextureHeader& header, TDialogs& dialogs,
                             const TExportEvents& events) {
  if (settings.Format >= ExportExtensions.size())
    throw EQuorbelError("Unknown export format " + std::to_string(settings.Format) + ".");
  std::uint32_t count = 0;
  TWrittenFiles written(events);
  for (std::size_t i = 0; i < flags.size() && i < textures.size(); ++i) {
    const TTXDImage& entry = textures[i];
    if (!flags[i]) continue;
    if (!settings.AllFormats && !IsBlockCompressed(entry)) {
      // A place kept for a record the walk could not read has no header to describe.
      if (events.NotBlockCompressed && entry.HeaderOffset != 0) events.NotBlockCompressed(i);
      continue;
    }
    TTextureContent content;
    const auto refused = [&events, i](const std::string& message) {
      if (events.Refused) events.Refused(i, message);
    };
    if (!TakeContent(settings, entry, dictionary, pixels, header, content, refused)) continue;
    TTextureExport texture(settings, entry, content, pixels, written.Names);
    texture.BuildImages();
    std::optional<std::string> kept = texture.MayWrite(dialogs);
    try {
      if (!kept) kept = texture.Write(written.Names);
    } catch (const EImageRefused& refusal) {
      // One picture the format cannot hold (no pixels, too wide for JPEG) stops no other.
      if (events.Refused) events.Refused(i, WriterRefusal(entry, refusal));
      continue;
    }
    if (kept) {
      if (events.PassedOver) events.PassedOver(i, *kept);
      continue;
    }
    texture.ReportRenamed(i, events);
    ++count;
  }
  written.Finish();
  return count;
}

}  // namespace quorbel
