#pragma once
// File type registration in the Windows registry: four default values under a classes
// key, written in order, and the icon the shell shows, then one notification to the shell.
#ifdef _WIN32
#include <windows.h>

#include <string>

#include "file_type_registrar.h"

namespace quorbel {

// Where the four keys go. The program writes the current user's classes
// (HKEY_CURRENT_USER\Software\Classes), which the shell merges into HKEY_CLASSES_ROOT;
// the classes root itself sends new keys to the machine's classes, which an unelevated
// user may not write. Tests point it at a scratch key.
struct TClassesKey {
  HKEY Root = HKEY_CURRENT_USER;
  std::string RootName = "HKEY_CURRENT_USER";  // how messages name Root
  std::string Path = "Software\\Classes";      // relative to Root
};

class TWindowsRegistrar final : public TFileTypeRegistrar {
public:
  explicit TWindowsRegistrar(TClassesKey classes = {}) : FClasses(std::move(classes)) {}
  // Throws ERegistryError naming the key that cannot be created or written.
  void Register(const std::string& programPath) override;

private:
  void SetDefaultValue(const std::string& keyName, const std::wstring& value) const;

  TClassesKey FClasses;
};

}  // namespace quorbel
#endif
