#ifdef _WIN32
#include "windows_registrar.h"

#include <shlobj.h>

#include <memory>

#include "dictionary/errors.h"
#include "dictionary/native_path.h"
#include "file_type.h"

namespace quorbel {

namespace {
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
  LONG result = RegCreateKeyExW(FClasses.Root, Utf8ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key.Handle, nullptr);
  if (result == ERROR_SUCCESS) {
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    result = RegSetValueExW(key.Handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  }
  if (result != ERROR_SUCCESS)
    throw ERegistryError("Cannot write the registry key \"" + FClasses.RootName + "\\" + path + "\". " +
                         WindowsErrorText(static_cast<DWORD>(result)));
}

void TWindowsRegistrar::Register(const std::string& programPath) {
  SetDefaultValue(".txd", L"txdfile");
  SetDefaultValue("txdfile", Utf8ToWide(TxdDescription));
  SetDefaultValue("txdfile\\shell", L"Open");
  SetDefaultValue("txdfile\\shell\\Open\\command", L"\"" + Utf8ToWide(programPath) + L"\" \"%1\"");
  // Beside the four: Explorer shows .txd files with the program's own icon, its first.
  SetDefaultValue("txdfile\\DefaultIcon", Utf8ToWide(programPath) + L",0");
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

std::unique_ptr<TFileTypeRegistrar> MakeFileTypeRegistrar() { return std::make_unique<TWindowsRegistrar>(); }

}  // namespace quorbel
#endif
