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
// reports. Anything else is a file of its own, opened anew by each step that reads it.
// Throws EFileOpenError when the bytes cannot be read, there are more than
// MaxPipedBytes of them, or standard input is a terminal.
std::unique_ptr<TDictionarySource> InputSource(const std::string& argument);

}  // namespace quorbel::cli
