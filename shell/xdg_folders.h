#pragma once
// The user's data and configuration folders after the freedesktop.org Base Directory
// Specification, and the file operations the registration needs in them.
#include <string>

namespace quorbel {

struct TXdgFolders {
  std::string DataHome;    // $XDG_DATA_HOME, default ~/.local/share
  std::string ConfigHome;  // $XDG_CONFIG_HOME, default ~/.config
};

// Reads the environment. A variable that is unset, empty or not an absolute path is
// ignored, as the Base Directory Specification asks. Throws EFileCreateError when the home folder is
// needed and unknown.
TXdgFolders ReadXdgFolders();

// Creates path and any missing parents, new ones readable by the user alone.
// Throws EFileCreateError naming the folder that cannot be made.
void MakeFolders(const std::string& path);

// Sets a folder's modification time to now. A failure is ignored: it only delays what
// depends on the time.
void TouchFolder(const std::string& path);

// The whole file, or an empty text when it does not exist. Throws EFileOpenError.
std::string ReadTextFile(const std::string& path);

// Writes text beside path and renames it into place, on the disk before it returns.
// Throws EFileCreateError or EInOutError.
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace quorbel
