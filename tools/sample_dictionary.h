#pragma once
// The bundled sample dictionary, drawn from procedural images alone, so that the
// repository carries no game files.
#include "tests/support/dictionary_writer.h"

namespace quorbel::sample {

// The bytes of samples/demo.txd. The same on every run: the images use integer
// arithmetic only.
fixtures::TBytes MakeSampleDictionary();

// The bytes of samples/formats.txd: one 64 x 64 texture with its mipmaps in each raster
// format the game reads (8888, 888, 1555, 565, 555, 4444, LUM8, PAL8, PAL4, DXT1, DXT3,
// DXT5), all of the same picture. Only Decode All Formats shows them all.
fixtures::TBytes MakeFormatsDictionary();

}  // namespace quorbel::sample
