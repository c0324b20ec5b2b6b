/*
 * Checks the desktop entry by reading it back as a launcher would, so a quoting mistake shows up
 * as a changed argument. Each path of the table goes through DesktopEntryText, is found again by
 * EntryValue and decoded by ReadExecValue; outside Windows the text also goes to
 * desktop-file-validate. The other tests pin exact spellings, the error for a control character
 * and the match with the installed files.
 */
#include <gtest/gtest.h>

#include "dictionary/errors.h"
#include "shell/desktop_entry.h"
#include "shell/file_type.h"
#include "shell/mime_package.h"
#include "shell/tests/exec_line_reader.h"
#include "shell/tests/process_output.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::EntryValue;
using fixtures::ReadExecValue;
using fixtures::RunProgram;

struct TPathCase {
  const char* Name;
  std::string Path;
};
// gtest finds this through argument-dependent lookup and shows a failing row by its name instead
// of as raw bytes.
void PrintTo(const TPathCase& row, std::ostream* out) { *out << row.Name; }

class ExecLineTest : public testing::TestWithParam<TPathCase> {};

// Every path reads back as the first of exactly two arguments, the opened file the second,
// and the entry stays valid for the desktop's own checker.
TEST_P(ExecLineTest, ProgramPathStaysOneArgument) {
  const std::string& path = GetParam().Path;
  const std::string entry = DesktopEntryText(path);
  const std::string exec = EntryValue(entry, "Exec");
  // EntryValue stops at the first line break, so a break left raw in the value would cut it short
  // and fail here.
  ASSERT_EQ(exec, ExecValue(path));
  const std::vector<std::string> expected = {path, "/data/my dictionaries/gta3.txd"};
  EXPECT_EQ(ReadExecValue(exec, expected[1]), expected) << "Exec=" << exec;

#ifdef _WIN32
  GTEST_SKIP() << "desktop-file-validate, the freedesktop.org checker, does not exist on Windows";
#else
  fixtures::TTempFolder folder;
  // The checker looks at the file name too and expects the .desktop extension.
  const std::string file = folder.File("quorbel.desktop");
  fixtures::SaveFile(file, fixtures::TBytes(entry.begin(), entry.end()));
  // A checker that is not installed leaves ExitCode at -1, so the test fails rather than passing
  // unchecked.
  const auto checked = RunProgram({"desktop-file-validate", file});
  EXPECT_EQ(checked.ExitCode, 0) << checked.Output;
#endif
}

// Backslash passes through both layers of escaping: one in the path stands as four in the Exec
// value, two after the string escapes are undone and one after the quoting is.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecLineTest,
    testing::Values(TPathCase{"Plain", "/usr/bin/quorbel"},
                    TPathCase{"Blanks", "/opt/My Games/Quorbel 1.2/quorbel"},
                    TPathCase{"DoubleQuote", "/opt/the \"best\"/quorbel"},
                    TPathCase{"SingleQuote", "/home/ann/it's/quorbel"},
                    TPathCase{"Backtick", "/opt/`reboot`/quorbel"},
                    TPathCase{"Dollar", "/opt/$HOME/$(id)/quorbel"},
                    TPathCase{"Backslash", "/opt/back\\slash\\/quorbel"},
                    TPathCase{"Percent", "/opt/100%/%f/%%u/quorbel"},
                    TPathCase{"ShellSigns", "/opt/a;b&c|d<e>f*g?h#i(j)k~l/quorbel"},
                    TPathCase{"TabAndLineBreak", "/opt/tab\there/line\nbreak/quorbel"},
                    TPathCase{"NonAscii", "/opt/Vic\xC3\xA9 City/\xE2\x98\x85/quorbel"}),
    [](const testing::TestParamInfo<TPathCase>& info) { return info.param.Name; });

// An empty argument needs its quotes, since nothing would be left of it between the blanks.
TEST(ExecLine, PlainNameNeedsNoQuotes) {
  EXPECT_EQ(ExecValue("quorbel"), "quorbel %f");
  EXPECT_EQ(QuoteExecArgument(""), "\"\"");
}

TEST(ExecLine, ControlCharacterCannotBeWritten) {
  EXPECT_THROW(DesktopEntryText("/opt/bell\x07/quorbel"), EQuorbelError);
}

TEST(DesktopEntry, NamesQuorbelAndListsTheType) {
  const std::string entry = DesktopEntryText("/usr/bin/quorbel");
  EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
  EXPECT_EQ(EntryValue(entry, "Name"), "Quorbel");
  EXPECT_EQ(EntryValue(entry, "Type"), "Application");
  EXPECT_EQ(EntryValue(entry, "MimeType"), std::string(TxdMimeType) + ";");
}

// The installed files are kept in the source tree; they must say what the program writes.
TEST(InstalledFiles, MatchWhatTheProgramWrites) {
  // The installed entry names the bare program, without a folder, so a launcher looks it up on
  // PATH. The comparison is byte for byte: a change to either generated text needs the same change
  // in its installed file.
  const std::string folder = QUORBEL_DESKTOP_DIR;
  const auto entry = fixtures::LoadFile(folder + "/" + DesktopFileName);
  EXPECT_EQ(std::string(entry.begin(), entry.end()), DesktopEntryText("quorbel"));
  const auto package = fixtures::LoadFile(folder + "/" + MimePackageFileName);
  EXPECT_EQ(std::string(package.begin(), package.end()), MimePackageText());
}

}  // namespace
}  // namespace quorbel
