#include "name_filter.h"

namespace quorbel {

namespace {

// The name with its capitals made small: ASCII A-Z, and the Latin-1 capitals U+00C0 to
// U+00DE but the multiplication sign, which are the small ones less 0x20. In UTF-8 these
// are 0xC3 followed by 0x80 to 0x9E, and their small ones 0xC3 followed by 0xA0 to 0xBE,
// so the second byte alone changes. The result is valid UTF-8 wherever name is, so a
// search for valid UTF-8 in it cannot match from the middle of a character.
std::string Folded(const std::string& name) {
  constexpr unsigned char Lead = 0xC3;
  constexpr unsigned char Times = 0x97;
  std::string folded = name;
  for (std::size_t k = 0; k < folded.size(); ++k) {
    const auto c = static_cast<unsigned char>(folded[k]);
    if (c >= 'A' && c <= 'Z') {
      folded[k] = static_cast<char>(c - 'A' + 'a');
    } else if (c == Lead && k + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[k + 1]);
      if (next >= 0x80 && next <= 0x9E && next != Times) folded[k + 1] = static_cast<char>(next + 0x20);
      ++k;
    }
  }
  return folded;
}

}  // namespace

bool MatchesFilter(const std::string& name, const std::string& typed) {
  return typed.empty() || Folded(name).find(Folded(typed)) != std::string::npos;
}

std::vector<std::size_t> FilteredIndexes(const std::vector<std::string>& names, const std::string& typed) {
  const std::string folded = Folded(typed);
  std::vector<std::size_t> shown;
  for (std::size_t k = 0; k < names.size(); ++k)
    if (folded.empty() || Folded(names[k]).find(folded) != std::string::npos) shown.push_back(k);
  return shown;
}

}  // namespace quorbel
