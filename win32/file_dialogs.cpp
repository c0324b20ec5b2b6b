// The common open and save dialogs.
#include <windows.h>
#include <commdlg.h>

#include "dictionary/native_path.h"
#include "win32/modal.h"
#include "win32/win32_dialogs.h"

namespace quorbel::win32 {

namespace {

// Room for the longest path Windows takes.
constexpr std::size_t PathRoom = 32768;

// The request holds bare pointers into the three strings, so they must outlive the dialog and stay
// unchanged. The dialog writes the chosen path into file. Filters count from 1, and the room is
// given in characters, not bytes.
OPENFILENAMEW DialogRequest(HWND owner, const std::wstring& filter, const std::wstring& extension,
                            std::wstring& file) {
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = file.data();
  request.nMaxFile = static_cast<DWORD>(file.size());
  request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  return request;
}

// The proposed name followed by zeros up to 32768 characters; a longer name still gets one zero at
// its end. An empty proposal leaves the field blank.
std::wstring FileRoom(const std::string& proposed) {
  std::wstring file = Utf8ToWide(proposed);
  file.resize(std::max(PathRoom, file.size() + 1), L'\0');
  return file;
}

}  // namespace

// Turns "Text|*.txt" into "Text", a zero, "*.txt" and two zeros. The common dialogs read pairs of
// strings until an empty one, so the list must end in a double zero.
std::wstring Win32Filter(const std::string& filter) {
  std::wstring result = Utf8ToWide(filter);
  for (wchar_t& c : result)
    if (c == L'|') c = L'\0';
  result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

// "*.txt" and ".txt" both become "txt", and "txt" stays as it is, because the dialog adds the dot
// itself. An empty text stays empty, and DialogRequest then passes null.
std::wstring Win32DefaultExtension(const std::string& extension) {
  std::size_t start = 0;
  if (extension.compare(0, 2, "*.") == 0) start = 2;
  else if (extension.compare(0, 1, ".") == 0) start = 1;
  return Utf8ToWide(extension.substr(start));
}

std::optional<std::string> TWin32Dialogs::ChooseFileToOpen(const TOpenRequest& request) {
  TKeepFocus keep;
  const std::wstring filter = Win32Filter(request.Filter);
  const std::wstring extension = Win32DefaultExtension(request.DefaultExt);
  const std::wstring folder = Utf8ToWide(request.InitialDir);
  std::wstring file = FileRoom("");
  OPENFILENAMEW dialog = DialogRequest(Owner(), filter, extension, file);
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_EXPLORER;
  // Cancel and a failure of the dialog both come back as no choice.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  // Through c_str, so that the text ends at the first zero and the rest of the room is left out.
  return WideToUtf8(file.c_str());
}

std::optional<TSaveChoice> TWin32Dialogs::ChooseFileToSave(const TSaveRequest& request) {
  TKeepFocus keep;
  const std::wstring filter = Win32Filter(request.Filter);
  const std::wstring extension = Win32DefaultExtension(request.DefaultExt);
  std::wstring file = FileRoom(request.FileName);
  OPENFILENAMEW dialog = DialogRequest(Owner(), filter, extension, file);
  // Replaces the 1 set by DialogRequest. The dialog writes the filter the user leaves selected
  // back into this field, and it is returned with the path, again counted from 1.
  dialog.nFilterIndex = static_cast<DWORD>(request.FilterIndex);
  const std::wstring folder = Utf8ToWide(request.InitialDir);
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
  if (request.OverwritePrompt) dialog.Flags |= OFN_OVERWRITEPROMPT;
  const std::wstring title = Utf8ToWide(request.Title);
  if (!title.empty()) dialog.lpstrTitle = title.c_str();  // else the system's own
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return TSaveChoice{WideToUtf8(file.c_str()), static_cast<int>(dialog.nFilterIndex)};
}

}  // namespace quorbel::win32
