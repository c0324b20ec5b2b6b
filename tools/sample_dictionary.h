#pragma once
// The bundled sample dictionary, drawn from procedural images alone, so that the
// repository carries no game files.
#include "tests/support/dictionary_writer.h"

namespace quorbel::sample {

// The bytes of samples/demo.txd. The same on every run: the images use integer
// arithmetic only.
fixtures::TBytes MakeSampleDictionary();

}  // namespace quorbel::sample
