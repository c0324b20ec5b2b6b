// The progress line of a many-dictionary extract.
#include <gtest/gtest.h>

#include "cli/progress_bar.h"

namespace quorbel::cli {
namespace {

TEST(ProgressLine, ShowsCountsRateAndTimeLeftWithinTheWidth) {
  struct TCase {
    TProgress Progress;
    std::size_t Width;
    const char* Line;
  };
  const TCase cases[] = {
      {{0, 800, 0, 0.2}, 100,
       "[                              ]    0/800 dictionaries  0 textures     0.0/s  --:-- left"},
      {{400, 800, 1400, 2.0}, 100,
       "[###############               ]  400/800 dictionaries  1400 textures   200.0/s   0:02 left"},
      {{800, 800, 2800, 4.0}, 100,
       "[##############################]  800/800 dictionaries  2800 textures   200.0/s   0:00 left"},
      {{1, 7201, 3, 1.0}, 100,
       "[                              ]     1/7201 dictionaries  3 textures     1.0/s  2:00:00 left"},
      // The counts keep their width; the bar shrinks, then gives way, and the counts are cut last.
      {{400, 800, 1400, 2.0}, 72, "[#####      ]  400/800 dictionaries  1400 textures   200.0/s   0:02 left"},
      {{400, 800, 1400, 2.0}, 60, "400/800 dictionaries  1400 textures   200.0/s   0:02 left"},
      {{400, 800, 1400, 2.0}, 19, "400/800 dictionarie"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ProgressLine(c.Progress, c.Width), c.Line);
    EXPECT_LE(ProgressLine(c.Progress, c.Width).size(), c.Width);
  }
}

}  // namespace
}  // namespace quorbel::cli
