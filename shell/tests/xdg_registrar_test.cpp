/*
 * Tests desktop file type registration at two levels. One suite runs the real registrar and asks
 * xdg-mime for the result; most other tests give TXdgRegistrar folders from a TXdgEnvironment and
 * a callback that records the refresh commands, then compare the files on disk. Parameterised
 * suites vary the desktop, the folder that cannot be written and the XDG variables. The
 * environment has to be built first in each test, because the folders and paths are taken from it.
 */
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "dictionary/errors.h"
#include "shell/desktop_entry.h"
#include "shell/file_type.h"
#include "shell/xdg_registrar.h"
#include "shell/tests/exec_line_reader.h"
#include "shell/tests/process_output.h"
#include "shell/tests/xdg_environment.h"

namespace quorbel {
namespace {

namespace fs = std::filesystem;
using fixtures::FirstLine;
using fixtures::ReadText;
using fixtures::RunProgram;
using fixtures::TXdgEnvironment;
using TCommands = std::vector<std::vector<std::string>>;

// Looks at one level only. A folder that does not exist makes the iterator throw, so a missing
// folder cannot pass for an empty one. The set makes comparisons independent of the order in which
// the disk lists names.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
  return names;
}

// Creates the missing parents first. Some cases below also use it to put a regular file where the
// registrar needs a folder.
void SaveText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  fixtures::SaveFile(path, fixtures::TBytes(text.begin(), text.end()));
}

// A registrar on the test's folders that records the refresh instead of running it.
struct TRecordingRegistration {
  TCommands Commands;
  TXdgRegistrar Registrar;
  // The callback holds this object's address, so a copied or moved recorder would still report to
  // the original one. The tests keep it as a local and use it in place.
  explicit TRecordingRegistration(TXdgFolders folders)
      : Registrar(std::move(folders), [this](const std::vector<std::string>& command) { Commands.push_back(command); }) {}
};

class XdgMimeTest : public testing::TestWithParam<const char*> {};

// The whole road as the desktop sees it: the real registrar and refresh, then xdg-mime.
// Without a desktop xdg-mime asks the shared-mime-info database through `mimetype`; under
// GNOME through gio.
TEST_P(XdgMimeTest, FindsTheTypeAndItsDefault) {
  TXdgEnvironment environment;
  // With the empty parameter the variable stays as the test environment left it.
  if (*GetParam() != '\0') environment.Set("XDG_CURRENT_DESKTOP", GetParam());
  MakeFileTypeRegistrar()->Register("/opt/Quorbel Games/quorbel");

  // The extension comes in lower, upper and mixed case, so the lookup has to succeed whatever its
  // case.
  for (const char* name : {"grass.txd", "LOUD.TXD", "Mixed.TxD"}) {
    const std::string file = environment.Root() + "/" + name;
    SaveText(file, std::string(28, '\0'));
    const auto type = RunProgram({"xdg-mime", "query", "filetype", file});
    EXPECT_EQ(FirstLine(type.Output), TxdMimeType) << name;
  }
  const auto application = RunProgram({"xdg-mime", "query", "default", TxdMimeType});
  EXPECT_EQ(FirstLine(application.Output), DesktopFileName);
}

// GoogleTest wants a non-empty name for each instance, so the empty parameter needs a name of its
// own.
INSTANTIATE_TEST_SUITE_P(Desktops, XdgMimeTest, testing::Values("", "GNOME"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return *info.param ? std::string(info.param) : std::string("NoDesktop");
                         });

