#pragma once
// The one place where quorbel-cli decides where a FILE argument's bytes come from.
#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/dictionary_source.h"

namespace quorbel::cli {

// What is read from a pipe, a FIFO, a device or standard input at most: 256 MiB, far more
// than a real dictionary holds, and still well within the memory a load may take.
inline constexpr std::uint64_t MaxPipedBytes = std::uint64_t{256} << 20;

// "-" is standard input. Standard input, a pipe, a FIFO or a device is read into memory
// once, since the scan measures every record against the size that only a regular file
// reports. A path that names no file may name a dictionary inside an IMG archive,
// ARCHIVE.img/ENTRY.txd, read through a window on the archive. Anything else is a file of
// its own, opened anew by each step that reads it.
// Throws EFileOpenError when the bytes cannot be read, there are more than
// MaxPipedBytes of them, standard input is a terminal, the path names an archive itself
// rather than one of its dictionaries, or it names no file and no usable entry of an
// archive (the message says which).
std::unique_ptr<TDictionarySource> InputSource(const std::string& argument);

// Whether InputSource reads the argument's bytes into memory: standard input, a pipe, a
// FIFO or a device. Looks at the file system only.
bool ReadsIntoMemory(const std::string& argument);

// An existing file whose name ends in ".img" (any case): an archive, not a dictionary.
bool NamesArchive(const std::string& argument);

}  // namespace quorbel::cli
