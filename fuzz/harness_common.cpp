/*
 * Ends the process when a check fails, and copies no more of the input than a header holds to read
 * its texture count.
 */
#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include "dictionary/records.h"
#include "harness.h"

namespace quorbel::fuzz {

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::uint32_t DeclaredCount(const std::uint8_t* data, std::size_t size) {
  TDictionaryHeader header;
  std::copy_n(data, std::min(size, header.Bytes.size()), header.Bytes.begin());
  return header.TextureCount();
}

}  // namespace quorbel::fuzz
