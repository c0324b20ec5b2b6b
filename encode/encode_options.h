#pragma once
// How an image becomes a texture: its format, its mipmaps, the effort of the DXT
// compressor and its name.
#include <cstdint>
#include <string>
#include <string_view>

#include "encode/texture_format.h"

namespace quorbel {

enum class TMipmaps { Full, None };

// libsquish's range fit (fast, for drafts and big batches) or its iterative cluster fit
// (several times slower, the best blocks it can find). Only DXT formats use it.
enum class TQuality { Fast, Best };

struct TEncodeOptions {
  TTextureFormat Format = TTextureFormat::Auto;
  TMipmaps Mipmaps = TMipmaps::Full;
  TQuality Quality = TQuality::Best;
  // UTF-8; empty: the image's file name without its extension.
  std::string Name;
  // At most this many levels of the chain (a replaced texture keeps a partial chain's count).
  std::uint32_t LevelLimit = UINT32_MAX;
};

// "full" or "none", and "fast" or "best", in any case. Throw EEncodeRefused naming the text.
TMipmaps ParseMipmaps(std::string_view text);
TQuality ParseQuality(std::string_view text);

}  // namespace quorbel
