#pragma once
// The archive that the edit tests change, in either version, the loose files they put into
// it, and the members of an archive as the reader sees them.
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "archive/img_directory.h"
#include "archive/img_edit.h"
#include "tests/support/archive_writer.h"

namespace quorbel {
inline void PrintTo(TArchiveVersion version, std::ostream* out) {
  *out << (version == TArchiveVersion::One ? "version 1" : "version 2");
}
}  // namespace quorbel

namespace quorbel::edit_tests {

using fixtures::TBytes;

// An entry's name and its bytes, whole sectors as the reader gives them.
using TMember = std::pair<std::string, TBytes>;
using TMembers = std::vector<TMember>;

// The members of the archive at image; a damaged directory fails the test.
TMembers ReadMembers(const std::string& image);

// Bytes padded with zeros to whole sectors.
TBytes Padded(TBytes bytes);

// Stored: grass.txd (3000 bytes), player.txd (one sector; bytes behind the zero of its name
// field), car.dff (10 bytes), empty.col (none). Loose beside it: new.txd (5000 bytes),
// patch.txd (100), twenty_three_bytes_.txd (the longest name an entry takes) and é.txd.
class TEditFixture {
public:
  explicit TEditFixture(TArchiveVersion version);

  std::string Archive() const { return Folder.File("gta3.img"); }
  std::string Directory() const { return Folder.File("gta3.dir"); }
  std::string File(const std::string& name) const { return Folder.File(name); }
  bool Version2() const { return FVersion == TArchiveVersion::Two; }

  // The members before any edit.
  TMembers Old() const;
  // A member of that name whose bytes are those of a stored member or a loose file.
  TMember Member(const std::string& name, const std::string& from) const;
  // Every file in the folder with its bytes.
  std::map<std::string, TBytes> Snapshot() const;
  // The 32-byte directory record of entry index in the archive at image.
  TBytes Record(const std::string& image, std::size_t index) const;

  fixtures::TTempFolder Folder;

private:
  TArchiveVersion FVersion;
  std::map<std::string, TBytes> FBytes;  // by stored name or loose file name
};

enum class TMode { NewFile, InPlace };

// Runs the edit to out.img beside the archive, or in place.
TEditSummary RunEdit(const TEditFixture& fixture, TMode mode, const TArchiveEdits& edits,
                     const TEditStepHook& afterStep = {});
// The archive that RunEdit writes.
std::string ResultOf(const TEditFixture& fixture, TMode mode);

struct TEditCase {
  const char* Name;
  TArchiveEdits (*Edits)(const TEditFixture& fixture);
  // The members after the edit: each entry's name and the stored member or loose file whose
  // bytes it holds.
  std::vector<std::pair<std::string, std::string>> Expected;
};

const std::vector<TEditCase>& EditCases();

// How GoogleTest names a parameter in its messages.
inline void PrintTo(const TEditCase& edit, std::ostream* out) { *out << edit.Name; }
inline void PrintTo(TMode mode, std::ostream* out) { *out << (mode == TMode::InPlace ? "in place" : "new file"); }
TMembers ExpectedMembers(const TEditFixture& fixture, const TEditCase& edit);

}  // namespace quorbel::edit_tests
