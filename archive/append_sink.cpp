/*
 * Opens an existing regular file and writes after its last byte, with one set of helpers for
 * Windows and one for POSIX behind the same operations. The constructor stores the length found at
 * opening; the destructor cuts the file back to it if Write was called and Keep was not, then
 * closes the file. A caller that wants lasting data therefore calls Write, Sync and Keep in that
 * order. Failures to open throw EFileCreateError, failures to write or flush EInOutError; a failed
 * cut is not reported.
 */
#include "append_sink.h"

#include <algorithm>
#include <cerrno>

#include "dictionary/errors.h"

#ifdef _WIN32
#include <windows.h>

#include "dictionary/native_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel {

namespace {

#ifdef _WIN32
HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

[[noreturn]] void CannotOpen(const std::string& path, unsigned long error) {
  throw EFileCreateError(DescribeWindowsError("Cannot write file", path, error));
}
[[noreturn]] void CannotWrite(const std::string& path, unsigned long error) {
  throw EInOutError(DescribeWindowsError("Cannot write file", path, error));
}

// Others may go on reading the file, as they may a file being read; nobody else writes.
// A read-only file is refused before it is opened, as TFileSink refuses one: Wine run by
// root would open it for writing all the same.
std::intptr_t OpenAtEnd(const std::string& path, std::int64_t& size) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    CannotOpen(path, ERROR_ACCESS_DENIED);
  HANDLE handle = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) CannotOpen(path, GetLastError());
  LARGE_INTEGER length{};
  const LARGE_INTEGER none{};
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    throw EFileCreateError("Cannot write file \"" + path + "\". It is not a regular file.");
  }
  // WriteFile writes at the file pointer and moves it on, so placing it at the end once makes
  // successive writes append.
  if (!GetFileSizeEx(handle, &length) || !SetFilePointerEx(handle, none, nullptr, FILE_END)) {
    // The error is taken before CloseHandle, which may replace it. The handle must be closed here,
    // as a constructor that throws gets no destructor call.
    const DWORD error = GetLastError();
    CloseHandle(handle);
    CannotOpen(path, error);
  }
  size = length.QuadPart;
  return reinterpret_cast<std::intptr_t>(handle);
}

void WriteAll(std::intptr_t handle, const std::uint8_t* data, std::size_t count, const std::string& path) {
  while (count > 0) {
    // WriteFile counts in 32 bits, so 2.5 GiB goes out as 1, 1 and 0.5 GiB if each call writes all
    // it is given. The minimum is taken before the cast, or 4 GiB would become 0.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, std::size_t{1} << 30));
    DWORD done = 0;
    if (!WriteFile(AsHandle(handle), data, chunk, &done, nullptr)) CannotWrite(path, GetLastError());
    // Success without progress would repeat this loop for ever.
    if (done == 0) CannotWrite(path, ERROR_WRITE_FAULT);
    data += done;
    count -= done;
  }
}

void SyncAll(std::intptr_t handle, const std::string& path) {
  if (!FlushFileBuffers(AsHandle(handle))) CannotWrite(path, GetLastError());
}

void CutBack(std::intptr_t handle, std::int64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = size;
  // SetEndOfFile cuts at the file pointer, so it runs only once the pointer stands at the old
  // size. Nothing is thrown, as the destructor calls this.
  if (SetFilePointerEx(AsHandle(handle), at, nullptr, FILE_BEGIN)) SetEndOfFile(AsHandle(handle));
}

void CloseFile(std::intptr_t handle) { CloseHandle(AsHandle(handle)); }
#else
[[noreturn]] void CannotOpen(const std::string& path, int error) {
  throw EFileCreateError(DescribeFileError("Cannot write file", path, error));
}
[[noreturn]] void CannotWrite(const std::string& path, int error) {
  throw EInOutError(DescribeFileError("Cannot write file", path, error));
}

// A file without write permission counts as read-only, for root too, as TFileSink has it.
std::intptr_t OpenAtEnd(const std::string& path, std::int64_t& size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) CannotOpen(path, errno);
  struct stat info {};
  int error = ::fstat(fd, &info) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw EFileCreateError("Cannot write file \"" + path + "\". It is " + FileKindName(info.st_mode) +
                           ", not a regular file.");
  }
  // Root can open a file of mode 0444 for writing; the owner's write bit decides here, so it is
  // refused with EACCES.
  if (error == 0 && (info.st_mode & S_IWUSR) == 0) error = EACCES;
  if (error != 0) {
    ::close(fd);
    CannotOpen(path, error);
  }
  size = info.st_size;
  return fd;
}

void WriteAll(std::intptr_t fd, const std::uint8_t* data, std::size_t count, const std::string& path) {
  while (count > 0) {
    const ssize_t done = ::write(static_cast<int>(fd), data, count);
    // A signal that came before any byte was written is no failure; the same bytes are tried
    // again.
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) CannotWrite(path, done < 0 ? errno : EIO);
    data += done;
    count -= static_cast<std::size_t>(done);
  }
}

void SyncAll(std::intptr_t fd, const std::string& path) {
  if (::fsync(static_cast<int>(fd)) != 0) CannotWrite(path, errno);
}

void CutBack(std::intptr_t fd, std::int64_t size) {
  while (::ftruncate(static_cast<int>(fd), size) != 0 && errno == EINTR) {
  }
}

void CloseFile(std::intptr_t fd) { ::close(static_cast<int>(fd)); }
#endif

}  // namespace

TAppendSink::TAppendSink(const std::string& path) : FPath(path) { FHandle = OpenAtEnd(path, FOldSize); }

TAppendSink::~TAppendSink() {
  if (FWritten && !FKept) CutBack(FHandle, FOldSize);
  CloseFile(FHandle);
}

void TAppendSink::Write(const void* data, std::size_t count) {
  // Set before writing, because WriteAll can throw with part of the data already in the file, and
  // the destructor must then cut that part off.
  FWritten = true;
  WriteAll(FHandle, static_cast<const std::uint8_t*>(data), count, FPath);
}

void TAppendSink::Sync() { SyncAll(FHandle, FPath); }

}  // namespace quorbel
