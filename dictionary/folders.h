#pragma once
// Questions to the file system about names and folders, for UTF-8 paths of any length
// (on Windows through the wide API; see native_path.h).
#include <string>
#include <vector>

namespace quorbel {

// Something has the name (a link only when it leads somewhere).
bool PathExists(const std::string& path);

// path names a folder, or a link to one.
bool IsFolder(const std::string& path);

// Something other than a folder has the name: a file, or a link, even one that leads nowhere.
bool IsTakenByNonFolder(const std::string& path);

struct TFolderItem {
  std::string Name;
  bool Folder = false;  // a folder, not a link to one
  bool File = false;    // a regular file, or a link to one (or to what cannot be examined)
  // Why the system cannot tell what the item is (a path beyond PATH_MAX, a folder that
  // may be listed but not searched), "" when it can. It may be a folder: neither flag is
  // then set.
  std::string Problem;
};

// The items of folder, without "." and "..", in no particular order. Returns the reason
// when the folder cannot be read, "" otherwise. A link that leads nowhere is neither a
// folder nor a file.
std::string ListFolder(const std::string& folder, std::vector<TFolderItem>& items);

// Creates path with every missing parent; false when that fails.
bool CreateFolders(const std::string& path);
// The same, returning the system's reason when it fails ("Read-only file system"), ""
// when path is a folder afterwards.
std::string CreateFoldersProblem(const std::string& path);

}  // namespace quorbel
