#pragma once
// Textures made from image files, for the edit and build commands and the window's Import
// and Replace: the one place where a front end meets the encoder.
#include <cstdint>
#include <optional>
#include <string>

#include "encode/encode_options.h"
#include "model/texture_dictionary.h"

namespace quorbel {

// The format, the mipmaps and the quality the user chose (the command line's --format,
// --mipmaps and --quality, or a replacement's own options), and --strict.
struct TImageChoice {
  std::optional<std::string> Format;  // not given: "auto" for a new texture, its own for a replaced one
  // Not given: for a new texture full where both sides are powers of two (the game's chain
  // halves each side) and none otherwise; for a replaced one its own count.
  std::optional<TMipmaps> Mipmaps;
  bool Best = false;                  // --quality best rather than fast
  bool Strict = false;                // refuse rather than change a replaced texture's format for its alpha
};

// The bytes of texture data a dictionary may hold in memory before another texture is
// made for it: 14 pictures of 4096 x 4096 in 8888 with their mipmaps already take 1 GiB,
// and encoding the next needs its picture and its levels beside them.
inline constexpr std::uint64_t MaxMadeTextureBytes = std::uint64_t{512} << 20;

// Throws EEncodeRefused when the textures of dictionary (levels, palettes and tails) take
// more than limit bytes, so that no further one is made for it.
void CheckRoomForTexture(const TTextureDictionary& dictionary, std::uint64_t limit = MaxMadeTextureBytes);

// The texture of the image at imagePath for dictionary, named latin1Name, made only when
// CheckRoomForTexture finds room. A texture it replaces keeps what ReplacementFromImage
// (texture_replacement.h) keeps. A DDS file (known by its first bytes) goes in as stored,
// see TextureFromDds. Throws the reader's or the encoder's refusal, which names the image.
TTextureRecord TextureFromImage(const TTextureDictionary& dictionary, const std::string& imagePath,
                                const std::string& latin1Name, const TImageChoice& choice,
                                const TTextureRecord* replaced = nullptr);

// Whether both sides are powers of two, as the game's mipmaps want.
bool PowerOfTwoSides(std::uint32_t width, std::uint32_t height);

// The name a texture made from imagePath takes: the file name without its extension, in
// Latin-1. Throws EEditRefused naming the image when the name has no Latin-1 form.
std::string TextureNameOfImage(const std::string& imagePath);

}  // namespace quorbel
