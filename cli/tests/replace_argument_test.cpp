// The argument of edit --replace: choices only behind a ":" that a list of them follows, so
// that a Windows path keeps its drive letter and a name its "=".
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "cli/replace_argument.h"

namespace quorbel::cli {
namespace {

TEST(ReplaceArgument, TakesChoicesOnlyFromAListBehindTheLastColon) {
  const TImageChoice command{.Format = "dxt1", .Mipmaps = TMipmaps::Full, .Best = true};
  const struct {
    const char* Argument;
    const char* Name;
    const char* Image;
    std::optional<std::string> Format;
    std::optional<TMipmaps> Mipmaps;
  } cases[] = {
      {"wall=wall.png", "wall", "wall.png", "dxt1", TMipmaps::Full},
      {"wall=wall.png:dxt5,mipmaps=none", "wall", "wall.png", "dxt5", TMipmaps::None},
      {"wall=wall.png:FORMAT=565", "wall", "wall.png", "565", TMipmaps::Full},
      {"wall=wall.png:mipmaps=None", "wall", "wall.png", "dxt1", TMipmaps::None},
      {"wall=C:\\art\\wall.png", "wall", "C:\\art\\wall.png", "dxt1", TMipmaps::Full},
      {"wall=C:\\art\\wall.png:a8l8", "wall", "C:\\art\\wall.png", "a8l8", TMipmaps::Full},
      {"a=b=c.png:dxt3", "a=b", "c.png", "dxt3", TMipmaps::Full},
      {"wall=wall.png:dxt9", "wall", "wall.png:dxt9", "dxt1", TMipmaps::Full},
      {"wall=wall.png:dxt5,", "wall", "wall.png:dxt5,", "dxt1", TMipmaps::Full},
      {"wall=wall.png:", "wall", "wall.png:", "dxt1", TMipmaps::Full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Argument);
    const TReplaceArgument parsed = ParseReplaceArgument(c.Argument, command);
    EXPECT_EQ(parsed.Name, c.Name);
    EXPECT_EQ(parsed.Image, c.Image);
    EXPECT_EQ(parsed.Choice.Format, c.Format);
    EXPECT_EQ(parsed.Choice.Mipmaps, c.Mipmaps);
    EXPECT_TRUE(parsed.Choice.Best);  // what the argument does not choose stays the command's
  }
  for (const char* wrong : {"wall.png", "=wall.png", "wall=", "wall=:dxt5"})
    EXPECT_THROW(ParseReplaceArgument(wrong, command), CLI::ValidationError) << wrong;
}

}  // namespace
}  // namespace quorbel::cli
