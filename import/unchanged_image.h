#pragma once
// Whether an image in a folder is a texture as extract wrote it, untouched: then the
// texture keeps its stored bytes and nothing is encoded again.
#include <string>

#include "dictionary/dictionary_source.h"
#include "dictionary/records.h"

namespace quorbel {

// An image of a texture in the folder: its file, and for a bitmap or JPEG the grey alpha
// image beside it (empty when there is none).
struct TFolderImage {
  std::string Path;
  std::string AlphaPath;
};

// Whether the image holds what extract writes of entry (read from dictionary) in either
// of its modes, the default decoder or --all-formats: PNG and TGA the same pixels, alpha
// included; a bitmap the same colours, and its alpha image (when there is one) the same
// alpha; a JPEG the same bytes, since its pixels never come back exact; a DDS file the same
// format, size and stored levels. Judged by the file's extension, as extract named it.
// A texture that neither mode can read is never the same. Throws what the image readers
// throw for a file that cannot be read.
bool HoldsExtractedTexture(const TDictionarySource& dictionary, const TTXDImage& entry, const TFolderImage& image);

}  // namespace quorbel
