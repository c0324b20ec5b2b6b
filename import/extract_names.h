#pragma once
// The names extract gives a dictionary's textures, so that what it wrote can be addressed
// again: the first texture of a name is NAME, a later one NAME_2, NAME_3 and so on (see
// TRunNames), and a bitmap or JPEG of an alpha texture has its grey alpha image beside it.
// The names are those of a run that writes every texture, as extract --all-formats does.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/texture_dictionary.h"

namespace quorbel {

// What the names are made of: a texture's stored (Latin-1) name and alpha name, whether
// the run writes it at all (a texture it leaves out takes no name) and whether it gets an
// alpha image.
struct TNamedTexture {
  std::string Name;
  std::string AlphaName;
  bool HasAlpha = false;
  bool Written = true;
};

// The files of one texture, without a folder (UTF-8). Colour is empty for a texture the
// run leaves out, Alpha when no alpha image is written for it.
struct TExtractedFiles {
  std::string Colour;
  std::string Alpha;
};

// The file names of every texture, in order, as extract writes them with extension
// (".png" and so on); alphaImages: whether alpha textures get an alpha image (bitmap and
// JPEG, unless --no-alphas).
std::vector<TExtractedFiles> ExtractedFileNames(const std::vector<TNamedTexture>& textures,
                                                std::string_view extension, bool alphaImages);

// The place of the texture that typed (UTF-8, as the user wrote it) addresses: the texture
// extract names so (NAME_2 is the second texture named NAME), or else the first texture of
// that name, the case of letters ignored. Empty when there is none.
std::optional<std::size_t> FindAddressedTexture(const TTextureDictionary& dictionary, const std::string& typed);

}  // namespace quorbel
