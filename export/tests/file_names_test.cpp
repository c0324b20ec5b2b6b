#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
      {"a b.c", "/out/a b.c.bmp"},            // nothing but what the file system refuses is replaced
      {"grass.", "/out/grass..bmp"},          // the extension follows, so the dot is not trailing
      {"../../x", "/out/.._.._x.bmp"},
      {"/etc/passwd", "/out/_etc_passwd.bmp"},
      {"caf\xE9", "/out/caf\xC3\xA9.bmp"},    // Latin-1 e-acute becomes its UTF-8 form
      {"\xFF\x80", "/out/\xC3\xBF\xC2\x80.bmp"},
#ifdef _WIN32
      {"a\\b:c", "/out/a_b_c.bmp"},
      {"<>:\"|?*", "/out/_______.bmp"},
      {"tab\there\x1F", "/out/tab_here_.bmp"},
      {"CON", "/out/CON_.bmp"},               // device names, whatever the extension and case
      {"con.x", "/out/con_.x.bmp"},
      {"Lpt9", "/out/Lpt9_.bmp"},
      {"NUL .a", "/out/NUL_ .a.bmp"},
      {"COM\xB9", "/out/COM\xC2\xB9_.bmp"},   // superscript one counts as a digit
      {"conout$", "/out/conout$_.bmp"},
      {"CONSOLE", "/out/CONSOLE.bmp"},        // not device names
      {"COM0", "/out/COM0.bmp"},
      {"LPT10.x", "/out/LPT10.x.bmp"},
#else
      {"a\\b:c", "/out/a\\b:c.bmp"},          // today's rule: only "/" is refused here
      {"<>\"|?*", "/out/<>\"|?*.bmp"},
      {"tab\there", "/out/tab\there.bmp"},
      {"CON", "/out/CON.bmp"},
#endif
  };
  for (const TNameCase& c : cases) EXPECT_EQ(ExportFileName("/out/", c.Name, ".bmp"), c.Expected) << c.Name;
}

TEST(ExportFileName, TrailingDotsAndBlanksMatterOnlyAtTheEnd) {
#ifdef _WIN32
  EXPECT_EQ(ExportFileName("/out/", "grass. ", ""), "/out/grass__");  // Windows would drop them
  EXPECT_EQ(ExportFileName("/out/", "..", ""), "/out/__");
#else
  EXPECT_EQ(ExportFileName("/out/", "grass. ", ""), "/out/grass. ");
#endif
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

// The names of a run, against the rule itself: the first of NAME, NAME_2, NAME_3... that
// the run has not written and that is not besides. Names that take a numbered name first,
// and many of one name, show whether a number is ever skipped or given twice.
TEST(RunNames, FirstFreeNameWhateverCameBefore) {
  struct TRequest {
    const char* Name;
    const char* Besides;  // a name of this sequence whose path is besides, or ""
    bool Written;         // the chosen path is added, as a written file is
  };
  std::vector<TRequest> requests = {{"a", "", true},   {"a_3", "", true}, {"a", "", true},   {"a", "", false},
                                    {"a", "a", true},  {"a", "", true},   {"b", "b", true},  {"b", "b_2", true},
                                    {"A", "", true},   {"a_2", "", true}, {"a", "", true},   {"a_5_2", "", true}};
  for (int k = 0; k < 200; ++k) requests.push_back({k % 3 == 0 ? "c_7" : "c", k % 5 == 0 ? "c" : "", k % 7 != 0});
  const auto key = [](const std::string& path) {
#ifdef _WIN32
    return FoldCase(path);
#else
    return path;
#endif
  };
  TRunNames names;
  std::set<std::string> written;
  for (const TRequest& r : requests) {
    const std::string besides = *r.Besides ? ExportFileName("out/", r.Besides, ".bmp") : std::string();
    std::string expected = ExportFileName("out/", r.Name, ".bmp");
    for (int n = 2; written.contains(key(expected)) || (!besides.empty() && key(expected) == key(besides)); ++n)
      expected = ExportFileName("out/", std::string(r.Name) + "_" + std::to_string(n), ".bmp");
    const std::string chosen = names.Choose("out/", r.Name, ".bmp", besides);
    ASSERT_EQ(chosen, expected) << r.Name << " besides \"" << r.Besides << "\", request " << &r - requests.data();
    if (!r.Written) continue;
    names.Add(chosen);
    written.insert(key(chosen));
  }
  EXPECT_EQ(names.Written().size(), written.size());
}

}  // namespace
}  // namespace quorbel
