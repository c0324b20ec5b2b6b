#pragma once
// A folder whose path is longer than the system takes in one call (PATH_MAX), for tests of
// what the program does with such paths. Made and filled through descriptors, one folder
// at a time; TTempFolder removes it the same way. POSIX only: on Windows the program
// reaches long paths through the \\?\ prefix, which its own tests cover.
#include <string>

#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

class TDeepFolder {
public:
  // A chain of folders below parent (made when missing, its own parent must exist), up to
  // 200 characters each, whose last one's path is length characters long.
  TDeepFolder(const std::string& parent, std::size_t length);
  ~TDeepFolder();
  TDeepFolder(const TDeepFolder&) = delete;
  TDeepFolder& operator=(const TDeepFolder&) = delete;

  const std::string& Path() const { return FPath; }
  // Writes bytes to name below the folder; a '/' in name makes the folders before it.
  void SaveFile(const std::string& name, const TBytes& bytes) const;

private:
  int FFd = -1;  // the deepest folder
  std::string FPath;
};

}  // namespace quorbel::fixtures
