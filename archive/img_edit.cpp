#include "img_edit.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "archive/append_sink.h"
#include "archive/edit_plan.h"
#include "archive/img_writer.h"
#include "dictionary/byte_sink.h"
#include "dictionary/native_path.h"
#include "dictionary/write_lock.h"

namespace quorbel {

namespace {

void Reached(const TEditStepHook& hook, TEditStep step) {
  if (hook) hook(step);
}

TEditSummary Summary(const TArchivePlan& plan) {
  return {plan.Directory.Version, plan.Entries.size(), plan.Added, plan.Replaced, plan.Removed};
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
                     const TEditStepHook& hook) {
  const TArchiveVersion version = plan.Directory.Version;
  const std::uint64_t first = FirstDataSector(version, plan.Entries.size());
  PlaceEntries(plan.Entries, first, true);
  TFileSink image(output);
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
  TFileSink directory(plan.DirectoryFile);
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

}  // namespace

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
  TArchivePlan plan = PlanArchiveEdits(archive, edits);
  if (plan.Directory.Version == TArchiveVersion::Two)
    WriteNewArchive(plan, archive, {}, afterStep);
  else
    AppendThenReplaceDirectory(plan, afterStep);
  return Summary(plan);
}

}  // namespace quorbel
