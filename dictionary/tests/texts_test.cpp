// Names, list lines and the failure report, as the list's drawing and the user see them.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/catalogue.h"
#include "dictionary/latin1.h"

namespace quorbel {
namespace {

struct TNameCase {
  const char* Label;
  std::string Bytes;  // the 32-byte field, zero-padded by the test
  std::string Expected;
};

class NameRule : public testing::TestWithParam<TNameCase> {};

TEST_P(NameRule, CutsAtFirstZeroAndTrimsBlanksAndControls) {
  // A copy, since the parameter is const. Padding to 32 with zeros gives the fixed field; a name
  // that fills it has no terminator, so the length passed must bound the search.
  std::string field = GetParam().Bytes;
  field.resize(32, '\0');
  EXPECT_EQ(NameFromBytes(reinterpret_cast<const std::uint8_t*>(field.data()), field.size()), GetParam().Expected);
}

// The explicit length 7 keeps the bytes behind the embedded zero, which a plain literal would
// lose. "\x01" is a literal of its own because the hex escape would otherwise swallow the
// following "a". The high bytes would count as blanks if they were compared as signed characters.
// The labels become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRule,
    testing::Values(TNameCase{"PrintableBytesAfterZeroIgnored", std::string("abc\0xyz", 7), "abc"},
                    TNameCase{"BlanksAroundTrimmed", "  abc" + std::string(27, ' '), "abc"},
                    TNameCase{"AllThirtyTwoPrintable", "abcdefghijklmnopqrstuvwxyz012345", "abcdefghijklmnopqrstuvwxyz012345"},
                    TNameCase{"ControlsTrimmedInnerBlankKept", "\t\x01" "a b\x1f ", "a b"},
                    TNameCase{"OnlyBlanks", std::string(32, ' '), ""},
                    TNameCase{"Empty", "", ""},
                    TNameCase{"HighBytesAreNotBlanks", "\xA0\xE9t\xE9\xFF", "\xA0\xE9t\xE9\xFF"}),
    [](const auto& info) { return std::string(info.param.Label); });

struct TLineCase {
  std::uint32_t Index;
  const char* Name;
  const char* AlphaName;
  bool HasAlpha;
  const char* Expected;
};

class ListLine : public testing::TestWithParam<TLineCase> {};

// Everything but the index and the name fields is fixed, so a failing case points at the number or
// at the name part.
TEST_P(ListLine, FollowsTheFixedForm) {
  const TLineCase& c = GetParam();
  TTXDImage entry;
  entry.Name = c.Name;
  entry.AlphaName = c.AlphaName;
  entry.HasAlpha = c.HasAlpha;
  entry.MipCount = 5;
  entry.Width = 128;
  entry.Height = 64;
  entry.Depth = 16;
  EXPECT_EQ(MakeListText(c.Index, entry), c.Expected);
}

// Index counts from zero and the text from one: 8 gives "09" and 9 gives "10", where the padding
// ends. An empty name still leaves the blank after the dot, hence three blanks in "100.   [5]".
// The last case shows the position is not printed as a signed number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListLine,
    testing::Values(TLineCase{0, "grass", "grassm", true, "01. grass / grassm  [5]  |  128 x 64 (16bit)"},
                    TLineCase{0, "grass", "grassm", false, "01. grass / (grassm)  [5]  |  128 x 64 (16bit)"},
                    TLineCase{8, "grass", "", true, "09. grass / (no name)  [5]  |  128 x 64 (16bit)"},
                    TLineCase{9, "grass", "", false, "10. grass  [5]  |  128 x 64 (16bit)"},
                    TLineCase{99, "", "", false, "100.   [5]  |  128 x 64 (16bit)"},
                    TLineCase{4294967294u, "a", "", false, "4294967295. a  [5]  |  128 x 64 (16bit)"}));

// AlphaName and HasAlpha keep their defaults, which must read as no alpha for this text to match.
TEST(ListLine, ShowsFullRangeOfHeaderNumbers) {
  TTXDImage entry;
  entry.Name = "n";
  entry.MipCount = 255;
  entry.Width = 65535;
  entry.Height = 0;
  entry.Depth = 255;
  EXPECT_EQ(MakeListText(0, entry), "01. n  [255]  |  65535 x 0 (255bit)");
}

TEST(NamePart, MatchesTheListLine) {
  EXPECT_EQ(NamePart("grass", "grassm", true), "grass / grassm");
  EXPECT_EQ(NamePart("grass", "grassm", false), "grass / (grassm)");
  EXPECT_EQ(NamePart("grass", "", true), "grass / (no name)");
  EXPECT_EQ(NamePart("grass", "", false), "grass");
  // 300 characters are cut to 255 without any mark.
  EXPECT_EQ(NamePart(std::string(300, 'x'), "", false), std::string(255, 'x'));
}

TEST(FailureText, UsesCarriageReturnLineFeedAndNoTrailingBreak) {
  // The index counts from zero, so 2 reads as "Texture 3". The name part arrives ready-made, and
  // the target lies just one past the file size. Comparing the whole text also catches a break at
  // the end.
  EXPECT_EQ(FailureText(2, 7, "grass / (grassm)", 4096, 4095),
            "Texture 3 of 7\r\ngrass / (grassm)\r\n\r\n-<[  ERROR!  ]>-\r\n\r\n"
            "Can't jump to position 4096,\r\nfile size is just 4095!");
}

TEST(FileNamePart, TakesTextAfterLastSeparator) {
  EXPECT_EQ(FileNamePart("/home/u/models/gta3.txd"), "gta3.txd");
  EXPECT_EQ(FileNamePart("gta3.txd"), "gta3.txd");
  // A path that ends in a separator has an empty name part, not the folder's name.
  EXPECT_EQ(FileNamePart("dir/"), "");
}

// A typed name becomes the Latin-1 a record stores, and back; anything beyond U+00FF, or
// text that is not UTF-8, has no Latin-1 form.
TEST(Latin1, UserTextToStoredNameAndBack) {
  // C3 A9 decodes as 3 << 6 | 0x29 = 0xE9, the single byte expected back. C1 BF would give 0x7F in
  // the same way, but UTF-8 allows only the shortest form, so it counts as invalid.
  const struct {
    std::string Utf8;
    std::optional<std::string> Latin1;
  } cases[] = {
      {"plain_123", "plain_123"},
      {"caf\xC3\xA9 \xC2\xA0\xC3\xBF", std::string("caf\xE9 \xA0\xFF")},
      {"\xE2\x82\xAC", std::nullopt},      // the euro sign, U+20AC
      {"\xC3", std::nullopt},                // cut short
      {"\xC3\x28", std::nullopt},           // no continuation byte
      {"\xC1\xBF", std::nullopt},           // an overlong form of U+007F
      {"\xE9", std::nullopt},                // Latin-1 itself is not UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Utf8);
    EXPECT_EQ(Utf8ToLatin1(c.Utf8), c.Latin1);
    // Only a text that has a Latin-1 form can make the way back, and it must return to the very
    // same UTF-8 bytes.
    if (c.Latin1) {
      EXPECT_EQ(Latin1ToUtf8(*c.Latin1), c.Utf8);
    }
  }
}

}  // namespace
}  // namespace quorbel
