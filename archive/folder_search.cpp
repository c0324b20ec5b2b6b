#include "folder_search.h"

#include <algorithm>
#include <unordered_map>

#include "dictionary/folders.h"
#include "img_directory.h"

namespace quorbel {

namespace {

bool EndsInSeparator(const std::string& path) {
#ifdef _WIN32
  return !path.empty() && (path.back() == '/' || path.back() == '\\' || path.back() == ':');
#else
  return !path.empty() && path.back() == '/';
#endif
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return EndsInSeparator(folder) ? folder + name : folder + "/" + name;
}

// The entries of one folder, sorted by name; false when the folder cannot be read.
bool ReadFolder(const std::string& path, std::vector<TFolderItem>& entries, std::string& problem) {
  if (const std::string reason = ListFolder(path, entries); !reason.empty()) {
    problem = "Cannot read folder \"" + path + "\": " + reason + (reason.ends_with('.') ? "" : ".");
    return false;
  }
  std::sort(entries.begin(), entries.end(), [](const TFolderItem& a, const TFolderItem& b) { return a.Name < b.Name; });
  return true;
}

// The name part before the extension, as the file system compares names: Windows
// ignores the case of letters.
std::string StemKey(const std::string& name) {
  std::string stem = name.substr(0, name.size() - 4);
#ifdef _WIN32
  for (char& c : stem)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
#endif
  return stem;
}

// The .dir files of a folder by the name part before their extension: the one whose
// extension is ".dir" itself, else the first in byte order whose extension is in another
// case. One listing serves every archive of the folder.
std::unordered_map<std::string, std::string> DirectoryFiles(const std::vector<TFolderItem>& entries) {
  std::unordered_map<std::string, std::string> files;
  for (const TFolderItem& entry : entries) {
    if (!entry.File || !HasExtension(entry.Name, ".dir")) continue;
    const auto [at, added] = files.try_emplace(StemKey(entry.Name), entry.Name);
    if (!added && entry.Name.ends_with(".dir")) at->second = entry.Name;
  }
  return files;
}

std::string DirectoryFileOf(const std::string& folder, const std::string& archiveName,
                            const std::unordered_map<std::string, std::string>& directoryFiles) {
  const auto found = directoryFiles.find(StemKey(archiveName));
  return found == directoryFiles.end() ? std::string() : Join(folder, found->second);
}

void Walk(const std::string& path, const std::string& below, TFolderSearch& search) {
  std::vector<TFolderItem> entries;
  std::string problem;
  if (!ReadFolder(path, entries, problem)) {
    search.Problems.push_back(problem);
    return;
  }
  const std::unordered_map<std::string, std::string> directoryFiles = DirectoryFiles(entries);
  for (const TFolderItem& entry : entries) {
    const std::string entryBelow = below.empty() ? entry.Name : below + "/" + entry.Name;
    if (!entry.Problem.empty()) {
      // It may be a folder of dictionaries or a dictionary: the search would miss them.
      search.Problems.push_back("Cannot read \"" + Join(path, entry.Name) + "\": " + entry.Problem +
                                (entry.Problem.ends_with('.') ? "" : "."));
    } else if (entry.Folder) {
      Walk(Join(path, entry.Name), entryBelow, search);
    } else if (entry.File && HasExtension(entry.Name, ".txd")) {
      search.Hits.push_back({Join(path, entry.Name), entryBelow, false, {}});
    } else if (entry.File && HasExtension(entry.Name, ".img")) {
      search.Hits.push_back({Join(path, entry.Name), entryBelow, true, DirectoryFileOf(path, entry.Name, directoryFiles)});
    }
  }
}

}  // namespace

TFolderSearch SearchFolder(const std::string& folder) {
  TFolderSearch search;
  Walk(folder, std::string(), search);
  return search;
}

}  // namespace quorbel
