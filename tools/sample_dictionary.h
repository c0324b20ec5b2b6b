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

// The bytes of samples/layouts.txd: the picture of formats.txd, 64 x 64 with its mipmaps, in
// the other layouts the every-format mode reads: Direct3D 9 as 8888, DXT5 and A8L8, and
// Xbox as DXT1.
fixtures::TBytes MakeLayoutsDictionary();

}  // namespace quorbel::sample
