#include <gtest/gtest.h>

#include "export/file_names.h"
#include "export/run_names.h"

namespace quorbel {
namespace {

struct TNameCase {
  const char* Name;
  const char* Expected;
};

TEST(ExportFileName, KeepsNamesButNeverLeavesTheFolder) {
  const TNameCase cases[] = {
      {"grass", "/out/grass.bmp"},
      {"", "/out/.bmp"},                      // an empty name is not refused
      {"a b.c", "/out/a b.c.bmp"},            // nothing but separators is replaced
      {"../../x", "/out/.._.._x.bmp"},
      {"/etc/passwd", "/out/_etc_passwd.bmp"},
      {"caf\xE9", "/out/caf\xC3\xA9.bmp"},    // Latin-1 e-acute becomes its UTF-8 form
      {"\xFF\x80", "/out/\xC3\xBF\xC2\x80.bmp"},
#ifndef _WIN32
      {"a\\b:c", "/out/a\\b:c.bmp"},          // not separators on this platform
#endif
  };
  for (const TNameCase& c : cases) EXPECT_EQ(ExportFileName("/out/", c.Name, ".bmp"), c.Expected) << c.Name;
}

// What Windows file systems take for one name; the run compares names this way there.
TEST(FoldCase, LowersAsciiAndLatin1CapitalsOnly) {
  const TNameCase cases[] = {
      {"GRASS.BMP", "grass.bmp"},
      {"Caf\xC3\x89", "caf\xC3\xA9"},        // E-acute to e-acute
      {"\xC3\x80\xC3\x9E", "\xC3\xA0\xC3\xBE"},  // the first and last capitals
      {"\xC3\x97\xC3\x9F\xC3\xBF", "\xC3\x97\xC3\x9F\xC3\xBF"},  // times sign, sharp s, y-diaeresis
      {"\xC2\x80 x_2", "\xC2\x80 x_2"},
  };
  for (const TNameCase& c : cases) EXPECT_EQ(FoldCase(c.Name), c.Expected) << c.Name;
}

}  // namespace
}  // namespace quorbel
