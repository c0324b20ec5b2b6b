// Start-up and the menu's own commands: the command line, the self-maximise, Exit,
// Stretch Image, About and Register File Type.
#include <filesystem>

#include "dictionary/native_path.h"
#include "shell/file_type_registrar.h"
#include "viewer_core/about_text.h"
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

fixtures::TDictionaryWriter OneTexture(const std::string& name) {
  return fixtures::TDictionaryWriter().Add(ColourTexture(name));
}

// One command line and the outcome it must lead to. Status holds only the start of the expected
// text, so the rest of a display's status line, which tells the loading time, stays unchecked.
struct TCommandLineCase {
  const char* Name;
  std::vector<std::string> Arguments;  // "@" stands for the temporary folder
  const char* Opened;                  // the file name that wins, empty for none
  const char* Status;
};

// Each case runs on a new fixture, so FormCreate always meets a core, a view and a folder that no
// earlier case has touched.
class CommandLineTest : public CoreTest, public ::testing::WithParamInterface<TCommandLineCase> {};

TEST_P(CommandLineTest, LeftmostExistingFileWins) {
  Write("a.txd", OneTexture("a"));
  Write("b.txd", OneTexture("b"));
  // Three bytes load as an empty dictionary without an error report, whereas the 16 bytes of a
  // renamed PNG do report one.
  fixtures::SaveFile(Folder.File("notes.txt"), TBytes{'h', 'i', '!'});  // a few bytes, no dictionary
  std::vector<std::string> arguments;
  // The folder's own path exists but is no file, so it must be passed over just as the never
  // written missing.txd is.
  for (const std::string& argument : GetParam().Arguments)
    arguments.push_back(argument == "@" ? Folder.Path() : Folder.File(argument));
  Core.FormCreate(arguments);

  const std::string opened = GetParam().Opened;
  EXPECT_EQ(CurrentFileName, opened.empty() ? "" : Folder.File(opened));
  // With a file opened the expected title stops before the texture count. With none it is the
  // whole title, which a comparison of the start alone would not prove, hence the second check
  // below.
  const std::string title = opened.empty() ? "Quorbel 1.2" : "Quorbel 1.2 - " + opened + " - ";
  EXPECT_EQ(View.Title.substr(0, title.size()), title);
  if (opened.empty()) {
    EXPECT_EQ(View.Title, title);
  }
  EXPECT_EQ(View.Status.substr(0, std::string(GetParam().Status).size()), GetParam().Status);
  // notes.txt wins its case yet lists nothing; each of the two dictionaries lists its single
  // texture.
  EXPECT_EQ(View.Lines.size(), opened.empty() || opened == "notes.txt" ? 0u : 1u);
  // One request is due even when nothing was opened or the file was empty; only a load that ends
  // in an error leaves it out.
  EXPECT_EQ(View.MaximizeRequests, 1);
  EXPECT_EQ(Errors(), 0u);
  // The mipmap chooser is enabled by a texture shown, and only then; the alpha box starts
  // enabled as the form has it.
  EXPECT_EQ(View.MipMapEnabled, View.Lines.size() == 1u);
  if (opened.empty()) {
    EXPECT_TRUE(View.AlphaEnabled);
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::Values(
  TCommandLineCase{"TwoExistingFiles", {"a.txd", "b.txd"}, "a.txd", "Texture 1 - Mipmap 0"},
  TCommandLineCase{"FirstNotADictionary", {"notes.txt", "a.txd"}, "notes.txt", "notes.txt is empty!"},
  TCommandLineCase{"MissingThenDictionary", {"missing.txd", "b.txd"}, "b.txd", "Texture 1 - Mipmap 0"},
  TCommandLineCase{"FolderOnly", {"@"}, "", "Quorbel started and ready..."},
  TCommandLineCase{"None", {}, "", "Quorbel started and ready..."}),
  [](const auto& info) { return std::string(info.param.Name); });

// The zero height fails the texture after the dictionary's count is known, so the title already
// carries "1 texture(s)" when the error is reported. FormCreate is called without RunHandler here,
// and the error still reaches the dialogs.
TEST_F(CoreTest, NoMaximiseAfterAFirstLoadThatEndsInAnError) {
  TTextureSpec flat = ColourTexture("flat");
  flat.Height = 0;
  Core.FormCreate({Write("flat.txd", fixtures::TDictionaryWriter().Add(flat))});
  EXPECT_EQ(Errors(), 1u);
  EXPECT_EQ(View.MaximizeRequests, 0);
  EXPECT_EQ(View.Title, "Quorbel 1.2 - flat.txd - 1 texture(s)");
}

// Restores the current folder when the test ends.
class TCurrentFolder {
public:
  // The old folder is saved before the body changes it. The current folder belongs to the whole
  // process, so a test that left it changed would affect those after it.
  explicit TCurrentFolder(const std::string& folder) : FSaved(std::filesystem::current_path()) {
    std::filesystem::current_path(FileSystemPath(folder));
  }
  ~TCurrentFolder() { std::filesystem::current_path(FSaved); }

private:
  std::filesystem::path FSaved;
};

TEST_F(CoreTest, RelativeNameStaysRelativeAndTheOpenDialogStartsInItsFullFolder) {
  std::filesystem::create_directory(FileSystemPath(Folder.File("sub")));
  Write("sub/rel.txd", OneTexture("rel"));
  const TCurrentFolder here(Folder.Path());
  Core.FormCreate({"sub/rel.txd"});
  EXPECT_EQ(CurrentFileName, "sub/rel.txd");
  EXPECT_EQ(View.Title, "Quorbel 1.2 - rel.txd - 1 texture(s)");
  EXPECT_EQ(View.Lines.size(), 1u);

  // A cancelled answer is enough, as only the request's starting folder matters here.
  Dialogs.OpenAnswers.push_back(std::nullopt);
  Core.RunHandler([this] { Core.Open1Click(); });
  ASSERT_EQ(Dialogs.OpenRequests.size(), 1u);
  const auto separator = static_cast<char>(std::filesystem::path::preferred_separator);
  // Built from current_path() rather than Folder.Path(), because the two can be spelt differently
  // when the temporary folder is reached through a symbolic link.
  EXPECT_EQ(Dialogs.OpenRequests[0].InitialDir, Utf8Path(std::filesystem::current_path() / "sub") + separator);
  EXPECT_TRUE(FileSystemPath(Dialogs.OpenRequests[0].InitialDir).is_absolute());
}

TEST_F(CoreTest, ExitStretchAndAbout) {
  Core.RunHandler([this] { Core.Stretch1Click(); });
  EXPECT_TRUE(View.Stretch);
  Core.RunHandler([this] { Core.Stretch1Click(); });
  EXPECT_FALSE(View.Stretch);

  Core.RunHandler([this] { Core.About1Click(); });
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  EXPECT_EQ(LastText(), AboutText());

  EXPECT_FALSE(View.Closed);
  Core.RunHandler([this] { Core.Exit1Click(); });
  EXPECT_TRUE(View.Closed);
}

// A registrar that records the program it was given, or fails as a full disk would.
class TRecordingRegistrar : public TFileTypeRegistrar {
public:
  // The core gets ownership of the registrar, so the test reads the result from its own list,
  // which must outlive the registrar.
  TRecordingRegistrar(std::vector<std::string>& programs, bool fails) : FPrograms(programs), FFails(fails) {}
  void Register(const std::string& programPath) override {
    // Thrown before the program is recorded, so a failed registration leaves the list empty.
    if (FFails) throw EFileCreateError("Cannot write /home/user/.local/share/applications/quorbel.desktop.");
    FPrograms.push_back(programPath);
  }

private:
  std::vector<std::string>& FPrograms;
  bool FFails;
};

struct TRegisterCase {
  const char* Name;
  bool Answer;
  bool Fails;
  std::size_t Registrations;
  // An empty text also means that RunHandler must return true.
  const char* Error;  // "" for none
};

class RegisterTest : public CoreTest, public ::testing::WithParamInterface<TRegisterCase> {};

TEST_P(RegisterTest, AsksFirstAndRegistersTheRunningProgram) {
  const TRegisterCase& c = GetParam();
  std::vector<std::string> programs;
  int made = 0;
  // The factory refers to locals of this test while Core lives on in the fixture, so it may run
  // only before the test body ends.
  Core.SetRegistrarFactory([&] {
    ++made;
    return std::make_unique<TRecordingRegistrar>(programs, c.Fails);
  });
  Dialogs.YesNoAnswers.push_back(c.Answer);
  EXPECT_EQ(Core.RunHandler([this] { Core.RegisterFileType1Click(); }), std::string(c.Error).empty());

  ASSERT_EQ(Dialogs.Count("question"), 1u);
  EXPECT_EQ(Dialogs.Calls[0].Text, "Do you want to associate Quorbel with the file extension .txd?");
  EXPECT_EQ(Dialogs.Calls[0].Caption, "Register File Type");
  EXPECT_EQ(made, c.Answer ? 1 : 0) << "No makes no registrar";
  // The expected list is View.Program repeated Registrations times: one entry for Yes, none for No
  // or Failure.
  EXPECT_EQ(programs, std::vector<std::string>(c.Registrations, View.Program));
  EXPECT_EQ(Errors(), std::string(c.Error).empty() ? 0u : 1u);
  if (Errors() != 0) {
    EXPECT_EQ(LastText(), c.Error);
  }
  // The question is one call and an error report a second: Yes and No end with 1 call, Failure
  // with 2.
  EXPECT_EQ(Dialogs.Calls.size(), 1u + Errors()) << "success says nothing";
}

INSTANTIATE_TEST_SUITE_P(Answers, RegisterTest, ::testing::Values(
  TRegisterCase{"Yes", true, false, 1, ""},
  TRegisterCase{"No", false, false, 0, ""},
  TRegisterCase{"Failure", true, true, 0, "Cannot write /home/user/.local/share/applications/quorbel.desktop."}),
  [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorbel::testing
