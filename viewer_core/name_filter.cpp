#include "name_filter.h"

#include <algorithm>

namespace quorbel {

namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesFilter(const std::string& name, const std::string& typed) {
  const auto found = std::search(name.begin(), name.end(), typed.begin(), typed.end(),
                                 [](char a, char b) { return Folded(a) == Folded(b); });
  return typed.empty() || found != name.end();
}

std::vector<std::size_t> FilteredIndexes(const std::vector<std::string>& names, const std::string& typed) {
  std::vector<std::size_t> shown;
  for (std::size_t k = 0; k < names.size(); ++k)
    if (MatchesFilter(names[k], typed)) shown.push_back(k);
  return shown;
}

}  // namespace quorbel
