#pragma once
// The program states file dialog filters as "Description|*.ext|Description2|*.ext2";
// Qt wants one "Description (*.ext)" entry per type.
#include <string>
#include <vector>

namespace quorbel {

// One Qt name filter per description/pattern pair. A description that already ends in its
// pattern in parentheses is kept as it is; others get " (pattern)" appended. Several
// patterns separated by ";" become blank-separated, as Qt expects.
std::vector<std::string> NameFiltersFromPairs(const std::string& filter);

// The extension of a pattern such as "*.bmp" ("bmp"), empty for "*" or "*.*".
std::string ExtensionOfPattern(const std::string& pattern);

}  // namespace quorbel
