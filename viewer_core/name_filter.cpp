#include "name_filter.h"

#include "dictionary/latin1.h"

namespace quorbel {

namespace {

// The name (UTF-8) with its capitals made small by the Latin-1 rule. The Latin-1 capitals
// are U+00C0 to U+00DE, in UTF-8 0xC3 followed by 0x80 to 0x9E, and their small ones 0xC3
// followed by 0xA0 to 0xBE, so the second byte alone changes. The result is valid UTF-8
// wherever name is, so a search for valid UTF-8 in it cannot match from the middle of a
// character.
std::string Folded(const std::string& name) {
  constexpr unsigned char Lead = 0xC3;  // of U+00C0 to U+00FF
  constexpr unsigned char LeadOffset = 0x40;  // from the second byte to the code point's low byte
  std::string folded = name;
  for (std::size_t k = 0; k < folded.size(); ++k) {
    const auto c = static_cast<unsigned char>(folded[k]);
    if (c < 0x80) {
      folded[k] = static_cast<char>(FoldLatin1Capital(c));
    } else if (c == Lead && k + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[k + 1]);
      if (next >= 0x80 && next <= 0xBF)
        folded[k + 1] = static_cast<char>(FoldLatin1Capital(static_cast<unsigned char>(next + LeadOffset)) - LeadOffset);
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
