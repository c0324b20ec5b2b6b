// libFuzzer entry point; the work is in the harness so that saved inputs replay anywhere.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorbel::fuzz::RunImport(data, size, quorbel::fuzz::FuzzingBounds);
  return 0;
}
