// What the file stream, the file sink and the folder calls do with Windows' file system:
// names outside the code page, paths beyond 260 characters, share modes and the reasons
// Windows gives for a failure.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/byte_sink.h"
#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "dictionary/folders.h"
#include "dictionary/native_path.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;

// The names that Windows lists in folder, for pattern ("*", ".quorbel-*").
std::vector<std::wstring> Listed(const std::string& folder, const std::wstring& pattern = L"*") {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((SystemPath(folder) + L"\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string ReadAll(const std::string& path) {
  TFileStream file(path);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  file.Read(bytes.data(), bytes.size());
  return bytes;
}

void Write(const std::string& path, const std::string& bytes) {
  TFileSink sink(path);
  sink.Write(bytes.data(), bytes.size());
  sink.Commit();
}

TEST(WindowsFiles, NamesOutsideTheCodePageAndPathsBeyond260Characters) {
  fixtures::TTempFolder folder;
  const std::string wide(60, 'w');
  const std::string accented = "\xC3\xA9t\xC3\xA9-\xCE\xA9-\xE6\xBC\xA2";  // été-Ω-漢, beyond any one code page
  struct TCase {
    const char* Label;
    std::string Folder;  // below the temporary folder, made by CreateFolders
    std::string Name;
  } cases[] = {
      {"outside the code page", "caf\xC3\xA9/" + accented, "caf\xC3\xA9.tga"},
      {"long", wide + "/" + wide + "/" + wide + "/" + wide + "/" + wide, "long.tga"},
      {"long and outside", accented + wide + "\\" + accented + wide + "/" + accented + wide + "/" + accented + wide,
       accented + ".bmp"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string dir = folder.File(c.Folder);
    const std::string path = dir + "/" + c.Name;
    if (std::string(c.Label) != "outside the code page") {
      EXPECT_GT(SystemPath(path).size(), 300u);
    }
    ASSERT_TRUE(CreateFolders(dir));
    EXPECT_TRUE(IsFolder(dir));
    Write(path, "first");
    EXPECT_TRUE(IsTakenByNonFolder(path));
    EXPECT_FALSE(IsFolder(path));
    Write(path, "second");  // the temporary, then the move over the old file
    EXPECT_EQ(ReadAll(path), "second");
    {
      TFileSink taken(path);
      taken.Write("third", 5);
      EXPECT_FALSE(taken.CommitIfAbsent());
    }
    {
      TFileSink abandoned(dir + "/other.tga");
      abandoned.Write("never", 5);
    }
    // Windows lists the name as it was meant, and no temporary is left.
    EXPECT_EQ(Listed(dir), std::vector<std::wstring>{Utf8ToWide(c.Name)});
    EXPECT_EQ(ReadAll(path), "second");
  }
}

// The \\?\ prefix lifts the limit but also Windows' own tidying of the path, so the prefixed
// form must be full, with "\" alone and no "." or "..". Short paths stay as they are.
TEST(WindowsFiles, LongPathsTakeThePrefixInTheirFullForm) {
  const std::string a(150, 'a'), b(150, 'b');
  const std::wstring wa(150, L'a'), wb(150, L'b');
  const struct {
    std::string Path;
    std::wstring Expected;
  } cases[] = {
      {"NUL", L"NUL"},
      {"some/relative.tga", L"some/relative.tga"},
      {"C:/" + a + "/" + b + "/./x/../y.tga", L"\\\\?\\C:\\" + wa + L"\\" + wb + L"\\y.tga"},
      {"//server/share/" + a + "/" + b, L"\\\\?\\UNC\\server\\share\\" + wa + L"\\" + wb},
      {"\\\\?\\C:\\" + a + "\\" + b, L"\\\\?\\C:\\" + wa + L"\\" + wb},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemPath(c.Path), c.Expected) << c.Path;
}

TEST(WindowsFiles, DictionaryIsOpenedDenyingWritersButNotReaders) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("open.txd");
  fixtures::SaveFile(path, TBytes(40, 7));
  const auto opens = [&](DWORD access) {
    HANDLE other = CreateFileW(SystemPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    if (other == INVALID_HANDLE_VALUE) return error;
    CloseHandle(other);
    return DWORD{ERROR_SUCCESS};
  };
  {
    TFileStream file(path);
    EXPECT_EQ(opens(GENERIC_READ), DWORD{ERROR_SUCCESS});
    EXPECT_EQ(opens(GENERIC_WRITE), DWORD{ERROR_SHARING_VIOLATION});
    EXPECT_EQ(opens(GENERIC_READ | GENERIC_WRITE), DWORD{ERROR_SHARING_VIOLATION});
  }
  EXPECT_EQ(opens(GENERIC_WRITE), DWORD{ERROR_SUCCESS});  // closed again
}

// A handle that another program keeps on path, sharing nothing.
struct THeldFile {
  HANDLE Handle;
  explicit THeldFile(const std::string& path)
      : Handle(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~THeldFile() { CloseHandle(Handle); }
};

TEST(WindowsFiles, FailuresNameTheReasonWindowsGives) {
  fixtures::TTempFolder folder;
  const std::string held = folder.File("held.tga");
  fixtures::SaveFile(held, {1});
  struct TCase {
    const char* Label;
    std::string Path;
    std::function<void(const std::string&)> Do;
    std::string Prefix;
    std::vector<DWORD> Reasons;  // any of these; Windows versions differ
  } cases[] = {
      {"no such file", folder.File("missing.txd"), [](const std::string& p) { TFileStream file(p); },
       "Cannot open file", {ERROR_FILE_NOT_FOUND}},
      {"no such folder", folder.File("none/missing.txd"), [](const std::string& p) { TFileStream file(p); },
       "Cannot open file", {ERROR_PATH_NOT_FOUND}},
      {"no such folder to write in", folder.File("none/out.tga"), [](const std::string& p) { Write(p, "x"); },
       "Cannot create file", {ERROR_PATH_NOT_FOUND}},
      {"a name Windows refuses", folder.File("a?b.tga"), [](const std::string& p) { Write(p, "x"); },
       "Cannot create file", {ERROR_INVALID_NAME}},
      {"a file held open by another", held,
       [](const std::string& p) {
         const THeldFile other(p);
         Write(p, "x");
       },
       "Cannot create file", {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      c.Do(c.Path);
      ADD_FAILURE() << "no failure";
    } catch (const EQuorbelError& error) {
      std::vector<std::string> expected;
      for (const DWORD reason : c.Reasons) expected.push_back(c.Prefix + " \"" + c.Path + "\". " + WindowsErrorText(reason));
      EXPECT_NE(std::find(expected.begin(), expected.end(), error.what()), expected.end()) << error.what();
    }
  }
  EXPECT_TRUE(Listed(folder.Path(), L".quorbel-*").empty());
  EXPECT_EQ(fixtures::LoadFile(held), TBytes{1});
}

TEST(WindowsFiles, ReasonsAreTheSystemsOwnText) {
  // Not the C library's few texts: the system's, in UTF-8 and without the line break.
  const std::string text = WindowsErrorText(ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find("Windows error"), std::string::npos) << text;
  EXPECT_NE(text, WindowsErrorText(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace quorbel
