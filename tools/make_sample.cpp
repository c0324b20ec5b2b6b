// Writes the bundled sample dictionaries: make_sample DEMO.txd [FORMATS.txd LAYOUTS.txd]
#include <cstdio>
#include <exception>

#include "sample_dictionary.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 4) {
    std::fprintf(stderr, "Usage: make_sample DEMO.txd [FORMATS.txd [LAYOUTS.txd]]\n");
    return 2;
  }
  // The files are made and saved one at a time, so an exception skips the later ones but leaves
  // those already saved. It ends the program with status 1; status 2 means a wrong argument count.
  try {
    quorbel::fixtures::SaveFile(argv[1], quorbel::sample::MakeSampleDictionary());
    if (argc >= 3) quorbel::fixtures::SaveFile(argv[2], quorbel::sample::MakeFormatsDictionary());
    if (argc == 4) quorbel::fixtures::SaveFile(argv[3], quorbel::sample::MakeLayoutsDictionary());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_sample: %s\n", error.what());
    return 1;
  }
  return 0;
}
