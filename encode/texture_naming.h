#pragma once
// Texture names from what a user types or a file is called: UTF-8 in, Latin-1 out, as
// the game stores names (Utf8ToLatin1, dictionary/latin1.h).
#include <string>

#include "encode/rgba_image.h"

namespace quorbel {

// The file name part of path without its last extension: "maps/wall.old.png" gives
// "wall.old"; a name that begins with its only dot keeps it (".png").
std::string NameWithoutExtension(const std::string& path);

// The texture name for image: given (UTF-8), or NameWithoutExtension(image.Name) when
// given is empty; as Latin-1 and checked as model/ checks names (1 to 31 bytes, no zero
// byte). Throws EEncodeRefused naming the image and the name.
std::string TextureNameFor(const TRgbaImage& image, const std::string& given);

// The alpha name a new texture with transparency gets: its name with "m" behind, as the
// game's own files name their alpha layers ("fence", "fencem"); the name's 31st byte gives
// way to it. Without one, an alpha image exported by that name would be named by its
// extension alone.
std::string AlphaNameFor(const std::string& latin1Name);

}  // namespace quorbel
