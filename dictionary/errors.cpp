#include "errors.h"

#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quorbel {

std::string DescribeFileError(const char* what, const std::string& path, int errorNumber) {
  return std::string(what) + " \"" + path + "\". " + std::strerror(errorNumber);
}

#ifndef _WIN32
std::string FileKindName(unsigned int mode) {
  if (S_ISDIR(mode)) return "a folder";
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
