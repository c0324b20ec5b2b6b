/*
 * Stands in front of the C library by defining fsync, syncfs, rename, open and umask itself; each
 * wrapper passes its call on to the next definition, found through dlsym. While a TSystemCallLog
 * lives, all of them but open also add an entry to one process-wide list; open instead runs the
 * action that a TAfterExclusiveCreate has installed.
 */
#include "system_call_log.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace quorbel::fixtures {

namespace {

std::atomic<bool> Recording{false};
std::mutex Guard;
// Built on first use. Hold Guard while using the returned reference.
std::vector<std::string>& Log() {
  static std::vector<std::string> entries;
  return entries;
}

// The flag is checked before the lock, so calls made while nothing records do not contend for
// Guard.
void Record(std::string entry) {
  if (!Recording.load()) return;
  const std::lock_guard lock(Guard);
  Log().push_back(std::move(entry));
}

std::atomic<const std::function<void()>*> AfterExclusiveCreate{nullptr};

void RunAfterExclusiveCreate() {
  if (const std::function<void()>* action = AfterExclusiveCreate.load()) (*action)();
}

// readlink writes no terminating zero, so the string is built from the returned length.
std::string PathOf(int fd) {
  char buffer[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
  return length < 0 ? "fd " + std::to_string(fd) : std::string(buffer, static_cast<std::size_t>(length));
}

// realpath needs an existing path; otherwise the path is kept as given.
std::string Resolved(const char* path) {
  char buffer[PATH_MAX];
  return ::realpath(path, buffer) ? std::string(buffer) : std::string(path);
}

// RTLD_NEXT skips this program's own definition; calling the function by name would recurse
// without end.
template <typename TFunction>
TFunction* Next(const char* name) {
  void* found = ::dlsym(RTLD_NEXT, name);
  if (found == nullptr) std::abort();
  return reinterpret_cast<TFunction*>(found);
}

}  // namespace

TSystemCallLog::TSystemCallLog() {
  const std::lock_guard lock(Guard);
  Log().clear();
  Recording.store(true);
}

TSystemCallLog::~TSystemCallLog() { Recording.store(false); }

std::vector<std::string> TSystemCallLog::Entries() const {
  const std::lock_guard lock(Guard);
  return Log();
}

TAfterExclusiveCreate::TAfterExclusiveCreate(std::function<void()> action) {
  AfterExclusiveCreate.store(new std::function<void()>(std::move(action)));
}

TAfterExclusiveCreate::~TAfterExclusiveCreate() { delete AfterExclusiveCreate.exchange(nullptr); }

}  // namespace quorbel::fixtures

using quorbel::fixtures::Next;
using quorbel::fixtures::PathOf;
using quorbel::fixtures::Record;
using quorbel::fixtures::Resolved;
using quorbel::fixtures::RunAfterExclusiveCreate;

extern "C" {

int fsync(int fd) {
  Record("fsync " + PathOf(fd));
  return Next<int(int)>("fsync")(fd);
}

int syncfs(int fd) noexcept {
  Record("syncfs " + PathOf(fd));
  return Next<int(int)>("syncfs")(fd);
}

int rename(const char* from, const char* to) noexcept {
  // Resolved before the call, because afterwards the old name is gone; the new one is resolved
  // once it exists.
  const std::string fromPath = Resolved(from);
  const int result = Next<int(const char*, const char*)>("rename")(from, to);
  if (result == 0) Record("rename " + fromPath + " " + Resolved(to));
  return result;
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is only there with these flags, and reading an absent one is undefined.
  // O_TMPFILE shares bits with O_DIRECTORY, so all its bits are compared.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  const int fd = Next<int(const char*, int, ...)>("open")(path, flags, mode);
  // With both flags, success means that this very call created the file.
  if (fd >= 0 && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) RunAfterExclusiveCreate();
  return fd;
}

mode_t umask(mode_t mask) noexcept {
  Record("umask");
  return Next<mode_t(mode_t)>("umask")(mask);
}

}  // extern "C"
