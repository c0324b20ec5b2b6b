#pragma once
// The argument of edit --replace: NAME=IMAGE, optionally with choices of its own behind the
// image, NAME=IMAGE:dxt5,mipmaps=none, which take precedence over the command's.
#include <string>
#include <utility>

#include "encode/image_textures.h"

namespace quorbel::cli {

// "LEFT=RIGHT", split at its last "=": a name may hold "=" (a texture made of "a=b.png" is
// "a=b"), and the name, not the path, is what the user cannot spell otherwise. Throws
// CLI::ValidationError naming form ("NAME=IMAGE") when either side is empty.
std::pair<std::string, std::string> SplitPair(const std::string& argument, const char* form);

struct TReplaceArgument {
  std::string Name;   // as typed
  std::string Image;  // the file
  TImageChoice Choice;
};

// The choices are what follows the last ":" when all of it is a list of them, separated by
// commas: a format ("dxt5", "auto"...; or "format=dxt5"), "mipmaps=full" or "mipmaps=none",
// in any case. Anything else behind a ":" is part of the path (C:\art\wall.png). The rest
// is NAME=IMAGE, split by SplitPair. Choices not given are command's.
TReplaceArgument ParseReplaceArgument(const std::string& argument, const TImageChoice& command);

}  // namespace quorbel::cli
