#include "folder_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "img_directory.h"

namespace quorbel {

namespace {

namespace fs = std::filesystem;

struct TFolderEntry {
  std::string Name;
  bool Folder = false;
  bool File = false;
};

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

std::string FolderProblem(const std::string& path, const std::error_code& error) {
  return "Cannot read folder \"" + path + "\": " + error.message() + ".";
}

// The entries of one folder, sorted by name; false when the folder cannot be read.
bool ReadFolder(const std::string& path, std::vector<TFolderEntry>& entries, std::string& problem) {
  std::error_code error;
  fs::directory_iterator item(path, error), end;
  for (; !error && item != end; item.increment(error)) {
    std::error_code statusError;
    // symlink_status: a link to a folder is not entered; status: a link to a file is one.
    const bool folder = fs::is_directory(item->symlink_status(statusError));
    const bool file = !folder && fs::is_regular_file(item->status(statusError));
    entries.push_back({item->path().filename().string(), folder, file});
  }
  if (error) {
    problem = FolderProblem(path, error);
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
  return true;
}

void Walk(const std::string& path, const std::string& below, TFolderSearch& search) {
  std::vector<TFolderEntry> entries;
  std::string problem;
  if (!ReadFolder(path, entries, problem)) {
    search.Problems.push_back(problem);
    return;
  }
  for (const TFolderEntry& entry : entries) {
    const std::string entryBelow = below.empty() ? entry.Name : below + "/" + entry.Name;
    if (entry.Folder) {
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
