// The archive chooser's filter: a part of the name, ASCII and Latin-1 letters in either case.
#include <gtest/gtest.h>

#include "viewer_core/name_filter.h"

namespace quorbel {
namespace {

TEST(NameFilter, MatchesAPartOfTheNameInEitherCaseOfLatin1Letters) {
  struct TCase {
    const char* Name;
    const char* Typed;
    bool Matches;
  };
  const TCase cases[] = {
      {"Walls.TXD", "", true},
      {"Walls.TXD", "walls", true},
      {"Walls.TXD", "LS.t", true},
      {"Walls.TXD", "txd ", false},
      {"cars.txd", "cars.txd.", false},
      {"gr\xC3\xBCn.txd", "gr\xC3\xBC", true},
      {"gr\xC3\xBCn.txd", "GR\xC3\x9C", true},  // U+00FC and U+00DC
      {"\xC3\x80" "gua.txd", "\xC3\xA0" "GUA", true},  // U+00C0, the first capital, and U+00E0
      {"\xC3\x9E" "orn.txd", "\xC3\xBE", true},     // U+00DE, the last, and U+00FE
      {"\xC3\x97" "2.txd", "\xC3\xB7", false},      // U+00D7 times and U+00F7 division are no pair
      {"stra\xC3\x9F" "e.txd", "STRASSE", false},  // sharp s has no capital to fold
      {"\xC3\x9F.txd", "\xC3\xBF", false},          // nor has U+00FF one in Latin-1
  };
  for (const TCase& c : cases) EXPECT_EQ(MatchesFilter(c.Name, c.Typed), c.Matches) << c.Name << " / " << c.Typed;
}

TEST(NameFilter, FilteredIndexesKeepTheOrderOfTheNames) {
  const std::vector<std::string> names{"cars.txd", "Walls.TXD", "carpet.txd", "scars.txd"};
  EXPECT_EQ(FilteredIndexes(names, "CAR"), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(FilteredIndexes(names, ""), (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(FilteredIndexes(names, "dff").empty());
}

}  // namespace
}  // namespace quorbel
