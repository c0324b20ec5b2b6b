/*
 * Resolves a dictionary path to its byte source, its display name or its folder on disk. An
 * existing path is taken as it stands; otherwise IdentifyInput decides whether it addresses an
 * archive member. Nothing is cached between calls, so each answer reflects the disk at that
 * moment.
 */
#include "current_file.h"

#include <filesystem>
#include <system_error>

#include "archive/input_address.h"
#include "archive/member_source.h"
#include "dictionary/catalogue.h"
#include "dictionary/folders.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"

std::string CurrentFileName;

namespace quorbel {

std::unique_ptr<TDictionarySource> DictionarySourceOf(const std::string& path) {
  if (!PathExists(path)) {
    TInput input = IdentifyInput(path);
    // The source is a field of input, not a local of its own, so it has to be moved out
    // explicitly.
    if (input.Kind == TInputKind::ArchiveMember) return std::move(input.Source);
  }
  return std::make_unique<TFileSource>(path);
}

std::string ShownFileName(const TDictionarySource& source) {
  if (const auto* member = dynamic_cast<const TArchiveMemberSource*>(&source))
    return FileNamePart(member->ArchivePath()) + "/" + Latin1ToUtf8(member->EntryName());
  return source.FileName();
}

std::string FullFolderOf(const std::string& name) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(FileSystemPath(name), error);
  if (error) return {};
  std::string folder = Utf8Path(full.lexically_normal().parent_path());
  // The parent of a file in the root, "/a.txd", is "/" and already ends in the separator;
  // "/x/a.txd" gives "/x", which gains one.
  if (folder.empty() || folder.back() != std::filesystem::path::preferred_separator)
    folder += static_cast<char>(std::filesystem::path::preferred_separator);
  return folder;
}

std::string FileOnDiskOf(const std::string& path) {
  if (PathExists(path)) return path;
  const TInput input = IdentifyInput(path);
  return input.Kind == TInputKind::ArchiveMember ? input.Directory->Path : path;
}

bool NamesExistingFile(const std::string& path) { return PathExists(path) && !IsFolder(path); }

bool NamesArchive(const std::string& path) {
  // A folder called "x.img" fails the first test, so it is not treated as an archive.
  return NamesExistingFile(path) && HasExtension(FileNamePart(path), ".img");
}

bool NamesArchiveMember(const std::string& path) {
  return !PathExists(path) && IdentifyInput(path).Kind == TInputKind::ArchiveMember;
}

}  // namespace quorbel
