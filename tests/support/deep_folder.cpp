#include "deep_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace quorbel::fixtures {

namespace {

// Opens (and first makes, when missing) the folder name inside the folder at fd.
int EnterFolder(int fd, const std::string& name) {
  if (::mkdirat(fd, name.c_str(), 0700) != 0 && errno != EEXIST) throw std::runtime_error("cannot make " + name);
  const int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (inner < 0) throw std::runtime_error("cannot open " + name);
  return inner;
}

}  // namespace

TDeepFolder::TDeepFolder(const std::string& parent, std::size_t length) : FPath(parent) {
  ::mkdir(parent.c_str(), 0700);
  FFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFd < 0) throw std::runtime_error("cannot open " + parent);
  while (FPath.size() < length) {
    // Each step adds a separator and a name of at least one character, so that a rest of
    // one character could not be met: 202 takes 199 and 2 more, not 200 and 1 more.
    const std::size_t rest = length - FPath.size();
    if (rest < 2) throw std::runtime_error("no folder name fits");
    const std::string name(rest == 202 ? 199 : std::min<std::size_t>(200, rest - 1), 'd');
    const int inner = EnterFolder(FFd, name);
    ::close(FFd);
    FFd = inner;
    FPath += "/" + name;
  }
}

TDeepFolder::~TDeepFolder() { ::close(FFd); }

void TDeepFolder::SaveFile(const std::string& name, const TBytes& bytes) const {
  int fd = ::dup(FFd);
  std::size_t start = 0;
  for (std::size_t slash; (slash = name.find('/', start)) != std::string::npos; start = slash + 1) {
    const int inner = EnterFolder(fd, name.substr(start, slash - start));
    ::close(fd);
    fd = inner;
  }
  const int file = ::openat(fd, name.substr(start).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::close(fd);
  if (file < 0) throw std::runtime_error("cannot create " + name);
  const bool written = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(file);
  if (!written) throw std::runtime_error("cannot write " + name);
}

}  // namespace quorbel::fixtures
