#pragma once
// The files one batch run has written. A name the run has written already is not used
// again: the later file gets a distinct one, NAME_2, NAME_3 and so on, so that no file of
// a run replaces another file of the same run. Files that were there before the run are
// not counted here; the overwrite option and its question decide about them.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorbel {

class TRunNames {
public:
  // The path of name (Latin-1, as the catalogue holds it) with extension in dir, or of the
  // first of name_2, name_3... that this run has not written and that is not besides.
  std::string Choose(const std::string& dir, const std::string& name, std::string_view extension,
                     const std::string& besides = {}) const;
  void Add(const std::string& path);
  // Every path added, in order.
  const std::vector<std::string>& Written() const { return FWritten; }

private:
  std::unordered_set<std::string> FKeys;
  std::vector<std::string> FWritten;
  // Per dir, name and extension: the first n of name_n that may still be free. Every
  // number below it is taken by a written file for good, so a run of thousands of
  // textures of one name tries each number once instead of all of them again each time.
  mutable std::unordered_map<std::string, std::size_t> FNextNumber;
};

// ASCII and Latin-1 capitals of UTF-8 text in small letters: what Windows file systems
// take for the same name.
std::string FoldCase(std::string_view utf8);

}  // namespace quorbel
