/*
 * Decides what a path given as input refers to: a folder, an archive, an entry inside an archive,
 * or a single dictionary file. Existing paths are sorted by kind and extension; others are
 * searched for an archive among their leading parts. Library errors caught on the way become a
 * result of kind Nothing whose Problem holds the message.
 */
#include "input_address.h"

#include <cerrno>

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "dictionary/folders.h"
#include "member_source.h"

namespace quorbel {

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

TInput Nothing(const std::string& path, std::string problem) {
  TInput input;
  input.Path = path;
  input.Problem = std::move(problem);
  return input;
}

TInput WholeArchive(const std::string& path) {
  TInput input;
  input.Path = path;
  try {
    input.Directory = std::make_shared<const TArchiveDirectory>(ReadArchiveDirectory(path));
  } catch (const EQuorbelError& error) {
    return Nothing(path, error.what());
  }
  input.Kind = TInputKind::Archive;
  return input;
}

TInput Member(const std::string& path, const std::string& archivePath, const std::string& entryName) {
  TInput input = WholeArchive(archivePath);
  // Set before the kind is tested, so that a failed archive read also reports the full path asked
  // for.
  input.Path = path;
  if (input.Kind == TInputKind::Nothing) return input;
  const TArchiveEntry* entry = FindEntry(*input.Directory, entryName);
  if (entry == nullptr)
    return Nothing(path, "The archive \"" + archivePath + "\" has no entry \"" + entryName + "\".");
  if (!entry->Usable()) return Nothing(path, DamageText(*input.Directory, *entry));
  input.Kind = TInputKind::ArchiveMember;
  input.ArchivePath = archivePath;
  // Keeps the spelling from the path, which may differ in case from the stored name, since the
  // lookup ignores ASCII case.
  input.EntryName = entryName;
  input.Source = std::make_unique<TArchiveMemberSource>(*input.Directory, *entry);
  return input;
}

// Why path names nothing, in the words of the file's own open.
std::string OpenProblem(const std::string& path) {
  try {
    TFileStream probe(path);
  } catch (const EQuorbelError& error) {
    return error.what();
  }
  return DescribeFileError("Cannot open file", path, ENOENT);  // it came into being meanwhile
}

// A path that names no existing file: walks its leading parts until one is no folder.
TInput ThroughArchive(const std::string& path) {
  // Starting at 1 keeps a leading separator from yielding an empty first part.
  for (std::size_t cut = 1; cut < path.size(); ++cut) {
    if (!IsSeparator(path[cut])) continue;
    const std::string leading = path.substr(0, cut);
    if (IsFolder(leading)) continue;
    if (!PathExists(leading) || !HasExtension(FileNamePart(leading), ".img")) break;
    // Repeated separators count as one: "a/b.img//c.txd" is cut at 7, and the entry name starts at
    // 9 as "c.txd". Later separators stay in the name.
    std::size_t rest = cut;
    while (rest < path.size() && IsSeparator(path[rest])) ++rest;
    return Member(path, leading, path.substr(rest));
  }
  return Nothing(path, OpenProblem(path));
}

}  // namespace

TInput IdentifyInput(const std::string& path) {
  // Folders are tested first, so a folder whose name ends in .img is not read as an archive.
  if (IsFolder(path)) {
    TInput input;
    input.Kind = TInputKind::Folder;
    input.Path = path;
    return input;
  }
  if (!PathExists(path)) return ThroughArchive(path);
  if (HasExtension(FileNamePart(path), ".img")) return WholeArchive(path);
  TInput input;
  input.Kind = TInputKind::Dictionary;
  input.Path = path;
  input.Source = std::make_unique<TFileSource>(path);
  return input;
}

}  // namespace quorbel
