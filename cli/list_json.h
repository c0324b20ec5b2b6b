#pragma once
// The document of list --json, written piece by piece as it is made: a damaged file can
// list a hundred thousand textures of 255 levels each, gigabytes of JSON that are never
// held in memory at once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"

namespace quorbel::cli {

// What the document says besides the entries; texts in UTF-8.
struct TListOutcome {
  std::uint32_t Count = 0;  // the header's texture count
  bool Complete = false;    // the walk reached its end
  std::optional<std::string> Failure;
  std::optional<std::string> Error;
};

// The record of an entry as the game reads it (raster/raster_record.h), for --all-formats.
// Returns what the reader gives, or the message of its refusal.
struct TRasterEntry {
  std::string Platform;     // "Direct3D 8", "Direct3D 9", "Xbox"
  std::string PixelFormat;  // "8888", "DXT5"...
  std::string Palette;      // "None", "PAL8", "PAL4"
  std::vector<TMipmapInfo> Levels;
  std::vector<std::string> LevelErrors;  // beside Levels: why a level cannot be decoded, "" when it can
  std::optional<std::string> Error;      // UTF-8; the other fields are empty when it is set
};
using TRasterReader = std::function<TRasterEntry(const TTXDImage& entry)>;

// Writes the object {"count", "complete", "failure", "error", "textures"} with the first
// `listed` entries of textures, in the layout of nlohmann::ordered_json's dump with an
// indent of 2 (no line break at the end). Bytes of the error that are not UTF-8 become
// U+FFFD. With forTerminal, texts are escaped as EscapeJsonForTerminal has it. With readRaster every entry gets one more key,
// "Raster": {"PixelFormat", "Palette", "Levels"} or {"Error"}; a level that cannot be
// decoded has "Error" after its "Height". Stops writing once out has failed.
void WriteListJson(std::ostream& out, const TListOutcome& outcome, const TCatalogue& textures, std::size_t listed,
                   bool forTerminal = false, const TRasterReader& readRaster = {});

}  // namespace quorbel::cli
