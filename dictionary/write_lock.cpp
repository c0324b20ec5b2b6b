#include "write_lock.h"

#ifdef _WIN32
#include <windows.h>

#include "dictionary/native_path.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quorbel {

namespace {

[[noreturn]] void Busy(const std::string& path) {
  throw EFileBusy(path + " is being changed by another program.");
}

#ifdef _WIN32
// A mutex named after the file's full path, not a lock on the file: Windows' byte-range
// locks keep others from reading, and an open handle of the file would keep the writer
// from renaming its finished file over it. Case is folded as the file system folds it.
std::wstring MutexName(const std::string& path) {
  std::wstring full(32768, L'\0');
  const DWORD length = GetFullPathNameW(SystemPath(path).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length < full.size() ? length : 0);
  if (!full.empty()) CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same name in every build
  for (const wchar_t c : full) hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
  wchar_t digits[17];
  for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = L"0123456789abcdef"[hash & 15];
  digits[16] = L'\0';
  return std::wstring(L"Local\\quorbel-write-") + digits;
}

std::intptr_t OpenAndLock(const std::string& path) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(path).c_str());
  if (mutex == nullptr) return -1;
  // WAIT_ABANDONED: a writer ended without letting go; its changes were never placed or
  // were placed whole, so the file is sound.
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return reinterpret_cast<std::intptr_t>(mutex);
  CloseHandle(mutex);
  if (waited == WAIT_TIMEOUT) Busy(path);
  return -1;
}

bool StillNamed(const std::string&, std::intptr_t) { return true; }  // the name is what is locked

void Release(std::intptr_t handle) {
  ReleaseMutex(reinterpret_cast<HANDLE>(handle));
  CloseHandle(reinterpret_cast<HANDLE>(handle));
}
#else
// flock, not fcntl: an fcntl lock goes when the process closes any descriptor of the
// file, and the writer opens the file again to read it.
std::intptr_t OpenAndLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  int result;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) Busy(path);
    return -1;  // a file system without locks: nothing to hold
  }
  return fd;
}

// The writer before may have renamed a new file over the one locked here after this
// opened it: then the lock guards a file nobody will read again.
bool StillNamed(const std::string& path, std::intptr_t fd) {
  struct stat named {}, held {};
  if (::stat(path.c_str(), &named) != 0 || ::fstat(static_cast<int>(fd), &held) != 0) return true;
  return named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

void Release(std::intptr_t fd) { ::close(static_cast<int>(fd)); }
#endif

}  // namespace

TWriteLock::TWriteLock(const std::string& path) {
  // Each turn follows one replacement by another writer, which the lock then refuses
  // while it works; a file replaced over and over is left to the later steps.
  for (int attempt = 0; attempt < 8; ++attempt) {
    FHandle = OpenAndLock(path);
    if (FHandle < 0 || StillNamed(path, FHandle)) return;
    Release(FHandle);
    FHandle = -1;
  }
}

TWriteLock::~TWriteLock() {
  if (FHandle >= 0) Release(FHandle);
}

}  // namespace quorbel
