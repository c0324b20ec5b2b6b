// The archive chooser's filter: a part of the name, ASCII letters in either case.
#include <gtest/gtest.h>

#include "viewer_core/name_filter.h"

namespace quorbel {
namespace {

TEST(NameFilter, MatchesAPartOfTheNameInEitherCaseOfAsciiLetters) {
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
      {"gr\xC3\xBCn.txd", "GR\xC3\x9C", false},  // U+00FC and U+00DC: beyond ASCII, cases differ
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