TEST(XdgRegistration, WritesItsFilesThenRefreshes) {
  TXdgEnvironment environment;
  // An association of another type is there beforehand, to show that registering adds to the list
  // and does not replace it.
  SaveText(environment.ConfigHome() + "/mimeapps.list", "[Added Associations]\nimage/png=gimp.desktop;\n");
  TRecordingRegistration run({environment.DataHome(), environment.ConfigHome()});
  run.Registrar.Register("/usr/bin/quorbel");

  // Comparing the whole listing, not just looking for one name, also catches a temporary file left
  // beside the target.
  EXPECT_EQ(FilesIn(environment.DataHome() + "/mime/packages"), std::set<std::string>{MimePackageFileName});
  EXPECT_EQ(FilesIn(environment.DataHome() + "/applications"), std::set<std::string>{DesktopFileName});
  EXPECT_EQ(ReadText(run.Registrar.DesktopEntryPath()), DesktopEntryText("/usr/bin/quorbel"));
  // The old text comes back byte for byte, and the missing section is added after a blank line.
  EXPECT_EQ(ReadText(run.Registrar.MimeAppsListPath()),
            "[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n"
            "application/x-gta-txd=quorbel.desktop;\n");
  // The icon, as the package installs it, where the hicolor theme has each size.
  const std::string theme = environment.DataHome() + "/icons/hicolor/";
  EXPECT_EQ(run.Registrar.IconThemePath() + "/", theme);
  const std::pair<std::string, std::string> icons[] = {{"scalable/apps/quorbel.svg", "quorbel.svg"},
                                                       {"48x48/apps/quorbel.png", "quorbel-48.png"},
                                                       {"128x128/apps/quorbel.png", "quorbel-128.png"},
                                                       {"256x256/apps/quorbel.png", "quorbel-256.png"}};
  for (const auto& [installed, shipped] : icons) {
    // An ASSERT, because the next check loads this file and has nothing to read when it is
    // missing.
    ASSERT_TRUE(fs::is_regular_file(theme + installed)) << installed;
    EXPECT_EQ(fixtures::LoadFile(theme + installed), fixtures::LoadFile(QUORBEL_DESKTOP_DIR "/" + shipped)) << installed;
  }
  // Exactly the four size folders: nothing else may be written at the top of the user's theme.
  EXPECT_EQ(FilesIn(theme), (std::set<std::string>{"scalable", "48x48", "128x128", "256x256"}));
  // The order counts as well as the content. Each tool gets its database folder, so the first one
  // is /mime and not the /mime/packages folder that the file went into.
  EXPECT_EQ(run.Commands, (TCommands{{"update-mime-database", environment.DataHome() + "/mime"},
                                     {"update-desktop-database", environment.DataHome() + "/applications"}}));
}

TEST(XdgRegistration, AgainWritesTheSameAndFollowsAMove) {
  TXdgEnvironment environment;
  TRecordingRegistration run({environment.DataHome(), environment.ConfigHome()});
  // Reads the disk anew on each call. Index 0 is the MIME package, 1 the desktop entry and 2
  // mimeapps.list; the checks after the move rely on these positions.
  const auto snapshot = [&] {
    return std::vector<std::string>{ReadText(run.Registrar.MimePackagePath()), ReadText(run.Registrar.DesktopEntryPath()),
                                    ReadText(run.Registrar.MimeAppsListPath())};
  };
  run.Registrar.Register("/opt/old place/quorbel");
  const auto first = snapshot();
  // An icon cache counts as current while it is newer than the theme's folder.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  // Setting the time back a year makes the touch in the next Register visible however coarse the
  // file system's clock is. The size folders already exist by then, so writing the icons alone
  // would not change the time of the theme's folder.
  fs::last_write_time(run.Registrar.IconThemePath(), old);
  run.Registrar.Register("/opt/old place/quorbel");
  EXPECT_EQ(snapshot(), first);
  EXPECT_GT(fs::last_write_time(run.Registrar.IconThemePath()), old);

  run.Registrar.Register("/home/ann/new place/quorbel");
  const auto moved = snapshot();
  // Reading the value back by the Exec rules, not as plain text, proves that the space in "new
  // place" does not split the program's path into two arguments.
  EXPECT_EQ(fixtures::ReadExecValue(fixtures::EntryValue(moved[1], "Exec"), "x.txd"),
            (std::vector<std::string>{"/home/ann/new place/quorbel", "x.txd"}));
  // mimeapps.list names the desktop file and not the program, so a move must leave it unchanged.
  EXPECT_EQ(moved[2], first[2]);
  // Three registrations with two refresh commands each: an unchanged file does not skip the
  // refresh.
  EXPECT_EQ(run.Commands.size(), 6u);
}

// One way to make a step of Register fail, with the files that the steps before it must leave
// behind.
struct TBrokenCase {
  const char* Name;
  // May change the disk, the folders handed to the registrar, or both.
  std::function<void(const TXdgEnvironment&, TXdgFolders&)> Break;
  bool PackageStays;
  bool EntryStays;
};
// GoogleTest finds this by argument lookup and prints the row's name in messages instead of the
// bytes of the struct.
void PrintTo(const TBrokenCase& row, std::ostream* out) { *out << row.Name; }

class UnwritableTest : public testing::TestWithParam<TBrokenCase> {};

