#pragma once
// File type registration on a freedesktop.org desktop: a shared-mime-info package, a
// desktop entry, the program's icon in the hicolor theme and the default in mimeapps.list,
// then the desktop's databases refreshed.
#include <functional>
#include <string>
#include <vector>

#include "file_type_registrar.h"
#include "xdg_folders.h"

namespace quorbel {

class TXdgRegistrar final : public TFileTypeRegistrar {
public:
  // Runs one refresh tool; the real one is RunInstalledCommand.
  using TRunCommand = std::function<void(const std::vector<std::string>&)>;

  TXdgRegistrar(TXdgFolders folders, TRunCommand runCommand);
  void Register(const std::string& programPath) override;

  std::string MimePackagePath() const;
  std::string DesktopEntryPath() const;
  std::string IconThemePath() const;  // the hicolor theme's folder in the user's data
  std::string MimeAppsListPath() const;

private:
  void WriteIcons();
  void WriteDefaultApplication();
  void RefreshDatabases();

  TXdgFolders FFolders;
  TRunCommand FRunCommand;
};

}  // namespace quorbel
