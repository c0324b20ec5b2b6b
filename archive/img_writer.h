#pragma once
// The parts of an IMG archive written to sinks: its directory, and its entries' bytes in
// whole sectors padded with zeros, in the places PlaceEntries gave them.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/edit_plan.h"
#include "dictionary/byte_sink.h"

namespace quorbel {

// The whole directory of entries: version 1's .dir file, version 2's head up to its data.
void WriteDirectory(TByteSink& sink, TArchiveVersion version, const std::vector<TPlannedEntry>& entries);

// The bytes of the entries with new data, and of the kept ones too when keptToo, taken
// from their files or from archive. The sink stands at byte `at` of the edited archive;
// each entry is preceded by zeros up to its place and followed by zeros to the end of its
// last sector. Throws EFileOpenError, or EInOutError when a file ends before the bytes it
// held when it was planned (it changed meanwhile). Every file is closed on return.
void WriteEntryData(TByteSink& sink, std::uint64_t at, const std::string& archive,
                    const std::vector<TPlannedEntry>& entries, bool keptToo);

}  // namespace quorbel
