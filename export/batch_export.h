#pragma once
// The batch export run shared by the window and the command-line tool: level 0 of every
// ticked block-compressed texture into files of one format in one folder; with
// AllFormats, of every ticked texture, read and decoded as the game does (raster/).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/records.h"
#include "platform/dialogs.h"

namespace quorbel {

struct TExportSettings {
  bool ExportAlphas = true;  // also a grey image of the alpha channel (bitmap and JPEG)
  bool Overwrite = true;     // replace existing files without asking
  std::uint8_t Format = 0;   // index into ExportExtensions
  std::string Dir;           // an existing folder, ending in the path separator
  bool AllFormats = false;   // every raster format as the game decodes it, not the default path's blocks alone
};

inline const std::string OverwriteCaption = "Overwrite existing file?";
std::string OverwriteQuestion(const std::string& path);

// What a run tells its caller beside the count.
struct TExportEvents {
  // A texture passed over, none of its files written, because path was there: the answer
  // No to the question about it, or, without the overwrite option, a file that appeared
  // after the check and that the run did not replace.
  std::function<void(std::size_t index, const std::string& path)> PassedOver;
  // A file written under a distinct name, since this run had written wanted already.
  std::function<void(std::size_t index, const std::string& wanted, const std::string& written)> Renamed;
  // When set, the run hands the files it wrote over, on every way out, instead of putting
  // them on the disk itself: a caller that runs many batches syncs them once at its end.
  std::function<void(const std::vector<std::string>& paths)> Written;
  // A texture passed over, none of its files written, because the format's writer refused
  // its picture (one without pixels, one too wide for JPEG), or, with AllFormats, because
  // the reader refused its record or its level 0; message says why and names the texture.
  std::function<void(std::size_t index, const std::string& message)> Refused;
  // A ticked texture left out because it is not block-compressed and settings.AllFormats is
  // off (the window's batch leaves these out without a word, as it always did).
  std::function<void(std::size_t index)> NotBlockCompressed;
};

// Writes the files of every index i of flags that is ticked and block-compressed (with
// settings.AllFormats: that is ticked and that the reader does not refuse) and whose
// picture the format's writer takes (see TExportEvents::Refused), asking
// through dialogs about existing files unless settings.Overwrite, and returns the number
// of textures written. Each texture's header is read again from a fresh stream of the
// dictionary into header and its level 0 decoded into pixels. No file of the run replaces
// another of the same run (see TRunNames); without settings.Overwrite no file is replaced
// that the user was not asked about. The written files are put on the disk once, at the
// end (or handed over, see TExportEvents::Written). An error (the dictionary cannot be opened, a file cannot be created or written)
// ends the run and passes on; the files written before it stay.
std::uint32_t ExportTextures(const TExportSettings& settings, const TExportFlags& flags,
                             const TCatalogue& textures, const TDictionarySource& dictionary,
                             TPixelGrid& pixels, TTextureHeader& header, TDialogs& dialogs,
                             const TExportEvents& events = {});

}  // namespace quorbel
