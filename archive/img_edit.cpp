#include "img_edit.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "archive/append_sink.h"
#include "archive/edit_plan.h"
#include "archive/img_writer.h"
#include "dictionary/byte_sink.h"
#include "dictionary/folders.h"
#include "dictionary/native_path.h"
#include "dictionary/write_lock.h"

namespace quorbel {

namespace {

void Reached(const TEditStepHook& hook, TEditStep step) {
  if (hook) hook(step);
}

TEditSummary Summary(const TArchivePlan& plan, std::uint64_t freed = 0) {
  return {plan.Directory.Version, plan.Entries.size(), plan.Added, plan.Replaced, plan.Removed, freed};
}

// The fixed names of an in-place write's files beside the archive: whoever edits the
// archive holds its write lock, so one name each is enough, and a later run finds them.
struct TInPlaceNames {
  std::string ImageTemporary;      // an archive being written whole: version 2, a compaction
  std::string DirectoryTemporary;  // a .dir being written
  std::string CompactedImage;      // a compaction's complete archive, before it takes its name
  std::string CompactedDirectory;  // its complete .dir, until it takes its name
};

TInPlaceNames InPlaceNames(const std::string& archive) {
  const std::string name = Utf8Path(FileSystemPath(archive).filename());
  // Each holds a dot, which the random names of other writers' temporaries never do.
  return {TemporaryBeside(archive, name + ".new"), TemporaryBeside(archive, name + ".dir"),
          TemporaryBeside(archive, name + ".compacted"), TemporaryBeside(archive, name + ".dir.compacted")};
}

// The bytes the archive took before the edit beyond the end of the edited one.
std::uint64_t Freed(const TArchivePlan& plan, std::uint64_t end) {
  const auto before = static_cast<std::uint64_t>(plan.Directory.ArchiveSize);
  return before > end ? before - end : 0;
}

// The end of an archive written whole, its entries placed.
std::uint64_t WrittenEnd(const TArchivePlan& plan) {
  std::uint64_t end = FirstDataSector(plan.Directory.Version, plan.Entries.size());
  for (const TPlannedEntry& entry : plan.Entries) end = std::max(end, entry.Sector + entry.Sectors());
  return end * ArchiveSectorSize;
}

void RemoveIfThere(const std::string& path) {
  std::error_code ignored;  // gone already is as good
  std::filesystem::remove(FileSystemPath(path), ignored);
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;  // a file that does not exist is no other one
  return std::filesystem::equivalent(FileSystemPath(a), FileSystemPath(b), error);
}

// Writing over the archive from its own bytes would replace its two files one after the
// other, which an edit in place avoids.
void RefuseOutput(const TArchivePlan& plan, const std::string& output, const std::string& outputDirectory) {
  if (!HasExtension(Utf8Path(FileSystemPath(output).filename()), ".img"))
    throw EArchiveEditRefused("The output \"" + output + "\" must end in .img, as an archive's name does.");
  for (const std::string& written : {output, outputDirectory})
    for (const std::string& read : {plan.Directory.Path, plan.DirectoryFile})
      if (!written.empty() && SameFile(written, read))
        throw EArchiveEditRefused("The output \"" + output + "\" would overwrite the archive \"" +
                                  plan.Directory.Path + "\" it is made from; edit the archive in place instead.");
}

// Every entry moved up to the one before it, the directory first for version 2. Every
// file is complete before the first takes its name, the .dir last.
void WriteNewArchive(TArchivePlan& plan, const std::string& output, const std::string& outputDirectory,
                     const TEditStepHook& hook, const std::string& imageTemporary = {}) {
  const TArchiveVersion version = plan.Directory.Version;
  const std::uint64_t first = FirstDataSector(version, plan.Entries.size());
  PlaceEntries(plan.Entries, first, true);
  TFileSink image(output, imageTemporary);
  if (version == TArchiveVersion::Two) WriteDirectory(image, version, plan.Entries);
  WriteEntryData(image, first * ArchiveSectorSize, plan.Directory.Path, plan.Entries, true);
  Reached(hook, TEditStep::ArchiveWritten);
  std::optional<TFileSink> directory;
  if (version == TArchiveVersion::One) {
    directory.emplace(outputDirectory);
    WriteDirectory(*directory, version, plan.Entries);
    Reached(hook, TEditStep::DirectoryWritten);
  }
  image.Commit(TDurability::Synced);
  Reached(hook, TEditStep::ArchivePlaced);
  if (!directory) return;
  directory->Commit(TDurability::Synced);
  Reached(hook, TEditStep::DirectoryPlaced);
}

// From the rename on, the new .dir points at the added bytes: they stay even if a later
// part of the commit fails. A commit that fails before the rename (the .dir cannot be
// written: a full disk, a file size limit) leaves the old .dir, and the bytes go again.
void CommitKeepingWhatItPointsAt(TFileSink& directory, TAppendSink& data) {
  try {
    directory.Commit(TDurability::Synced);
  } catch (...) {
    if (directory.Placed()) data.Keep();
    throw;
  }
  data.Keep();
}

// Version 1 in place: the data on the disk before the .dir that points at them. The
// archive is opened for writing whatever the edit, so that a read-only archive is refused
// also when only its .dir would change.
void AppendThenReplaceDirectory(TArchivePlan& plan, const TEditStepHook& hook) {
  TAppendSink data(plan.Directory.Path);
  const bool adding =
      std::any_of(plan.Entries.begin(), plan.Entries.end(), [](const TPlannedEntry& e) { return e.NewData(); });
  const auto end = static_cast<std::uint64_t>(data.OldSize());
  if (adding) PlaceEntries(plan.Entries, (end + ArchiveSectorSize - 1) / ArchiveSectorSize, false);
  TFileSink directory(plan.DirectoryFile, InPlaceNames(plan.Directory.Path).DirectoryTemporary);
  WriteDirectory(directory, TArchiveVersion::One, plan.Entries);
  if (adding) {
    WriteEntryData(data, end, plan.Directory.Path, plan.Entries, false);
    Reached(hook, TEditStep::DataAppended);
    data.Sync();
    Reached(hook, TEditStep::DataSynced);
  }
  Reached(hook, TEditStep::DirectoryWritten);
  CommitKeepingWhatItPointsAt(directory, data);
  Reached(hook, TEditStep::DirectoryPlaced);
}

// Version 1 compacted: the archive and its .dir written complete under names of their
// own, then renamed into place, the archive first. Until the archive's rename the old
// files hold; after it the complete .dir stands beside them for FinishInterruptedWrites.
// Neither file is a registered temporary once complete, so that a signal between the two
// renames cannot take the .dir that the renamed archive needs.
std::uint64_t CompactInPlace(TArchivePlan& plan, const TEditStepHook& hook) {
  const TInPlaceNames names = InPlaceNames(plan.Directory.Path);
  const std::uint64_t end = PlaceEntries(plan.Entries, 0, true) * ArchiveSectorSize;
  try {
    TFileSink image(names.CompactedImage, names.ImageTemporary);
    WriteEntryData(image, 0, plan.Directory.Path, plan.Entries, true);
    image.Commit(TDurability::Synced);
    Reached(hook, TEditStep::ArchiveWritten);
    TFileSink directory(names.CompactedDirectory, names.DirectoryTemporary);
    WriteDirectory(directory, TArchiveVersion::One, plan.Entries);
    directory.Commit(TDurability::Synced);
    Reached(hook, TEditStep::DirectoryWritten);
    MoveFileIntoPlace(names.CompactedImage, plan.Directory.Path);
  } catch (...) {
    // Renamed, but not on the disk: its .dir stays for the next run to put in place.
    if (!PathExists(names.CompactedImage)) throw;
    RemoveIfThere(names.CompactedDirectory);  // the .dir first: alone it would be put in place
    RemoveIfThere(names.CompactedImage);
    throw;
  }
  Reached(hook, TEditStep::ArchivePlaced);
  MoveFileIntoPlace(names.CompactedDirectory, plan.DirectoryFile);
  Reached(hook, TEditStep::DirectoryPlaced);
  return Freed(plan, end);
}

}  // namespace

void FinishInterruptedWrites(const std::string& archive) {
  const TInPlaceNames names = InPlaceNames(archive);
  if (PathExists(names.CompactedDirectory)) {
    if (PathExists(names.CompactedImage)) {
      RemoveIfThere(names.CompactedDirectory);  // first, as in CompactInPlace
    } else {
      const std::string directory = FindDirectoryFile(archive);
      MoveFileIntoPlace(names.CompactedDirectory, directory.empty() ? DirectoryFileBeside(archive) : directory);
    }
  }
  for (const std::string& leftover : {names.CompactedImage, names.ImageTemporary, names.DirectoryTemporary})
    RemoveIfThere(leftover);
}

TEditSummary CreateArchive(const std::string& output, TArchiveVersion version, const std::vector<std::string>& adds,
                           const TEditStepHook& afterStep) {
  TArchivePlan plan = PlanNewArchive(output, version, adds);
  const std::string outputDirectory = version == TArchiveVersion::One ? DirectoryFileBeside(output) : std::string();
  for (const std::string& taken : {output, outputDirectory})
    if (!taken.empty() && PathExists(taken))
      throw EArchiveEditRefused("\"" + taken + "\" exists already; change its archive with -o or --in-place instead.");
  RefuseOutput(plan, output, outputDirectory);
  WriteNewArchive(plan, output, outputDirectory, afterStep);
  return Summary(plan);
}

std::string DirectoryFileBeside(const std::string& image) {
  return Utf8Path(FileSystemPath(image).replace_extension(".dir"));
}

TEditSummary WriteEditedArchive(const std::string& archive, const TArchiveEdits& edits, const std::string& output,
                                const TEditStepHook& afterStep) {
  TArchivePlan plan = PlanArchiveEdits(archive, edits);
  const std::string outputDirectory =
      plan.Directory.Version == TArchiveVersion::One ? DirectoryFileBeside(output) : std::string();
  RefuseOutput(plan, output, outputDirectory);
  WriteNewArchive(plan, output, outputDirectory, afterStep);
  return Summary(plan);
}

TEditSummary EditArchiveInPlace(const std::string& archive, const TArchiveEdits& edits,
                                const TEditStepHook& afterStep) {
  // Held from before the directory is read until the new one is in place: a second writer
  // would otherwise measure the same end and put its data over the first one's.
  const TWriteLock lock(archive);
  FinishInterruptedWrites(archive);
  TArchivePlan plan = PlanArchiveEdits(archive, edits);
  if (plan.Directory.Version == TArchiveVersion::Two) {
    WriteNewArchive(plan, archive, {}, afterStep, InPlaceNames(archive).ImageTemporary);
    return Summary(plan, edits.Compact ? Freed(plan, WrittenEnd(plan)) : 0);
  }
  if (edits.Compact) return Summary(plan, CompactInPlace(plan, afterStep));
  AppendThenReplaceDirectory(plan, afterStep);
  return Summary(plan);
}

}  // namespace quorbel
