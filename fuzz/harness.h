#pragma once
// The code each fuzz target runs on one input. Kept apart from the libFuzzer entry points
// so that the regression test feeds saved inputs through exactly the same paths in every
// build, with or without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <limits>

namespace quorbel::fuzz {

// How much work one input may cause. A fuzzer needs each input to finish in well under
// its 2-second limit; large grids and long walks take the same paths as small ones, only
// more often, and zeroing a grid at the size limit alone takes over a second on a small
// machine. Replayed inputs run with the program's own limits instead.
struct TBounds {
  std::uint64_t MaxGridCells;     // decodes of larger grids (within the program's limit) are skipped
  std::uint32_t MaxCount;         // dictionaries that declare more textures are skipped
  std::size_t MaxLines;           // the walk is stopped after this many list lines
  std::size_t MaxDecodes;         // whole path: distinct decodes per input
  std::uint64_t MaxDecodedCells;  // whole path: decoded cells per input
  std::size_t MaxMembers;         // archive: usable entries scanned per input
};

// Sizing a catalogue for a count of a million alone takes seconds under the sanitizers,
// a texture can have 255 levels, so 512 lines can mean 130,000 level sizes, and every
// decoded cell of the whole path is written three times. The bounds leave room for a
// machine busy with other work, since the fuzzer's time limit is wall-clock time.
inline constexpr TBounds FuzzingBounds{std::uint64_t{1} << 18, 1u << 13, 512, 64, std::uint64_t{1} << 19, 16};
inline constexpr TBounds ReplayBounds{std::uint64_t{1} << 25, std::numeric_limits<std::uint32_t>::max(), 16384,
                                      256, std::uint64_t{1} << 27, 4096};

// The texture count that bytes declare, read as the scan reads it (missing bytes are zero).
std::uint32_t DeclaredCount(const std::uint8_t* data, std::size_t size);

// Scans the bytes as a dictionary, then scans a shortened copy into the same catalogue and
// checks that it matches a fresh scan of that copy.
void RunScan(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Decodes the bytes behind a 5-byte prefix (width, height, alpha flag) into a grid kept from
// the previous input, and checks every cell against a plain reference decoder.
void RunDecode(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// What a user does with a file: load it, decode every level of every block-compressed
// texture and write each picture as Targa and bitmap data.
void RunWholePath(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Reads the bytes as an archive directory of both versions and checks what the reader
// promises; reads each usable entry of the version 2 reading through a window and checks
// that it scans and decodes as the entry's bytes alone do.
void RunArchive(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Edits the bytes as an archive of both versions (see archive_edit_harness.cpp): removes,
// replaces and adds an entry, to a new archive and in place, and checks what each holds.
void RunArchiveEdit(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Reads the bytes as one texture record in any raster format and decodes every level within
// the bounds into a grid kept from the previous input; checks each against a literal
// reference decoder and, for small levels, a PNG written and read back.
void RunRaster(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Writes the list --json document of the bytes' catalogue as the command streams it, and
// checks it against a dump of the whole document built in memory.
void RunListJson(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Reads the bytes into the dictionary model: a refusal must be one of ours; a model read
// must write back the very bytes and read back as itself, and so must it after an edit.
void RunModel(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Reads the bytes as an image file, as build does (a Targa file when they are no PNG, JPEG
// or BMP): a refusal must be one of ours, and an indexed BMP read must show only colours
// of the palette it holds.
void RunImage(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Reads the bytes as a DDS file: a refusal must be the reader's own; a file read must write
// back as one that reads the same, and go into a dictionary of every record layout with
// its levels unchanged (see dds_harness.cpp).
void RunDds(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// The import of a folder (see import_harness.cpp): a dictionary's extracted folder imports
// back as the very bytes; a hostile image under a texture's name is refused or changes that
// texture alone.
void RunImport(const std::uint8_t* data, std::size_t size, const TBounds& bounds);

// Aborts with the message when a check of a harness fails, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

}  // namespace quorbel::fuzz
