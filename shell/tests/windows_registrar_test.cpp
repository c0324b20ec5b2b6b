// The registration as the Windows registry keeps it, read back with the registry's own
// calls. Each test writes under a scratch key of its own and deletes it afterwards.
#include <windows.h>

#include <random>

#include <gtest/gtest.h>

#include "shell/windows_registrar.h"

namespace quorbel {
namespace {

struct TValue {
  LONG Result = ERROR_FILE_NOT_FOUND;
  DWORD Type = REG_NONE;
  std::wstring Bytes;  // as stored, the terminating zero included
  bool operator==(const TValue&) const = default;
};

void PrintTo(const TValue& value, std::ostream* out) {
  *out << "result " << value.Result << ", type " << value.Type << ", " << value.Bytes.size() << " characters";
}

TValue ReadDefault(HKEY root, const std::wstring& path) {
  TValue value;
  HKEY key = nullptr;
  value.Result = RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
  if (value.Result != ERROR_SUCCESS) return value;
  DWORD size = 0;
  value.Result = RegQueryValueExW(key, nullptr, nullptr, &value.Type, nullptr, &size);
  value.Bytes.resize(size / sizeof(wchar_t));
  if (value.Result == ERROR_SUCCESS)
    value.Result = RegQueryValueExW(key, nullptr, nullptr, &value.Type, reinterpret_cast<BYTE*>(value.Bytes.data()), &size);
  RegCloseKey(key);
  return value;
}

TValue Stored(const std::wstring& text) { return {ERROR_SUCCESS, REG_SZ, text + L'\0'}; }

// The four default values as the shell reads them, under classes.
void ExpectAssociation(HKEY classes, const std::wstring& path, const std::wstring& command) {
  const std::wstring prefix = path.empty() ? L"" : path + L"\\";
  EXPECT_EQ(ReadDefault(classes, prefix + L".txd"), Stored(L"txdfile"));
  EXPECT_EQ(ReadDefault(classes, prefix + L"txdfile"), Stored(L"GTA3/VC Texture Archive"));
  EXPECT_EQ(ReadDefault(classes, prefix + L"txdfile\\shell"), Stored(L"Open"));
  EXPECT_EQ(ReadDefault(classes, prefix + L"txdfile\\shell\\Open\\command"), Stored(command));
}

class WindowsRegistrar : public testing::Test {
protected:
  WindowsRegistrar() {
    Scratch = "Software\\Quorbel test " + std::to_string(std::random_device()());
    WideScratch = std::wstring(Scratch.begin(), Scratch.end());
  }
  ~WindowsRegistrar() override { RegDeleteTreeW(HKEY_CURRENT_USER, WideScratch.c_str()); }

  TWindowsRegistrar Registrar() const { return TWindowsRegistrar({HKEY_CURRENT_USER, "HKEY_CURRENT_USER", Scratch}); }

  std::string Scratch;
  std::wstring WideScratch;
};

TEST_F(WindowsRegistrar, WritesTheFourDefaultValuesWithTheProgramQuoted) {
  Registrar().Register("C:\\Program Files\\Quorbel 1.2\\quorbel.exe");
  ExpectAssociation(HKEY_CURRENT_USER, WideScratch, L"\"C:\\Program Files\\Quorbel 1.2\\quorbel.exe\" \"%1\"");
}

// Explorer's icon for .txd files: the program's first icon resource, the path unquoted.
TEST_F(WindowsRegistrar, WritesTheProgramsOwnIconBesideTheFourValues) {
  Registrar().Register("C:\\Program Files\\Quorbel 1.2\\quorbel.exe");
  EXPECT_EQ(ReadDefault(HKEY_CURRENT_USER, WideScratch + L"\\txdfile\\DefaultIcon"),
            Stored(L"C:\\Program Files\\Quorbel 1.2\\quorbel.exe,0"));
}

TEST_F(WindowsRegistrar, RunningAgainFollowsTheProgramAndKeepsOtherEntries) {
  Registrar().Register("C:\\Old\\quorbel.exe");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (WideScratch + L"\\.txd").c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  const wchar_t contentType[] = L"image/x-txd";
  RegSetValueExW(key, L"Content Type", 0, REG_SZ, reinterpret_cast<const BYTE*>(contentType), sizeof contentType);
  RegCloseKey(key);

  Registrar().Register("D:\\New place\\quorbel.exe");
  ExpectAssociation(HKEY_CURRENT_USER, WideScratch, L"\"D:\\New place\\quorbel.exe\" \"%1\"");
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (WideScratch + L"\\.txd").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t kept[32] = {};
  DWORD size = sizeof kept;
  EXPECT_EQ(RegQueryValueExW(key, L"Content Type", nullptr, nullptr, reinterpret_cast<BYTE*>(kept), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(kept, contentType);
  RegCloseKey(key);
}

// A non-volatile key cannot be made under a volatile one, on Windows as under Wine: the
// first write fails, names its key, and nothing is registered.
TEST_F(WindowsRegistrar, KeyThatCannotBeCreatedStopsAtTheFirstWrite) {
  HKEY scratch = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WideScratch.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &scratch, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(scratch);
  try {
    Registrar().Register("C:\\quorbel.exe");
    FAIL() << "no error";
  } catch (const ERegistryError& error) {
    EXPECT_NE(std::string(error.what()).find("\"HKEY_CURRENT_USER\\" + Scratch + "\\.txd\""), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(ReadDefault(HKEY_CURRENT_USER, WideScratch + L"\\txdfile").Result, ERROR_FILE_NOT_FOUND);
}

bool RunningUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The registrar the program uses writes the current user's classes. Only under Wine,
// whose registry belongs to the test run; on Windows it would change the user's own
// association.
TEST(FileTypeRegistrar, RegistersForTheCurrentUser) {
  if (!RunningUnderWine()) GTEST_SKIP() << "would change this Windows user's own association of .txd files";
  MakeFileTypeRegistrar()->Register("C:\\Games\\Quorbel\\quorbel.exe");
  ExpectAssociation(HKEY_CURRENT_USER, L"Software\\Classes", L"\"C:\\Games\\Quorbel\\quorbel.exe\" \"%1\"");
}

}  // namespace
}  // namespace quorbel
