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

// The .dir file that goes with a version 1 archive written as image: same name, ".dir".
std::string DirectoryFileBeside(const std::string& image);

}  // namespace quorbel
