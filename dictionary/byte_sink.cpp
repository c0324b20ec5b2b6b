#include "byte_sink.h"

#include <cerrno>
#include <cstring>

#include "errors.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel {

namespace {
constexpr std::size_t SinkBufferSize = 256 * 1024;

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const auto cut = path.find_last_of("\\/:");
#else
  const auto cut = path.find_last_of('/');
#endif
  if (cut == std::string::npos) return ".";
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut + 1);
}

[[noreturn]] void CannotCreate(const std::string& path, int error) {
  throw EFileCreateError(DescribeFileError("Cannot create file", path, error));
}

#ifdef _WIN32
// Stands in for the POSIX calls below: a temporary file in the target's folder.
std::intptr_t CreateBeside(const std::string& path, std::string& tempPath) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    CannotCreate(path, EACCES);
  char name[MAX_PATH + 1];
  if (!GetTempFileNameA(FolderOf(path).c_str(), "qrb", 0, name)) CannotCreate(path, ENOENT);
  tempPath = name;
  const int fd = _open(name, _O_WRONLY | _O_BINARY | _O_TRUNC);
  if (fd < 0) CannotCreate(path, errno);
  return fd;
}
bool WriteAll(std::intptr_t fd, const std::uint8_t* data, std::size_t count) {
  return _write(static_cast<int>(fd), data, static_cast<unsigned>(count)) == static_cast<int>(count);
}
bool CloseFile(std::intptr_t fd) { return _close(static_cast<int>(fd)) == 0; }
bool MoveIntoPlace(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
void RemoveFile(const std::string& path) { DeleteFileA(path.c_str()); }
#else
mode_t NewFileMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;  // a replaced file keeps its mode
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::intptr_t CreateBeside(const std::string& path, std::string& tempPath) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) CannotCreate(path, EISDIR);
    // A file without write permission counts as read-only, for root too.
    if ((info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) CannotCreate(path, EACCES);
  }
  std::string pattern = FolderOf(path);
  if (pattern.back() != '/') pattern += '/';
  pattern += ".quorbel-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) CannotCreate(path, errno);
  tempPath = pattern;
  ::fchmod(fd, NewFileMode(path));
  return fd;
}
bool WriteAll(std::intptr_t fd, const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const ssize_t done = ::write(static_cast<int>(fd), data, count);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    count -= static_cast<std::size_t>(done);
  }
  return true;
}
bool CloseFile(std::intptr_t fd) { return ::close(static_cast<int>(fd)) == 0; }
bool MoveIntoPlace(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}
void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }
#endif
}  // namespace

void TMemorySink::Write(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  FBytes.insert(FBytes.end(), bytes, bytes + count);
}

TFileSink::TFileSink(const std::string& path) : FPath(path) {
  if (path.empty()) CannotCreate(path, ENOENT);
  FHandle = CreateBeside(path, FTempPath);
  FBuffer.reserve(SinkBufferSize);
}

TFileSink::~TFileSink() {
  if (FCommitted) return;
  if (FHandle >= 0) CloseFile(FHandle);
  RemoveFile(FTempPath);
}

void TFileSink::Flush() {
  if (FBuffer.empty()) return;
  const int error = WriteAll(FHandle, FBuffer.data(), FBuffer.size()) ? 0 : errno;
  FBuffer.clear();
  if (error != 0) throw EInOutError(DescribeFileError("Cannot write file", FPath, error));
}

void TFileSink::Write(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (FBuffer.size() + count <= SinkBufferSize) {
    FBuffer.insert(FBuffer.end(), bytes, bytes + count);
    return;
  }
  Flush();
  if (count >= SinkBufferSize) {
    if (!WriteAll(FHandle, bytes, count))
      throw EInOutError(DescribeFileError("Cannot write file", FPath, errno));
    return;
  }
  FBuffer.insert(FBuffer.end(), bytes, bytes + count);
}

void TFileSink::Commit() {
  Flush();
  const bool closed = CloseFile(FHandle);
  FHandle = -1;
  if (!closed) throw EInOutError(DescribeFileError("Cannot write file", FPath, errno));
  if (!MoveIntoPlace(FTempPath, FPath)) CannotCreate(FPath, errno);
  FCommitted = true;
}

}  // namespace quorbel
