/*
 * Finds the user's data and configuration folders from the environment and does the folder and
 * text file work for the registrar. Text files are read and written whole. Failed operations
 * become exceptions that name the path, except in TouchFolder.
 */
#include "xdg_folders.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/byte_sink.h"
#include "dictionary/errors.h"

namespace quorbel {

namespace {
struct TDescriptor {
  int Fd;
  ~TDescriptor() {
    if (Fd >= 0) ::close(Fd);
  }
};

// An empty HOME counts as unset; the user database is asked next.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
    return user->pw_dir;
  throw EFileCreateError("Cannot register the file type: the home folder is not known (HOME is not set).");
}

std::string FolderFromEnvironment(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  // The home folder is looked up only here, so an absolute variable works even when no home is
  // known.
  return HomeFolder() + underHome;
}
}  // namespace

TXdgFolders ReadXdgFolders() {
  return {FolderFromEnvironment("XDG_DATA_HOME", "/.local/share"),
          FolderFromEnvironment("XDG_CONFIG_HOME", "/.config")};
}

void MakeFolders(const std::string& path) {
  // Starting at 1 steps over the leading slash. "/a/b" makes "/a" and then "/a/b", where no
  // further slash is found and the loop ends.
  for (std::string::size_type cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
    const std::string folder = path.substr(0, cut);
    // EEXIST is also what a regular file of that name gives; the stat after the loop tells the two
    // apart for the last part.
    if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      throw EFileCreateError(DescribeFileError("Cannot create folder", folder, errno));
    if (cut == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw EFileCreateError(DescribeFileError("Cannot create folder", path, errno));
  if (!S_ISDIR(info.st_mode)) throw EFileCreateError(DescribeFileError("Cannot create folder", path, ENOTDIR));
}

void TouchFolder(const std::string& path) { ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }

std::string ReadTextFile(const std::string& path) {
  const TDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.Fd < 0) {
    // Lets a first registration start from an empty mimeapps.list.
    if (errno == ENOENT) return {};
    throw EFileOpenError(DescribeFileError("Cannot open file", path, errno));
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(file.Fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is repeated.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw EFileOpenError(DescribeFileError("Cannot read file", path, errno));
    if (count == 0) return text;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

void WriteTextFile(const std::string& path, const std::string& text) {
  TFileSink sink(path);
  sink.Write(text.data(), text.size());
  // A registration file is rewritten whole; after a power cut it must hold the old text
  // or the new one, never nothing: mimeapps.list holds the user's other associations too.
  sink.Commit(TDurability::Synced);
}

}  // namespace quorbel
