// The shell's folder browser, opened on a start folder.
#include <windows.h>
#include <shlobj.h>

#include "dictionary/native_path.h"
#include "win32/modal.h"
#include "win32/win32_dialogs.h"

namespace quorbel::win32 {

namespace {

// Selects the start folder (data) once the browser is up; the browser ignores a folder
// that does not exist.
int CALLBACK BrowseCallback(HWND window, UINT event, LPARAM, LPARAM data) {
  if (event == BFFM_INITIALIZED) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

class TItemList {
public:
  explicit TItemList(PIDLIST_ABSOLUTE items) : FItems(items) {}
  ~TItemList() { CoTaskMemFree(FItems); }
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;
  PIDLIST_ABSOLUTE Get() const { return FItems; }

private:
  PIDLIST_ABSOLUTE FItems;
};

}  // namespace

std::string TWin32Dialogs::BrowseForFolder(const std::string& title, const std::string& startFolder) {
  TKeepFocus keep;
  const std::wstring wideTitle = Utf8ToWide(title);
  const std::wstring start = Utf8ToWide(startFolder);
  wchar_t displayName[MAX_PATH] = L"";
  BROWSEINFOW browse{};
  browse.hwndOwner = Owner();
  browse.pszDisplayName = displayName;
  browse.lpszTitle = wideTitle.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = BrowseCallback;
  browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
  const TItemList chosen(SHBrowseForFolderW(&browse));
  if (!chosen.Get()) return {};
  std::wstring path(32768, L'\0');
  if (!SHGetPathFromIDListEx(chosen.Get(), path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)) return {};
  return WideToUtf8(path.c_str());
}

}  // namespace quorbel::win32
