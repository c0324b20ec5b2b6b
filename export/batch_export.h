#pragma once
// The batch export run shared by the window and the command-line tool: level 0 of every
// ticked block-compressed texture into files of one format in one folder.
#include <cstdint>
#include <functional>
#include <string>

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
};

inline const std::string OverwriteCaption = "Overwrite existing file?";
std::string OverwriteQuestion(const std::string& path);

// Called with the index of a texture that a No to an overwrite question passed over.
using TPassedOver = std::function<void(std::size_t index)>;

// Writes the files of every index i of flags that is ticked and block-compressed, asking
// through dialogs about existing files unless settings.Overwrite, and returns the number
// of textures written. Each texture's header is read again from a fresh stream of the
// dictionary into header and its level 0 decoded into pixels. An error (the dictionary cannot be opened, a file cannot be
// created or written) ends the run and passes on; the files written before it stay.
std::uint32_t ExportTextures(const TExportSettings& settings, const TExportFlags& flags,
                             const TCatalogue& textures, const TDictionarySource& dictionary,
                             TPixelGrid& pixels, TTextureHeader& header, TDialogs& dialogs,
                             const TPassedOver& passedOver = {});

}  // namespace quorbel
