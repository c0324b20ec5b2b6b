// Writes the bundled sample dictionary: make_sample OUT.txd
#include <cstdio>
#include <exception>

#include "sample_dictionary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_sample OUT.txd\n");
    return 2;
  }
  try {
    quorbel::fixtures::SaveFile(argv[1], quorbel::sample::MakeSampleDictionary());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_sample: %s\n", error.what());
    return 1;
  }
  return 0;
}
