#pragma once
// The archive chooser's type-to-filter rule, shared by both windows.
#include <cstddef>
#include <string>
#include <vector>

namespace quorbel {

// Whether name (UTF-8) holds typed, ignoring the case of the letters an archive's Latin-1
// names can hold: ASCII A-Z and the Latin-1 capitals from U+00C0 to U+00DE (but the
// multiplication sign U+00D7). An empty typed text matches every name.
bool MatchesFilter(const std::string& name, const std::string& typed);

// The places in names of the names that match typed, in order.
std::vector<std::size_t> FilteredIndexes(const std::vector<std::string>& names, const std::string& typed);

}  // namespace quorbel
