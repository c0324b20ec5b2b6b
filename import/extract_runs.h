#pragma once
// Which textures a run of extract writes, and which of them get an alpha image: the two
// modes differ, and the names of the files depend on both (a texture left out takes no
// name, an alpha image takes one).
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/dictionary_source.h"
#include "import/extract_names.h"

namespace quorbel {

enum class TExtractMode { Default, AllFormats };

// The textures of the catalogue as the run of mode with the DDS format (dds) or another
// writes them. Reads the records, and for DDS their levels, but decodes nothing.
std::vector<TNamedTexture> ExtractRun(const TDictionarySource& source, const TCatalogue& textures, TExtractMode mode,
                                      bool dds);

}  // namespace quorbel
