#pragma once
// Changing an IMG archive: entries removed, replaced and added, written to a new archive
// or in place. Nothing is written before every name and file has been checked, and no
// failure leaves a broken archive:
// - A new archive is written beside its name and renamed into place, for version 1 first
//   OUT.img, then OUT.dir; each is complete or absent.
// - Version 1 in place: new data go behind the archive's end and are put on the disk;
//   only then is the .dir replaced, in one rename. Until that rename the old .dir
//   describes the old data, which nothing touched. Removals only replace the .dir.
// - Version 2 in place: its directory lies at the start of the archive and may grow into
//   the data, so the whole edited archive is written beside it and renamed over it; the
//   disk needs room for a copy.
// - Version 1 compacted in place: the whole archive and its .dir are written complete
//   beside them, then the archive is renamed into place, then the .dir. A run killed
//   between the two renames leaves the complete .dir beside the archive, and the next run
//   in place puts it there before anything else (see FinishInterruptedWrites).
// In place, the temporaries take fixed names beside the archive (".quorbel-NAME..."), so
// that whatever a killed run leaves is removed or reused by the next run in place.
#include <cstddef>
#include <functional>
#include <string>

#include "archive/archive_edits.h"
#include "archive/img_directory.h"

namespace quorbel {

// The steps of a write, reported to a hook after each: a test fails the write there.
enum class TEditStep {
  DataAppended,      // version 1 in place: the new bytes stand behind the archive's end
  DataSynced,        // ... and are on the disk
  ArchiveWritten,    // a new archive file is complete beside its name
  DirectoryWritten,  // a new .dir file is complete beside its name
  ArchivePlaced,     // the new archive file has taken its name
  DirectoryPlaced,   // the new .dir file has taken its name
};
using TEditStepHook = std::function<void(TEditStep)>;

struct TEditSummary {
  TArchiveVersion Version = TArchiveVersion::One;
  std::size_t Entries = 0;  // in the edited archive
  std::size_t Added = 0;
  std::size_t Replaced = 0;
  std::size_t Removed = 0;
  std::uint64_t Freed = 0;  // bytes of space no entry used that a compaction took out
};

// Writes the edited archive to output (which must end in .img; version 1 also writes the
// .dir beside it), leaving the archive as it is. Unchanged entries keep their bytes and
// directory records; every entry is moved up to the one before it. Throws what
// PlanArchiveEdits throws, EArchiveEditRefused when output would overwrite the archive,
// and EFileCreateError or EInOutError when the output cannot be written.
TEditSummary WriteEditedArchive(const std::string& archive, const TArchiveEdits& edits, const std::string& output,
                                const TEditStepHook& afterStep = {});

// Edits the archive where it is (see above). Throws as WriteEditedArchive does.
TEditSummary EditArchiveInPlace(const std::string& archive, const TArchiveEdits& edits,
                                const TEditStepHook& afterStep = {});

// Writes a new archive of the files at output (which must end in .img; version 1 also
// writes the .dir beside it), each an entry named after its file name. Throws
// EArchiveEditRefused when output or its .dir exists, and as WriteEditedArchive does.
TEditSummary CreateArchive(const std::string& output, TArchiveVersion version, const std::vector<std::string>& adds,
                           const TEditStepHook& afterStep = {});

// What an in-place run killed before its end left beside the archive: a compaction's
// .dir that had not yet taken its name when the archive had is put in place; the rest
// (unfinished copies, a compaction killed before its archive took its name) is removed.
// Every in-place edit does this first, under the archive's write lock; the caller holds it.
void FinishInterruptedWrites(const std::string& archive);

// The .dir file that goes with a version 1 archive written as image: same name, ".dir".
std::string DirectoryFileBeside(const std::string& image);

}  // namespace quorbel
