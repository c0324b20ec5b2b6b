// The archive directory reader on arbitrary bytes, read as both versions, and every usable
// entry read through a window as the scan and the decoder would read it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "archive/img_directory.h"
#include "archive/window_stream.h"
#include "dictionary/block_decoder.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "harness.h"

namespace quorbel::fuzz {

namespace {

// Thrown once the walk has listed enough lines (see the scan harness).
struct TEnough {};

// Keeps what a scan reports as plain strings, in order, so that two scans can be compared with one
// vector comparison. Clearing and finishing leave no trace.
class TRecorder final : public TLoadReceiver {
public:
  explicit TRecorder(std::size_t maxLines) : FMaxLines(maxLines) {}
  void Clearing() override {}
  void Title(const std::string& fileName, std::uint32_t count) override {
    Texts.push_back(fileName + " " + std::to_string(count));
  }
  void Line(const std::string& listText) override {
    // Counts before keeping, so exactly FMaxLines lines are stored: with a limit of 2, the third
    // call throws. Titles and failures do not count towards it.
    if (++FLines > FMaxLines) throw TEnough{};
    Texts.push_back(listText);
  }
  void Failure(const std::string& failureText) override { Texts.push_back(failureText); }
  void Finishing(std::uint32_t) override {}

  std::vector<std::string> Texts;

private:
  std::size_t FMaxLines;
  std::size_t FLines = 0;
};

// What one scan gave: its texts, its catalogue and how it ended.
struct TScanned {
  std::vector<std::string> Texts;
  TCatalogue Textures;
  std::string End;
};

// Every ending caught here becomes a string, so two scans can be compared by how they stopped as
// well as by what they found. The recorder and catalogue live outside the try block, so what was
// gathered before an exception is kept. The fixed file name keeps the titles of both scans alike.
TScanned Scan(TReadStream& stream, const TBounds& bounds) {
  TScanned scanned;
  TRecorder recorder(bounds.MaxLines);
  TExportFlags flags;
  try {
    scanned.End = ScanDictionary(stream, "member.txd", scanned.Textures, flags, recorder) ? "complete" : "failed";
  } catch (const EQuorbelError& error) {
    scanned.End = error.what();
  } catch (const TEnough&) {
    scanned.End = "stopped";
  }
  scanned.Texts = std::move(recorder.Texts);
  return scanned;
}

bool SameGrid(const TPixelGrid& a, const TPixelGrid& b) {
  // Must come first: the row comparison below takes its length from a alone and would read past a
  // narrower b.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (std::uint32_t y = 0; y < a.Height(); ++y)
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
  return true;
}

// Decodes level 0 of every listed block-compressed texture from both streams.
void CompareDecodes(const TCatalogue& textures, TReadStream& window, TReadStream& alone, const TBounds& bounds,
                    std::size_t& decodes) {
  for (const TTXDImage& entry : textures) {
    if (!IsBlockCompressed(entry) || entry.Mipmaps.empty()) continue;
    const TMipmapInfo& level = entry.Mipmaps.front();
    // Returns rather than continues, so the first texture over a limit ends the comparison for
    // this member. The count is the caller's and runs on across members, and an oversized level
    // does not use it up. Multiplying in 64 bits keeps 65536 x 65536 from wrapping to 0.
    if (std::uint64_t{level.Width} * level.Height > bounds.MaxGridCells || ++decodes > bounds.MaxDecodes) return;
    TPixelGrid fromWindow, fromAlone;
    // One offset serves both streams because position 0 of the window is the first byte of the
    // member. Both have been moved by earlier reads, so each must be set again.
    window.SetPosition(level.DataOffset);
    alone.SetPosition(level.DataOffset);
    DecodeBlocks(window, level.Width, level.Height, entry.HasAlpha, fromWindow);
    DecodeBlocks(alone, level.Width, level.Height, entry.HasAlpha, fromAlone);
    if (!SameGrid(fromWindow, fromAlone)) Fail("a member decodes differently from its bytes alone");
  }
}

// A member read through a window on the archive must read as its bytes alone do.
void CompareMember(const std::uint8_t* data, std::size_t size, const TArchiveEntry& entry, const TBounds& bounds,
                   std::size_t& decodes) {
  const std::uint8_t* start = data + entry.Offset;
  const auto length = static_cast<std::size_t>(entry.Size);
  if (DeclaredCount(start, length) > bounds.MaxCount) return;
  // The window lies over the whole archive, while the other stream holds the member's bytes alone.
  // A read that ran past the member's end would meet neighbouring bytes in the first and the end
  // of data in the second, and the results would differ.
  TWindowStream window(std::make_unique<TMemoryStream>(data, size), static_cast<std::int64_t>(entry.Offset),
                       static_cast<std::int64_t>(entry.Size));
  TMemoryStream alone(start, length);
  if (window.Size() != alone.Size()) Fail("a window's size differs from its entry's size");
  const TScanned throughWindow = Scan(window, bounds);
  const TScanned fromBytes = Scan(alone, bounds);
  if (throughWindow.End != fromBytes.End || throughWindow.Texts != fromBytes.Texts ||
      throughWindow.Textures != fromBytes.Textures)
    Fail("a member scans differently from its bytes alone");
  CompareDecodes(fromBytes.Textures, window, alone, bounds, decodes);
}

// The promises of the directory reader, whatever the bytes.
void CheckDirectory(const TArchiveDirectory& directory, std::uint64_t held) {
  if (directory.Entries.size() > std::min<std::uint64_t>(held, MaxArchiveEntries)) Fail("more entries than the bytes hold");
  for (std::size_t k = 0; k < directory.Entries.size(); ++k) {
    const TArchiveEntry& entry = directory.Entries[k];
    if (entry.Index != k) Fail("an entry's index is not its place");
    if (entry.Name.size() > ArchiveNameLength || entry.Name.find('\0') != std::string::npos) Fail("a malformed name");
    // Both directions are checked: a usable entry must have no damage text, and a damaged one must
    // have some.
    if (entry.Usable() != DamageText(directory, entry).empty()) Fail("damage and its text disagree");
    // CompareMember relies on this bound when it forms a pointer from the entry's offset and size.
    if (entry.Usable() && entry.Offset + entry.Size > static_cast<std::uint64_t>(directory.ArchiveSize))
      Fail("a usable entry lies beyond the archive");
    std::string upper = entry.Name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    const TArchiveEntry* found = FindEntry(directory, upper);
    // Names may repeat, so an earlier entry is a valid answer: with the same name at 2 and 5,
    // looking up either may give 2, but finding 5 for entry 2 fails. Entries without a name are
    // exempt.
    if (!entry.Name.empty() && (found == nullptr || found->Index > k || !SameNameIgnoringCase(found->Name, entry.Name)))
      Fail("an entry is not found by its name in other case");
  }
  for (const TArchiveEntry* entry : DictionaryEntries(directory))
    if (!entry->Usable() || !HasExtension(entry->Name, ".txd")) Fail("a listed dictionary entry is not usable");
}

}  // namespace

void RunArchive(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  const auto archiveSize = static_cast<std::int64_t>(size);
  // The same bytes serve as a version 1 directory (of an archive of their own length) and
  // as a version 2 archive.
  TMemoryStream asDirectory(data, size);
  // A directory record takes 32 bytes, so 100 bytes can hold at most 3 entries.
  CheckDirectory(ParseArchiveDirectory(asDirectory, TArchiveVersion::One, archiveSize, "fuzz.img"), size / 32);
  TMemoryStream asArchive(data, size);
  const TArchiveDirectory directory = ParseArchiveDirectory(asArchive, TArchiveVersion::Two, archiveSize, "fuzz.img");
  // Version 2 has 8 bytes before its records, so 100 bytes hold at most 92 / 32 = 2. Below 8 bytes
  // the unsigned subtraction would wrap, hence the zero.
  CheckDirectory(directory, size < 8 ? 0 : (size - 8) / 32);
  std::size_t members = 0, decodes = 0;
  // Only usable entries reach the increment, so damaged ones do not use up the member limit. The
  // decode count is shared by all members of this run.
  for (const TArchiveEntry& entry : directory.Entries)
    if (entry.Usable() && ++members <= bounds.MaxMembers) CompareMember(data, size, entry, bounds, decodes);
}

}  // namespace quorbel::fuzz
