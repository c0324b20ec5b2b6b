/*
 * Checks SetDefaultApplication as text in, text out, without touching a file. Each row of the
 * table holds a whole list before and after the edit, and the exact comparison reveals a lost
 * comment, blank line or foreign entry as well as a wrong default. A separate test feeds a result
 * back in. The type and desktop id are literals here, so they do not follow a change in
 * file_type.h.
 */
#include <gtest/gtest.h>

#include "shell/mime_apps_list.h"

namespace quorbel {
namespace {

struct TListCase {
  const char* Name;
  std::string Before;
  // The complete text expected, ending in a line break even where Before has none.
  std::string After;
};
void PrintTo(const TListCase& row, std::ostream* out) { *out << row.Name; }

class MimeAppsListTest : public testing::TestWithParam<TListCase> {};

TEST_P(MimeAppsListTest, SetsOurDefaultAndKeepsTheRest) {
  EXPECT_EQ(SetDefaultApplication(GetParam().Before, "application/x-gta-txd", "quorbel.desktop"), GetParam().After);
}

// In EmptyGroupFirstOfTwo the first header sets insertAt to 1, the blank line leaves it there, and
// the second header raises groupsSeen to 2, so text/plain no longer moves it and the entry lands
// at index 1. In BlanksAroundKeyAndDuplicates both lines are replaced whole, which also drops the
// blanks around the key. Row names become part of the test names, so they must be unique and valid
// within an identifier.
INSTANTIATE_TEST_SUITE_P(
    Lists, MimeAppsListTest,
    testing::Values(
        TListCase{"NoFile", "", "[Default Applications]\napplication/x-gta-txd=quorbel.desktop;\n"},
        TListCase{"OtherGroupOnly",
                  "[Added Associations]\nimage/png=gimp.desktop;\n",
                  "[Added Associations]\nimage/png=gimp.desktop;\n\n"
                  "[Default Applications]\napplication/x-gta-txd=quorbel.desktop;\n"},
        TListCase{"NoFinalLineBreak",
                  "[Added Associations]\nimage/png=gimp.desktop;",
                  "[Added Associations]\nimage/png=gimp.desktop;\n\n"
                  "[Default Applications]\napplication/x-gta-txd=quorbel.desktop;\n"},
        // Added behind the group's last entry, not behind the blank line that ends it.
        TListCase{"GroupWithOtherTypes",
                  "# mine\n[Default Applications]\ntext/plain=vim.desktop;\nimage/png=eog.desktop;\n\n"
                  "[Removed Associations]\napplication/x-gta-txd=old.desktop;\n",
                  "# mine\n[Default Applications]\ntext/plain=vim.desktop;\nimage/png=eog.desktop;\n"
                  "application/x-gta-txd=quorbel.desktop;\n\n"
                  "[Removed Associations]\napplication/x-gta-txd=old.desktop;\n"},
        TListCase{"ReplacedWhereItStands",
                  "[Default Applications]\napplication/x-gta-txd=txdtool.desktop;gimp.desktop;\ntext/plain=vim.desktop;\n",
                  "[Default Applications]\napplication/x-gta-txd=quorbel.desktop;\ntext/plain=vim.desktop;\n"},
        TListCase{"BlanksAroundKeyAndDuplicates",
                  "[Default Applications]\n application/x-gta-txd = a.desktop\napplication/x-gta-txd=b.desktop;\n",
                  "[Default Applications]\napplication/x-gta-txd=quorbel.desktop;\napplication/x-gta-txd=quorbel.desktop;\n"},
        // Keys that only begin like ours, commented-out entries and other groups are not ours.
        TListCase{"LookAlikesUntouched",
                  "[Default Applications]\n#application/x-gta-txd=x.desktop;\napplication/x-gta-txd2=y.desktop;\n"
                  "[Added Associations]\napplication/x-gta-txd=z.desktop;\n",
                  "[Default Applications]\n#application/x-gta-txd=x.desktop;\napplication/x-gta-txd2=y.desktop;\n"
                  "application/x-gta-txd=quorbel.desktop;\n"
                  "[Added Associations]\napplication/x-gta-txd=z.desktop;\n"},
        TListCase{"EmptyGroupFirstOfTwo",
                  "[Default Applications]\n\n[Default Applications]\ntext/plain=vim.desktop;\n",
                  "[Default Applications]\napplication/x-gta-txd=quorbel.desktop;\n\n"
                  "[Default Applications]\ntext/plain=vim.desktop;\n"}),
    [](const testing::TestParamInfo<TListCase>& info) { return info.param.Name; });

// The two calls take different branches: the first finds no entry and inserts one behind
// text/plain, the second finds that entry by its key and replaces it with the same text.
TEST(MimeAppsList, SecondRunChangesNothing) {
  const std::string once = SetDefaultApplication("[Default Applications]\ntext/plain=vim.desktop;\n",
                                                 "application/x-gta-txd", "quorbel.desktop");
  EXPECT_EQ(SetDefaultApplication(once, "application/x-gta-txd", "quorbel.desktop"), once);
}

}  // namespace
}  // namespace quorbel
