#pragma once
// The dictionaries below a folder: every .txd file and every .img archive, names in any
// case, found by a walk that gives the same order on every run and every machine.
#include <string>
#include <vector>

namespace quorbel {

struct TFolderHit {
  std::string Path;      // the folder as given, a separator, the path below it
  std::string Below;     // the path below the folder, its parts joined by '/'
  bool Archive = false;  // an .img archive; otherwise a .txd file
  // For an archive: the .dir file beside it (as FindDirectoryFile finds it), found in the
  // same listing of its folder; empty when there is none.
  std::string DirectoryFile;
};

struct TFolderSearch {
  std::vector<TFolderHit> Hits;
  std::vector<std::string> Problems;  // folders that could not be read, each message naming one
};

// Walks folder depth first, the names of each folder in byte order. Links to files count
// as the files; links to folders are not followed, so that a link back up cannot make the
// walk endless. A folder that cannot be read, and an item the system cannot tell a folder
// from a file (its path is too long, its folder cannot be searched), is named in Problems
// and the walk goes on.
TFolderSearch SearchFolder(const std::string& folder);

}  // namespace quorbel
