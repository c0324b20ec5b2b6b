#include "xdg_registrar.h"

#include <filesystem>
#include <system_error>

#include "command_runner.h"
#include "desktop_entry.h"
#include "dictionary/errors.h"
#include "file_type.h"
#include "icon_files.h"
#include "mime_apps_list.h"
#include "mime_package.h"

namespace quorbel {

namespace {
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

// A mimeapps.list that is a link (kept by a dotfile manager, say) is edited where it
// points, so that the link survives the rename into place.
std::string LinkTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

void WriteInto(const std::string& path, const std::string& text) {
  MakeFolders(FolderOf(path));
  WriteTextFile(path, text);
}
}  // namespace

TXdgRegistrar::TXdgRegistrar(TXdgFolders folders, TRunCommand runCommand)
    : FFolders(std::move(folders)), FRunCommand(std::move(runCommand)) {}

std::string TXdgRegistrar::MimePackagePath() const {
  return FFolders.DataHome + "/mime/packages/" + MimePackageFileName;
}

std::string TXdgRegistrar::DesktopEntryPath() const {
  return FFolders.DataHome + "/applications/" + DesktopFileName;
}

std::string TXdgRegistrar::IconThemePath() const { return FFolders.DataHome + "/icons/hicolor"; }

std::string TXdgRegistrar::MimeAppsListPath() const { return FFolders.ConfigHome + "/mimeapps.list"; }

void TXdgRegistrar::Register(const std::string& programPath) {
  // A launcher would look a relative name up on PATH and find something else, or nothing.
  if (!programPath.starts_with('/'))
    throw EQuorbelError("Cannot register the file type: the program's own path \"" + programPath +
                        "\" is not a full path.");
  // Built first: a path that no desktop entry can hold stops the command before it writes.
  const std::string entry = DesktopEntryText(programPath);
  WriteInto(MimePackagePath(), MimePackageText());
  WriteInto(DesktopEntryPath(), entry);
  WriteIcons();
  WriteDefaultApplication();
  RefreshDatabases();
}

// The entry names its icon "quorbel"; without a copy in the user's folders a desktop
// shows a generic icon unless the package was installed.
void TXdgRegistrar::WriteIcons() {
  for (const TIconFile& icon : IconFiles())
    WriteInto(IconThemePath() + "/" + std::string(icon.Folder) + "/" + std::string(icon.Name), std::string(icon.Bytes));
  // An icon cache is trusted while it is newer than the theme's folder, which a file
  // written into an existing size folder leaves as it was.
  TouchFolder(IconThemePath());
}

void TXdgRegistrar::WriteDefaultApplication() {
  MakeFolders(FFolders.ConfigHome);
  const std::string path = LinkTarget(MimeAppsListPath());
  WriteTextFile(path, SetDefaultApplication(ReadTextFile(path), TxdMimeType, DesktopFileName));
}

void TXdgRegistrar::RefreshDatabases() {
  FRunCommand({"update-mime-database", FFolders.DataHome + "/mime"});
  FRunCommand({"update-desktop-database", FFolders.DataHome + "/applications"});
}

#ifndef _WIN32
std::unique_ptr<TFileTypeRegistrar> MakeFileTypeRegistrar() {
  return std::make_unique<TXdgRegistrar>(ReadXdgFolders(), [](const std::vector<std::string>& arguments) {
    RunInstalledCommand(arguments);
  });
}
#endif

}  // namespace quorbel
