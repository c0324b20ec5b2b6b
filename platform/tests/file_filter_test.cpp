/*
 * Checks how description|pattern strings turn into a list of name filters, and how the bare
 * extension is read from a pattern.
 */
#include <gtest/gtest.h>

#include "platform/file_filter.h"

namespace quorbel {
namespace {

using TFilters = std::vector<std::string>;

TEST(NameFilters, ConvertsDescriptionPatternPairs) {
  EXPECT_EQ(NameFiltersFromPairs("GTA VC Texture Dictionaries|*.txd"),
            TFilters{"GTA VC Texture Dictionaries (*.txd)"});
  // Descriptions that already name their pattern are not given it twice.
  EXPECT_EQ(NameFiltersFromPairs("24bit Windows Bitmap (*.bmp)|*.bmp|Compressed JPEG (*.jpg)|*.jpg|"
                                 "32bit Targa Bitmap (*.tga)|*.tga"),
            (TFilters{"24bit Windows Bitmap (*.bmp)", "Compressed JPEG (*.jpg)", "32bit Targa Bitmap (*.tga)"}));
  // The semicolon between two patterns becomes a space.
  EXPECT_EQ(NameFiltersFromPairs("Images|*.bmp;*.jpg"), TFilters{"Images (*.bmp *.jpg)"});
  // A description with no pattern after it gets *, whereas an empty string gives no filter.
  EXPECT_EQ(NameFiltersFromPairs("Everything"), TFilters{"Everything (*)"});
  EXPECT_TRUE(NameFiltersFromPairs("").empty());
}

TEST(NameFilters, ExtensionOfPattern) {
  EXPECT_EQ(ExtensionOfPattern("*.bmp"), "bmp");
  EXPECT_EQ(ExtensionOfPattern("*.txd"), "txd");
  // A wildcard extension counts as none, as does a pattern without a dot.
  EXPECT_EQ(ExtensionOfPattern("*.*"), "");
  EXPECT_EQ(ExtensionOfPattern("*"), "");
}

}  // namespace
}  // namespace quorbel
