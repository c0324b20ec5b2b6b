// The states Undo goes back to: newest first, bounded by steps and by bytes, the newest
// always kept.
#include <gtest/gtest.h>

#include "viewer_core/edit_history.h"

namespace quorbel {
namespace {

// A state told apart by its row.
TEditState StateAt(std::size_t row) { return {TTextureDictionary{}, row > 0, row}; }

std::vector<std::size_t> RowsNewestFirst(TEditHistory& history) {
  std::vector<std::size_t> rows;
  while (const std::optional<TEditState> state = history.TakeNewest()) rows.push_back(state->Row);
  return rows;
}

TEST(EditHistory, GivesTheStatesBackNewestFirstWithinItsBounds) {
  struct TCase {
    const char* Label;
    std::size_t MaxSteps;
    std::size_t MaxBytes;
    std::vector<std::size_t> Bytes;  // of the states remembered, rows 1, 2, ...
    std::vector<std::size_t> Left;   // the rows taken back, newest first
  };
  const TCase cases[] = {
      {"within", 4, 100, {10, 10, 10}, {3, 2, 1}},
      {"steps", 2, 100, {10, 10, 10}, {3, 2}},
      {"bytes", 4, 25, {10, 10, 10}, {3, 2}},
      {"one_too_large", 4, 25, {10, 40}, {2}},  // the newest is kept however large
      {"large_then_small", 4, 25, {40, 10, 10}, {3, 2}},
  };
  for (const TCase& c : cases) {
    TEditHistory history(c.MaxSteps, c.MaxBytes);
    for (std::size_t i = 0; i < c.Bytes.size(); ++i) history.Remember(StateAt(i + 1), c.Bytes[i]);
    EXPECT_EQ(history.Steps(), c.Left.size()) << c.Label;
    EXPECT_EQ(RowsNewestFirst(history), c.Left) << c.Label;
    EXPECT_TRUE(history.Empty()) << c.Label;
  }
}

// Taking a state back frees its bytes for the next one.
TEST(EditHistory, ATakenStateNoLongerCountsAgainstTheBytes) {
  TEditHistory history(8, 30);
  history.Remember(StateAt(1), 10);
  history.Remember(StateAt(2), 20);
  ASSERT_EQ(history.TakeNewest()->Row, 2u);
  history.Remember(StateAt(3), 20);
  EXPECT_EQ(RowsNewestFirst(history), (std::vector<std::size_t>{3, 1}));
  EXPECT_FALSE(history.TakeNewest());
}

}  // namespace
}  // namespace quorbel
