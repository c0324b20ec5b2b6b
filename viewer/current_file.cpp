/*
 * Holds the open dictionary's path and sorts paths into files on disk and members inside archives.
 * The disk wins: a path is identified as an archive member only when nothing of that name exists
 * there.
 */
#include "current_file.h"

#include <filesystem>
#include <system_error>

#include "archive/input_address.h"
#include "dictionary/catalogue.h"

std::string CurrentFileName;

namespace quorbel {

namespace {

bool NamesSomething(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::status(path, error));
}

bool NamesExistingFile(const std::string& path) {
  std::error_code error;
  const auto state = std::filesystem::status(path, error);
  return std::filesystem::exists(state) && !std::filesystem::is_directory(state);
}

}  // namespace

std::unique_ptr<TDictionarySource> DictionarySourceOf(const std::string& path) {
  if (!NamesSomething(path)) {
    TInput input = IdentifyInput(path);
    if (input.Kind == TInputKind::ArchiveMember) return std::move(input.Source);
  }
  // Also the result for a path that is neither on disk nor an archive member.
  return std::make_unique<TFileSource>(path);
}

std::string FileOnDiskOf(const std::string& path) {
  if (NamesSomething(path)) return path;
  const TInput input = IdentifyInput(path);
  return input.Kind == TInputKind::ArchiveMember ? input.Directory->Path : path;
}

bool NamesArchive(const std::string& path) {
  // Goes by the extension alone, without reading the content; a directory named x.img does not
  // count.
  return NamesExistingFile(path) && HasExtension(FileNamePart(path), ".img");
}

bool NamesArchiveMember(const std::string& path) {
  return !NamesSomething(path) && IdentifyInput(path).Kind == TInputKind::ArchiveMember;
}

}  // namespace quorbel
