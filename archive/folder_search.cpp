#include "folder_search.h"

#include <algorithm>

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

void Walk(const std::string& path, const std::string& below, TFolderSearch& search) {
  std::vector<TFolderItem> entries;
  std::string problem;
  if (!ReadFolder(path, entries, problem)) {
    search.Problems.push_back(problem);
    return;
  }
  for (const TFolderItem& entry : entries) {
    const std::string entryBelow = below.empty() ? entry.Name : below + "/" + entry.Name;
    if (!entry.Problem.empty()) {
      // It may be a folder of dictionaries or a dictionary: the search would miss them.
      search.Problems.push_back("Cannot read \"" + Join(path, entry.Name) + "\": " + entry.Problem +
                                (entry.Problem.ends_with('.') ? "" : "."));
    } else if (entry.Folder) {
      Walk(Join(path, entry.Name), entryBelow, search);
    } else if (entry.File && (HasExtension(entry.Name, ".txd") || HasExtension(entry.Name, ".img"))) {
      search.Hits.push_back({Join(path, entry.Name), entryBelow, HasExtension(entry.Name, ".img")});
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