// Root may write anywhere, so each folder is broken by a regular file in its way.
TEST_P(UnwritableTest, ReportsTheFileKeepsEarlierStepsAndSkipsTheRefresh) {
  TXdgEnvironment environment;
  TXdgFolders folders{environment.DataHome(), environment.ConfigHome()};
  // Has to come before the recorder is built, which takes its own copy of the folders.
  GetParam().Break(environment, folders);
  TRecordingRegistration run(folders);
  try {
    run.Registrar.Register("/usr/bin/quorbel");
    // FAIL leaves the test at once, so the checks below run only after the expected exception. An
    // exception of another type is not caught here and fails the test too.
    FAIL() << "no error";
  } catch (const EFileCreateError& error) {
    // The message must name a path below the test's root, so that the user learns which file or
    // folder is in the way.
    EXPECT_NE(std::string(error.what()).find(environment.Root()), std::string::npos) << error.what();
  }
  EXPECT_EQ(fs::is_regular_file(run.Registrar.MimePackagePath()), GetParam().PackageStays);
  EXPECT_EQ(fs::is_regular_file(run.Registrar.DesktopEntryPath()), GetParam().EntryStays);
  // mimeapps.list is written after the package, the entry and the icons, so a failure in any of
  // these steps leaves it unwritten.
  EXPECT_FALSE(fs::is_regular_file(run.Registrar.MimeAppsListPath()));
  EXPECT_TRUE(run.Commands.empty());
  // The single name shows that no temporary file stays beside the package. Where the package was
  // never written its folder may not exist, and FilesIn would throw.
  if (GetParam().PackageStays) {
    EXPECT_EQ(FilesIn(folders.DataHome + "/mime/packages").size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableTest,
    testing::Values(
        TBrokenCase{"DataHome",
                    [](const TXdgEnvironment& e, TXdgFolders& f) {
                      SaveText(e.Root() + "/file", "");
                      // A regular file stands in as a parent: mkdir on "file" reports that it
                      // exists, which is accepted, and mkdir on "file/data" then fails.
                      f.DataHome = e.Root() + "/file/data";
                    },
                    false, false},
        TBrokenCase{"ApplicationsFolder",
                    [](const TXdgEnvironment& e, TXdgFolders&) { SaveText(e.DataHome() + "/applications", ""); },
                    true, false},
        TBrokenCase{"EntryIsAFolder",
                    [](const TXdgEnvironment& e, TXdgFolders&) {
                      // The applications folder itself can be made here; the failure comes from
                      // writing the entry, since a file cannot replace a folder of the same name.
                      fs::create_directories(e.DataHome() + "/applications/quorbel.desktop");
                    },
                    true, false},
        TBrokenCase{"IconsFolder",
                    [](const TXdgEnvironment& e, TXdgFolders&) { SaveText(e.DataHome() + "/icons", ""); },
                    true, true},
        TBrokenCase{"ConfigHome",
                    [](const TXdgEnvironment& e, TXdgFolders& f) {
                      SaveText(e.Root() + "/file", "");
                      // Only the last writing step uses the configuration folder, so both earlier
                      // files stay.
                      f.ConfigHome = e.Root() + "/file/config";
                    },
                    true, true}),
    [](const testing::TestParamInfo<TBrokenCase>& info) { return info.param.Name; });

// A path that no launcher could run stops the command before anything is written.
TEST(XdgRegistration, PathThatCannotBeRunWritesNothing) {
  // The first three have no leading slash and fail Register's own check. The last one passes it
  // and is stopped by its control character when the entry text is built, still before the first
  // write.
  for (const std::string path : {"", "quorbel", "bin/quorbel", "/opt/bell\x07/quorbel"}) {
    // A new environment for each path, so that the check for an empty root is not affected by the
    // round before.
    TXdgEnvironment environment;
    TRecordingRegistration run({environment.DataHome(), environment.ConfigHome()});
    EXPECT_THROW(run.Registrar.Register(path), EQuorbelError) << path;
    EXPECT_TRUE(fs::is_empty(environment.Root())) << path;
    EXPECT_TRUE(run.Commands.empty());
  }
}

TEST(XdgRegistration, LinkedMimeAppsListStaysALink) {
  TXdgEnvironment environment;
  const std::string kept = environment.Root() + "/dotfiles/mimeapps.list";
  SaveText(kept, "[Default Applications]\ntext/plain=vim.desktop;\n");
  fs::create_directories(environment.ConfigHome());
  // Creating a link does not create its parents, hence the folder made just before.
  fs::create_symlink(kept, environment.ConfigHome() + "/mimeapps.list");
  TRecordingRegistration run({environment.DataHome(), environment.ConfigHome()});
  run.Registrar.Register("/usr/bin/quorbel");
  // A rename onto the link's own path would put a regular file there and leave the kept file
  // without the new line.
  EXPECT_TRUE(fs::is_symlink(environment.ConfigHome() + "/mimeapps.list"));
  // The section exists already, so the new default joins its end and no second section appears.
  EXPECT_EQ(ReadText(kept), "[Default Applications]\ntext/plain=vim.desktop;\napplication/x-gta-txd=quorbel.desktop;\n");
}

// A launcher that follows the desktop's rules starts the program at an awkward path with
// the opened file as its only argument. No '%' in this path: gio looks for the program
// before it undoes the doubled '%', so it cannot load such an entry at all; the reader
// test of the Exec line covers '%'.
TEST(XdgRegistration, LauncherStartsProgramWithOneArgument) {
  TXdgEnvironment environment;
  // Double quote, dollar, backtick and backslash need escaping inside a quoted Exec argument; the
  // spaces and the apostrophe need the quotes.
  const std::string folder = environment.Root() + "/My \"odd\" $HOME `id` \\ it's";
  const std::string program = folder + "/quor bel";
  const std::string report = environment.Root() + "/arguments";
  // The script writes its argument count and then one argument per line, because printf repeats
  // its format for each. The report's path travels in the environment, as an extra argument would
  // change the count.
  SaveText(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$QUORBEL_TEST_REPORT\"\n");
  fs::permissions(program, fs::perms::owner_all);
  environment.Set("QUORBEL_TEST_REPORT", report);
  TRecordingRegistration run({environment.DataHome(), environment.ConfigHome()});
  run.Registrar.Register(program);

  // Only the name matters, so the file is never created. Its two spaces would raise the count
  // above 1 if the launcher split it.
  const std::string opened = environment.Root() + "/my files/grass 2.txd";
  const auto launched = RunProgram({"gio", "launch", run.Registrar.DesktopEntryPath(), opened});
  ASSERT_EQ(launched.ExitCode, 0);
  // gio does not wait for the program it starts.
  for (int i = 0; i < 100 && !fs::exists(report); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The loop gives up after 100 waits of 50 ms, about five seconds.
  ASSERT_TRUE(fs::exists(report));
  // The shell creates the report when it opens the redirection, before printf fills it, so its
  // existence does not yet mean that the text is there.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadText(report), "1\n" + opened + "\n");
}

// For the two variables std::nullopt means unset, while an empty string means set to nothing.
struct TFolderCase {
  const char* Name;
  std::optional<std::string> DataHome;
  std::optional<std::string> ConfigHome;
  std::string ExpectedData;    // under the test's root
  std::string ExpectedConfig;
};
void PrintTo(const TFolderCase& row, std::ostream* out) { *out << row.Name; }

class XdgFoldersTest : public testing::TestWithParam<TFolderCase> {};

TEST_P(XdgFoldersTest, FollowsTheBaseDirectoryRules) {
  TXdgEnvironment environment;
  // Moves absolute values below the test's root, so "/d" becomes the root followed by "/d". Unset,
  // empty and relative values pass unchanged, since they are what the rules must reject.
  const auto rooted = [&](const std::optional<std::string>& value) {
    return value && value->starts_with('/') ? std::optional(environment.Root() + *value) : value;
  };
  environment.Set("XDG_DATA_HOME", rooted(GetParam().DataHome));
  environment.Set("XDG_CONFIG_HOME", rooted(GetParam().ConfigHome));
  const TXdgFolders folders = ReadXdgFolders();
  EXPECT_EQ(folders.DataHome, environment.Root() + GetParam().ExpectedData);
  EXPECT_EQ(folders.ConfigHome, environment.Root() + GetParam().ExpectedConfig);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, XdgFoldersTest,
    testing::Values(TFolderCase{"Set", "/d", "/c", "/d", "/c"},
                    TFolderCase{"Unset", std::nullopt, std::nullopt, "/home/.local/share", "/home/.config"},
                    TFolderCase{"Empty", "", "", "/home/.local/share", "/home/.config"},
                    TFolderCase{"Relative", "data", "conf", "/home/.local/share", "/home/.config"}),
    [](const testing::TestParamInfo<TFolderCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace quorbel
