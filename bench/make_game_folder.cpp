// Writes a game-like folder for the many-dictionary benchmark: loose dictionaries in a
// tree of folders and an IMG archive (version 1, with its .dir) holding more of them among
// other entries, each dictionary of a few block-compressed textures with their mipmaps.
// The same bytes on every run and machine.
//
//   make_game_folder FOLDER [DICTIONARIES]   (default 800, of which 30 in 100 archived)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"

namespace {

using quorbel::fixtures::TArchiveWriter;
using quorbel::fixtures::TBytes;
using quorbel::fixtures::TDictionaryWriter;
using quorbel::fixtures::TTextureSpec;

class TRandom {
public:
  explicit TRandom(std::uint64_t seed) : FState(seed * 2654435761u + 1) {}
  std::uint64_t Next() {
    FState ^= FState << 13;
    FState ^= FState >> 7;
    FState ^= FState << 17;
    return FState;
  }
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }

private:
  std::uint64_t FState;
};

// Block data of one level: what a texture of the game holds is as good as noise here, as
// long as every block is there.
TBytes Level(TRandom& random, std::uint32_t width, std::uint32_t height, bool alpha) {
  const std::size_t blocks = std::size_t{(width + 3) / 4} * ((height + 3) / 4);
  TBytes bytes(blocks * (alpha ? 16 : 8));
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random.Next() >> 24);
  return bytes;
}

// Sizes as the game's dictionaries have them: many small textures, a few larger ones.
TTextureSpec Texture(TRandom& random, const std::string& name) {
  static constexpr std::uint16_t Sides[] = {16, 32, 32, 64, 64, 64, 128, 128};
  const std::uint16_t width = Sides[random.Below(8)];
  const std::uint16_t height = random.Below(3) == 0 ? static_cast<std::uint16_t>(width / 2) : width;
  const bool alpha = random.Below(4) == 0;
  TTextureSpec texture{.Name = name, .AlphaName = alpha ? name + "m" : "", .Width = width, .Height = height,
                       .Compression = static_cast<std::uint8_t>(alpha ? 3 : 1)};
  for (std::uint32_t w = width, h = height; w >= 4 && h >= 4; w /= 2, h /= 2)
    texture.Levels.push_back(Level(random, w, h, alpha));
  return texture;
}

TBytes Dictionary(std::uint64_t seed) {
  TRandom random(seed);
  TDictionaryWriter writer;
  const std::uint32_t count = 2 + random.Below(4);
  for (std::uint32_t k = 0; k < count; ++k) writer.Add(Texture(random, "tex" + std::to_string(k)));
  return writer.Bytes();
}

std::string Numbered(const char* stem, unsigned k) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%03u", stem, k);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_game_folder FOLDER [DICTIONARIES]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  const unsigned total = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 800;
  const unsigned archived = total * 30 / 100;
  static const char* const Areas[] = {"downtown", "docks", "airport", "beach", "golf", "haiti", "little_havana",
                                      "starisl", "mall", "stadium"};
  unsigned made = 0;

  TArchiveWriter archive;
  for (unsigned k = 0; k < archived; ++k, ++made) {
    archive.Add({.Name = Numbered("veh", k) + ".txd", .Data = Dictionary(made)});
    if (k % 4 == 0) archive.Add({.Name = Numbered("veh", k) + ".dff", .Data = TBytes(3000, 7)});
  }
  fs::create_directories(root / "models");
  archive.SaveV1((root / "models" / "gta3.img").string(), (root / "models" / "gta3.dir").string());

  for (unsigned k = 0; made < total; ++k, ++made) {
    const fs::path folder = k < 20 ? root / "txd" : root / "data" / "maps" / Areas[k % 10];
    fs::create_directories(folder);
    const std::string stem = k < 20 ? Numbered("LOADSC", k) : Numbered(Areas[k % 10], k);
    quorbel::fixtures::SaveFile((folder / (stem + ".txd")).string(), Dictionary(made));
  }
  std::printf("%u dictionaries in %s, %u of them in models/gta3.img\n", made, root.string().c_str(), archived);
  return 0;
}
