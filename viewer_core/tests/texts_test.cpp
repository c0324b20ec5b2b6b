// The Qt-free texts of the window: list colour pieces, detail labels, About; and the
// width of the list's column.
#include <gtest/gtest.h>

#include <string>

#include "viewer_core/about_text.h"
#include "viewer_core/detail_texts.h"
#include "viewer_core/list_column.h"
#include "viewer_core/list_pieces.h"

namespace quorbel {
namespace {

struct TPiecesCase {
  const char* Line;
  const char* Pieces[4];
};

std::string PieceText(std::string_view line, const TLinePiece& piece) {
  return std::string(line.substr(piece.Start, piece.Length));
}

class ListPiecesTest : public ::testing::TestWithParam<TPiecesCase> {};

TEST_P(ListPiecesTest, CutsAtFirstBlankBracketAndBar) {
  const TPiecesCase& c = GetParam();
  const auto pieces = CutListLine(c.Line);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(PieceText(c.Line, pieces[k]), c.Pieces[k]) << "piece " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Lines, ListPiecesTest, ::testing::Values(
  TPiecesCase{"01. grass / grassm  [5]  |  128 x 128 (16bit)",
              {"01. ", "grass / grassm  ", "[5]  ", "|  128 x 128 (16bit)"}},
  TPiecesCase{"100. a  [1]  |  4 x 4 (16bit)", {"100. ", "a  ", "[1]  ", "|  4 x 4 (16bit)"}},
  // A "[" in the name moves the red piece forward to it.
  TPiecesCase{"02. x[y  [2]  |  8 x 8 (16bit)", {"02. ", "x", "[y  [2]  ", "|  8 x 8 (16bit)"}},
  // A "|" before the first "[": the red piece is empty and the grey one starts at the
  // "|", so the text between is drawn twice.
  TPiecesCase{"03. a|b  [2]  |  8 x 8 (16bit)", {"03. ", "a|b  ", "", "|b  [2]  |  8 x 8 (16bit)"}},
  // No "[" at all: the red piece runs from the start up to and including the bar.
  TPiecesCase{"04. ab |c", {"04. ", "", "04. ab |", "|c"}},
  // No bar: the grey piece is the whole line.
  TPiecesCase{"05. ab [1]", {"05. ", "ab ", "", "05. ab [1]"}},
  // No blank: the first piece is empty, the second runs from the start.
  TPiecesCase{"ab[c]|d", {"", "ab", "[c]", "|d"}},
  TPiecesCase{"", {"", "", "", ""}}));

TEST(ListPieces, SubstringRuleTable) {
  struct TCase {
    std::size_t Length;
    std::int64_t Start, Count;
    TLinePiece Expected;
  };
  const TCase cases[] = {
      {10, 1, 3, {0, 3}},   {10, 0, 3, {0, 3}},  {10, -5, 2, {0, 2}},  // start below 1 counts as 1
      {10, 11, 1, {0, 0}},  {10, 3, -1, {0, 0}}, {10, 3, 0, {0, 0}},   // beyond the end, negative count
      {10, 8, 100, {7, 3}}, {0, 1, 1, {0, 0}},                         // stops at the end
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SubstringOf(c.Length, c.Start, c.Count), c.Expected) << c.Start << " " << c.Count;
}

TTXDImage Entry(std::uint16_t width, std::uint16_t height, bool hasAlpha, std::uint8_t mipCount, std::uint8_t depth,
                std::uint8_t compression) {
  TTXDImage entry;
  entry.Width = width;
  entry.Height = height;
  entry.HasAlpha = hasAlpha;
  entry.MipCount = mipCount;
  entry.Depth = depth;
  entry.Compression = compression;
  return entry;
}

TEST(DetailTexts, DimensionsAndFormat) {
  struct TCase {
    TTXDImage Entry;
    const char* Dimensions;
    const char* Format;
  };
  const TCase cases[] = {
      {Entry(128, 64, true, 8, 16, 3), "128 x 64 Pixel; Alpha; 8 Mipmaps", "16bit; DXT1 Compressed"},
      {Entry(256, 256, false, 1, 16, 1), "256 x 256 Pixel", "16bit; DXT1 Compressed"},
      {Entry(4, 4, false, 0, 32, 0), "4 x 4 Pixel", "32bit; Uncompressed"},
      {Entry(64, 32, true, 2, 8, 2), "64 x 32 Pixel; Alpha; 2 Mipmaps", "8bit; Unknown"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DimensionsText(c.Entry), c.Dimensions);
    EXPECT_EQ(FormatText(c.Entry), c.Format);
  }
}

TEST(DetailTexts, OneChooserLinePerLevel) {
  TTXDImage entry = Entry(256, 256, false, 3, 16, 1);
  entry.Mipmaps = {{0, 0, 256, 256}, {0, 0, 128, 128}, {0, 0, 64, 64}};
  EXPECT_EQ(MipMapLines(entry), (std::vector<std::string>{"0 - 256 x 256", "1 - 128 x 128", "2 - 64 x 64"}));
  entry.MipCount = 0;
  entry.Mipmaps.clear();
  EXPECT_TRUE(MipMapLines(entry).empty());
}

TEST(ListColumn, WidensToTheLongestLineUpToAThirdOfTheWindow) {
  struct TCase {
    int Least, Longest, Window, Width;
  };
  const TCase cases[] = {
      {258, 200, 1200, 258},   // short lines: the detail panel's width
      {258, 330, 1200, 330},   // the longest line whole
      {258, 500, 1200, 400},   // a third of the window; the list scrolls sideways
      {258, 500, 600, 258},    // never narrower than the detail panel
      {258, 400, 1200, 400},   // exactly a third
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ListColumnWidth(c.Least, c.Longest, c.Window), c.Width) << c.Longest << " in " << c.Window;
}

TEST(AboutText, FourteenLinesWithEmptyLinesAtFourEightTwelve) {
  const std::string text = AboutText();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Quorbel");
  EXPECT_EQ(lines[1], "Version 1.2");
  EXPECT_EQ(lines[2], "12. 05. 2003");
  for (int empty : {3, 7, 11}) EXPECT_EQ(lines[empty], "") << empty + 1;
  for (int filled : {4, 5, 6}) EXPECT_FALSE(lines[filled].empty());
  EXPECT_EQ(lines[8], "This viewer only works for");
  EXPECT_EQ(lines[9], "GTA VC (PC) TXD archives with");
  EXPECT_EQ(lines[10], "compressed textures!");
  EXPECT_EQ(lines[12], "JPEG images are compressed using");
  EXPECT_EQ(lines[13], "maximum quality.");
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // no bare line feeds
}

}  // namespace
}  // namespace quorbel
