/*
 * Rewrites the text of mimeapps.list in memory; loading and saving it are left to the caller. The
 * text is cut into lines, one pass replaces matching entries under the default group and notes
 * where a new one could go, and the lines are joined again. Comparisons use trimmed copies, so
 * untouched lines keep their own blanks.
 */
#include "mime_apps_list.h"

#include <optional>
#include <vector>

namespace quorbel {

namespace {
constexpr const char* DefaultGroup = "[Default Applications]";

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A final line break adds no empty line: "a\n" gives one line, "a\n\n" gives two.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsGroupHeader(const std::string& line) { return Trimmed(line).starts_with('['); }

// The whole trimmed text before the first '=' must equal key, so a longer type that merely begins
// the same does not match.
bool HasKey(const std::string& line, const std::string& key) {
  const auto equals = line.find('=');
  return equals != std::string::npos && !Trimmed(line).starts_with('#') &&
         Trimmed(line.substr(0, equals)) == key;
}
}  // namespace

std::string SetDefaultApplication(const std::string& text, const std::string& mimeType,
                                  const std::string& desktopId) {
  const std::string entry = mimeType + "=" + desktopId + ";";
  std::vector<std::string> lines = SplitLines(text);
  bool inGroup = false;
  int groupsSeen = 0;
  bool replaced = false;
  std::optional<std::size_t> insertAt;  // behind the last non-blank line of the first group
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsGroupHeader(lines[i])) {
      inGroup = Trimmed(lines[i]) == DefaultGroup;
      groupsSeen += inGroup;
    }
    if (!inGroup) continue;
    // Every duplicate gets the new value, so readers that take the first and readers
    // that take the last agree.
    if (HasKey(lines[i], mimeType)) {
      lines[i] = entry;
      replaced = true;
    }
    // The header itself counts as non-blank, so an empty group takes the entry right behind its
    // header.
    if (groupsSeen == 1 && !Trimmed(lines[i]).empty()) insertAt = i + 1;
  }
  if (!replaced && insertAt) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
  } else if (!replaced) {
    // A blank line sets the new group apart, unless the text is empty or already ends in one.
    if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
    lines.emplace_back(DefaultGroup);
    lines.push_back(entry);
  }
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

}  // namespace quorbel
