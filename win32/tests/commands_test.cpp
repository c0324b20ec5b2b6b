// Start, drop, the commands without a picture of their own and the command line.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "dictionary/native_path.h"
#include "win32/command_line.h"
#include "win32/tests/window_fixture.h"
#include "win32/text.h"

namespace quorbel::win32::testing {

namespace {

// A drop of one file, as the shell hands it to a window.
HDROP DropOf(const std::wstring& path) {
  // The two extra characters are the path's own terminator and the empty string that ends the list
  // of files. GMEM_ZEROINIT supplies both, as only the path's characters are copied: "a.txd" takes
  // 5 + 2 characters, 14 bytes after the header.
  const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  // By the shell's convention the receiver of WM_DROPFILES releases this block with DragFinish, so
  // nothing here frees it.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // An offset in bytes from the start of the structure, not a pointer.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// Reads the default value of a key under the user's Software\Classes. A missing key, a value that
// is not a REG_SZ or one too long for the buffer all give "(none)".
std::wstring ClassesValue(const wchar_t* key) {
  wchar_t value[1024] = L"";
  DWORD size = sizeof value;
  const std::wstring path = std::wstring(L"Software\\Classes\\") + key;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return L"(none)";
  return value;
}

// Deletes both keys with everything below them. The results are ignored, so it can run when the
// keys do not exist. The tests call it first, so that earlier values cannot decide the outcome,
// and again at the end to remove what they wrote.
void RemoveAssociation() {
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.txd");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\txdfile");
}

}  // namespace

TEST_F(WindowTest, TheCommandLineOpensItsFirstFileAndTheWindowMaximises) {
  fixtures::TDictionaryWriter writer;
  writer.Add(QuarterTexture("quarters"));
  const std::string path = Write("start.txd", writer);
  // The first argument names a file that was never written, so the title checked below shows that
  // it is passed over for the next one.
  Core.RunHandler([&] { Core.FormCreate({NativePath(Folder.File("missing.txd")), path}); });
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - start.txd - 1 texture(s)");
  // The maximised state is checked only after the pending messages have run; the title is already
  // set before that.
  Pump();
  EXPECT_TRUE(IsZoomed(Main()));
}

TEST(CommandLine, ArgumentsAreSplitAsWindowsSplitsThemWithoutTheProgram) {
  struct TCase {
    const wchar_t* Line;
    std::vector<std::string> Arguments;
  };
  // The cases cover no arguments, a quoted program path, a quoted argument whose space does not
  // split it, and text beyond ASCII. Arguments come back as UTF-8: U+00FC becomes C3 BC and U+4E2D
  // becomes E4 B8 AD.
  const TCase cases[] = {
      {L"quorbel.exe", {}},
      {L"\"C:\\Program Files\\quorbel.exe\" a.txd", {"a.txd"}},
      {L"quorbel.exe \"C:\\my games\\cars.txd\" b.txd", {"C:\\my games\\cars.txd", "b.txd"}},
      {L"quorbel.exe \u00FC\u4E2D.txd", {"\xC3\xBC\xE4\xB8\xAD.txd"}},
  };
  for (const TCase& item : cases) EXPECT_EQ(ArgumentsOf(item.Line), item.Arguments) << WideToUtf8(item.Line);
}

TEST_F(WindowTest, AFileDroppedOnTheWindowIsOpened) {
  fixtures::TDictionaryWriter writer;
  writer.Add(QuarterTexture("quarters")).Add(QuarterTexture("again"));
  const std::string path = Write("dropped.txd", writer);
  SendMessageW(Main(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(Utf8ToWide(path))), 0);
  Pump();
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - dropped.txd - 2 texture(s)");
  EXPECT_EQ(Window.ListLines().size(), 2u);
}

// Nothing writes gone.txd, so opening it fails. The title still names the file but has no texture
// count, and the status line stays empty.
TEST_F(WindowTest, AFileThatCannotBeOpenedIsReportedAsAnError) {
  Open(NativePath(Folder.File("gone.txd")));
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - gone.txd");
  ASSERT_EQ(Dialogs.Count("error"), 1u);
  EXPECT_NE(Dialogs.Calls.back().Text.find("gone.txd"), std::string::npos) << Dialogs.Calls.back().Text;
  EXPECT_EQ(StatusText(), L"");
}

TEST_F(WindowTest, AboutShowsFourteenLines) {
  Command(cmAbout1);
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  const std::string& text = Dialogs.Calls.back().Text;
  // Counting starts at 1 because breaks stand between lines: 13 of them make 14 lines. Each search
  // resumes 2 characters on, past the "\r\n" just found.
  std::size_t lines = 1;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 14u);
  EXPECT_EQ(text.rfind("Quorbel\r\nVersion 1.2\r\n", 0), 0u);
}

TEST_F(WindowTest, RegisterFileTypeWritesTheFourValuesForTheUserOnlyAfterYes) {
  RemoveAssociation();
  // One answer for each command below: the first refuses and must leave the registry untouched,
  // the second agrees. The count of 2 questions covers both runs.
  Dialogs.YesNoAnswers = {false, true};
  Command(cmRegisterFileType1);
  EXPECT_EQ(ClassesValue(L".txd"), L"(none)");

  Command(cmRegisterFileType1);
  ASSERT_EQ(Dialogs.Count("question"), 2u);
  EXPECT_EQ(Dialogs.Calls.back().Caption, "Register File Type");
  EXPECT_EQ(ClassesValue(L".txd"), L"txdfile");
  EXPECT_EQ(ClassesValue(L"txdfile"), L"GTA3/VC Texture Archive");
  EXPECT_EQ(ClassesValue(L"txdfile\\shell"), L"Open");
  // Both the program and the %1, which the shell replaces with the file's path, are quoted so that
  // spaces do not split them.
  EXPECT_EQ(ClassesValue(L"txdfile\\shell\\Open\\command"), L"\"" + Utf8ToWide(Window.ProgramPath()) + L"\" \"%1\"");
  RemoveAssociation();
}

// The value names the running program's first icon, which is the window's own.
TEST_F(WindowTest, RegisterFileTypeGivesTxdFilesTheProgramsOwnIcon) {
  RemoveAssociation();
  Dialogs.YesNoAnswers = {true};
  Command(cmRegisterFileType1);
  const std::wstring program = Utf8ToWide(Window.ProgramPath());
  EXPECT_EQ(ClassesValue(L"txdfile\\DefaultIcon"), program + L",0");
  HICON icon = nullptr;
  // Index 0 here matches the ",0" in the registered value. Only the large icon is requested, and
  // the caller owns it, hence DestroyIcon.
  ASSERT_EQ(ExtractIconExW(program.c_str(), 0, &icon, nullptr, 1), 1u);
  EXPECT_NE(icon, nullptr);
  DestroyIcon(icon);
  RemoveAssociation();
}

// The handle must be null as soon as the command returns; the test does not call Pump in between.
TEST_F(WindowTest, ExitClosesTheWindow) {
  Command(cmExit1);
  EXPECT_EQ(Main(), nullptr);
}

}  // namespace quorbel::win32::testing
