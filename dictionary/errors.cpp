/*
 * Turns an errno value, a Windows error code or a POSIX file mode into message text; the platform
 * decides which of the last two is compiled.
 */
#include "errors.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "native_path.h"
#else
#include <sys/stat.h>
#endif

namespace quorbel {

std::string DescribeFileError(const char* what, const std::string& path, int errorNumber) {
  return std::string(what) + " \"" + path + "\". " + std::strerror(errorNumber);
}

#ifdef _WIN32
std::string WindowsErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer;
  // IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are passed.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length != 0 ? std::wstring(text, length) : std::wstring();
  // Freed only after the copy into wide; on failure text is still null, which LocalFree accepts.
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) wide.pop_back();
  if (wide.empty()) return "Windows error " + std::to_string(code) + ".";
  return WideToUtf8(wide);
}

std::string DescribeWindowsError(const char* what, const std::string& path, unsigned long code) {
  return std::string(what) + " \"" + path + "\". " + WindowsErrorText(code);
}
#else
std::string FileKindName(unsigned int mode) {
  if (S_ISDIR(mode)) return "a folder";
  // Reached only with a mode from lstat, since stat follows the link.
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO or pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISREG(mode)) return "a regular file";
  return "of an unknown kind";
}
#endif

}  // namespace quorbel
