#pragma once
// The document of list --json, written piece by piece as it is made: a damaged file can
// list a hundred thousand textures of 255 levels each, gigabytes of JSON that are never
// held in memory at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "dictionary/catalogue.h"

namespace quorbel::cli {

// What the document says besides the entries; texts in UTF-8.
struct TListOutcome {
  std::uint32_t Count = 0;  // the header's texture count
  bool Complete = false;    // the walk reached its end
  std::optional<std::string> Failure;
  std::optional<std::string> Error;
};

// Writes the object {"count", "complete", "failure", "error", "textures"} with the first
// `listed` entries of textures, in the layout of nlohmann::ordered_json's dump with an
// indent of 2 (no line break at the end). Bytes of the error that are not UTF-8 become
// U+FFFD. With forTerminal, DEL and the C1 controls in texts are written as \u escapes
// too, which JSON allows for any character. Stops writing once out has failed.
void WriteListJson(std::ostream& out, const TListOutcome& outcome, const TCatalogue& textures, std::size_t listed,
                   bool forTerminal = false);

}  // namespace quorbel::cli
