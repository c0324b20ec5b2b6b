#ifdef _WIN32
#include "windows_registrar.h"

#include <shlobj.h>

#include <memory>

#include "file_type.h"

namespace quorbel {

namespace {
std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string SystemMessage(LONG code) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = text != nullptr ? text : "Error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

struct TKey {
  HKEY Handle = nullptr;
  ~TKey() {
    if (Handle != nullptr) RegCloseKey(Handle);
  }
};
}  // namespace

// Opens the key, creating it when missing, and sets its default value as REG_SZ with
// the terminating zero. Other values of the key stay.
void TWindowsRegistrar::SetDefaultValue(const std::string& keyName, const std::wstring& value) const {
  const std::string path = FClasses.Path.empty() ? keyName : FClasses.Path + "\\" + keyName;
  TKey key;
  LONG result = RegCreateKeyExW(FClasses.Root, Widen(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key.Handle, nullptr);
  if (result == ERROR_SUCCESS) {
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    result = RegSetValueExW(key.Handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  }
  if (result != ERROR_SUCCESS)
    throw ERegistryError("Cannot write the registry key \"" + FClasses.RootName + "\\" + path + "\". " +
                         SystemMessage(result));
}

void TWindowsRegistrar::Register(const std::string& programPath) {
  SetDefaultValue(".txd", L"txdfile");
  SetDefaultValue("txdfile", Widen(TxdDescription));
  SetDefaultValue("txdfile\\shell", L"Open");
  SetDefaultValue("txdfile\\shell\\Open\\command", L"\"" + Widen(programPath) + L"\" \"%1\"");
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

std::unique_ptr<TFileTypeRegistrar> MakeFileTypeRegistrar() { return std::make_unique<TWindowsRegistrar>(); }

}  // namespace quorbel
#endif
