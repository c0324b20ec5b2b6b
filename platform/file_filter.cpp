/*
 * Translates the program's file dialog filters for Qt, splitting the text at its bars and taking
 * the parts two by two as description and pattern.
 */
#include "file_filter.h"

namespace quorbel {

namespace {

std::vector<std::string> SplitAtBars(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto bar = text.find('|', start);
    // At the last part bar is npos, and substr cuts the overlong length to what is left.
    parts.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<std::string> NameFiltersFromPairs(const std::string& filter) {
  std::vector<std::string> filters;
  if (filter.empty()) return filters;
  const std::vector<std::string> parts = SplitAtBars(filter);
  for (std::size_t k = 0; k < parts.size(); k += 2) {
    // A last description without a pattern gets "*".
    std::string patterns = k + 1 < parts.size() ? parts[k + 1] : "*";
    for (char& c : patterns)
      if (c == ';') c = ' ';
    const std::string suffix = "(" + patterns + ")";
    // "Images|*.bmp;*.png" gives "Images (*.bmp *.png)".
    filters.push_back(EndsWith(parts[k], suffix) ? parts[k] : parts[k] + " " + suffix);
  }
  return filters;
}

std::string ExtensionOfPattern(const std::string& pattern) {
  const auto dot = pattern.rfind('.');
  if (dot == std::string::npos) return {};
  const std::string extension = pattern.substr(dot + 1);
  // "*.*" leaves "*" behind the dot, which is a wildcard and no extension.
  return extension.find_first_of("*?; ") == std::string::npos ? extension : std::string{};
}

}  // namespace quorbel
