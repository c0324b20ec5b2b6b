#include "byte_sink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "errors.h"
#include "temporary_files.h"

#ifdef _WIN32
#include <windows.h>

#include "native_path.h"
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel {

namespace {
constexpr std::size_t SinkBufferSize = 256 * 1024;

// Why a call failed, as the platform tells it: errno on POSIX, GetLastError() on Windows,
// whose own codes say more than the C library's errno (a sharing violation, a refused name).
using TErrorCode = unsigned long;

#ifdef _WIN32
TErrorCode LastError() { return GetLastError(); }
constexpr TErrorCode NameTaken = ERROR_FILE_EXISTS;
constexpr TErrorCode NoSuchFile = ERROR_PATH_NOT_FOUND;
std::string Describe(const char* what, const std::string& path, TErrorCode code) {
  return DescribeWindowsError(what, path, code);
}
unsigned long ProcessId() { return GetCurrentProcessId(); }
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
#else
TErrorCode LastError() { return static_cast<TErrorCode>(errno); }
constexpr TErrorCode NameTaken = EEXIST;
constexpr TErrorCode NoSuchFile = ENOENT;
std::string Describe(const char* what, const std::string& path, TErrorCode code) {
  return DescribeFileError(what, path, static_cast<int>(code));
}
unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }
bool IsSeparator(char c) { return c == '/'; }
#endif

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const auto cut = path.find_last_of("\\/:");
#else
  const auto cut = path.find_last_of('/');
#endif
  if (cut == std::string::npos) return ".";
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut + 1);
}

// The temporary's name without its random part: hidden beside the target (on Windows
// "C:" stays the drive's current folder).
std::string TemporaryPrefix(const std::string& path) {
  std::string prefix = FolderOf(path);
  if (!IsSeparator(prefix.back()) && prefix.back() != ':') prefix += '/';
  return prefix + ".quorbel-";
}

[[noreturn]] void CannotCreate(const std::string& path, TErrorCode error) {
  throw EFileCreateError(Describe("Cannot create file", path, error));
}

[[noreturn]] void NotRegular(const std::string& path, const std::string& kind) {
  throw EFileCreateError("Cannot create file \"" + path + "\". It is " + kind +
                         "; only regular files are replaced.");
}

[[noreturn]] void CannotWrite(const std::string& path, TErrorCode error) {
  throw EInOutError(Describe("Cannot write file", path, error));
}

// Six characters from a generator of this thread's own: writers on several threads draw
// names without sharing state.
std::string RandomSuffix() {
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 engine([] {
    std::random_device device;
    return (std::uint64_t{device()} << 32 ^ device()) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::hash<std::thread::id>{}(std::this_thread::get_id()) ^ std::uint64_t{ProcessId()};
  }());
  std::uint64_t value = engine();
  std::string suffix(6, 'X');
  for (char& c : suffix) {
    c = Letters[value % (sizeof Letters - 1)];
    value /= sizeof Letters - 1;
  }
  return suffix;
}

#ifdef _WIN32
HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Stands in for the POSIX calls below. Links and junctions are reparse points; a device
// name (NUL, COM1) opens as something other than a disk file.
void RefuseUnlessReplaceable(const std::string& path) {
  const std::wstring name = SystemPath(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) NotRegular(path, "a link");
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) NotRegular(path, "a folder");
  if (attributes & FILE_ATTRIBUTE_READONLY) CannotCreate(path, ERROR_ACCESS_DENIED);
  HANDLE handle = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  if (type != FILE_TYPE_DISK) NotRegular(path, "a device");
}

// A temporary file of a name of our own in the target's folder: GetTempFileName would
// not take a folder beyond 246 characters.
std::intptr_t CreateBeside(const std::string& path, const std::string& fixedName, std::string& tempPath) {
  RefuseUnlessReplaceable(path);
  const std::string prefix = TemporaryPrefix(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = fixedName.empty() ? prefix + RandomSuffix() : fixedName;
    HANDLE handle = CreateFileW(SystemPath(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS && fixedName.empty()) continue;
      CannotCreate(path, error);
    }
    tempPath = candidate;
    return reinterpret_cast<std::intptr_t>(handle);
  }
  CannotCreate(path, ERROR_FILE_EXISTS);
}
bool WriteAll(std::intptr_t handle, const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, std::size_t{1} << 30));
    DWORD done = 0;
    if (!WriteFile(AsHandle(handle), data, chunk, &done, nullptr)) return false;
    if (done == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data += done;
    count -= done;
  }
  return true;
}
bool SyncFile(std::intptr_t handle) { return FlushFileBuffers(AsHandle(handle)) != 0; }
bool CloseFile(std::intptr_t handle) { return CloseHandle(AsHandle(handle)) != 0; }
void RefuseIfNoLongerReplaceable(const std::string& path) { RefuseUnlessReplaceable(path); }
TErrorCode MoveIntoPlace(const std::string& from, const std::string& to, TDurability durability) {
  DWORD flags = MOVEFILE_REPLACE_EXISTING;
  if (durability == TDurability::Synced) flags |= MOVEFILE_WRITE_THROUGH;
  return MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), flags) ? 0 : GetLastError();
}
// Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
TErrorCode MoveIfAbsent(const std::string& from, const std::string& to) {
  if (MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), 0)) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : error;
}
// MOVEFILE_WRITE_THROUGH has put the move on the disk already.
void SyncFolder(const std::string&, const std::string&) {}
void RemoveFile(const std::string& path) { DeleteFileW(SystemPath(path).c_str()); }
#else
// The existing target, when there is one: only a writable regular file may be replaced.
bool InspectTarget(const std::string& path, struct stat& info) {
  if (::lstat(path.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) CannotCreate(path, EISDIR);
  if (!S_ISREG(info.st_mode)) NotRegular(path, FileKindName(info.st_mode));
  // A file without write permission counts as read-only, for root too; otherwise the
  // system says why it may not be written (a read-only file system, say).
  if ((info.st_mode & S_IWUSR) == 0) CannotCreate(path, EACCES);
  if (::access(path.c_str(), W_OK) != 0) CannotCreate(path, LastError());
  return true;
}

// A replaced file keeps its owner and group, which only root may give away (EPERM for
// anyone else, whose own file it then becomes, as a copy of it would), then its mode:
// fchown clears the set-user-ID bit.
void KeepOwnerAndMode(int fd, const struct stat& info) {
  if (::fchown(fd, info.st_uid, info.st_gid) != 0 && info.st_gid != ::getegid())
    (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid);  // a group of one's own may be kept
  ::fchmod(fd, info.st_mode & 07777);
}

// The temporary is created with the mode the new file is to have: 0666 for a new file,
// which the system narrows by the process's umask (or the folder's default ACL) itself,
// so the mask is never read, and changing it would race with other threads; a replaced
// file's own mode, set before any data are written.
std::intptr_t CreateBeside(const std::string& path, const std::string& fixedName, std::string& tempPath) {
  struct stat info {};
  const bool replacing = InspectTarget(path, info);
  const std::string prefix = TemporaryPrefix(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = fixedName.empty() ? prefix + RandomSuffix() : fixedName;
    const mode_t mode = replacing ? (info.st_mode & 0666) : 0666;
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST && fixedName.empty()) continue;
    if (fd < 0) CannotCreate(path, errno);
    tempPath = candidate;
    if (replacing) KeepOwnerAndMode(fd, info);
    return fd;
  }
  CannotCreate(path, EEXIST);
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
bool SyncFile(std::intptr_t fd) { return ::fsync(static_cast<int>(fd)) == 0; }
bool CloseFile(std::intptr_t fd) { return ::close(static_cast<int>(fd)) == 0; }
// Checked again just before the rename: something may have taken the name meanwhile.
void RefuseIfNoLongerReplaceable(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) CannotCreate(path, EISDIR);
  if (!S_ISREG(info.st_mode)) NotRegular(path, FileKindName(info.st_mode));
}
TErrorCode MoveIntoPlace(const std::string& from, const std::string& to, TDurability) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
}
TErrorCode MoveIfAbsent(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL: a file system without the flag; ENOSYS: a kernel without the call.
  if (errno != EINVAL && errno != ENOSYS) return LastError();
#endif
  // A hard link is never made over an existing name either.
  if (::link(from.c_str(), to.c_str()) != 0) return LastError();
  ::unlink(from.c_str());
  return 0;
}
// The rename is an entry of the folder; it is on the disk once the folder is.
void SyncFolder(const std::string& folder, const std::string& path) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) CannotWrite(path, errno);
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: folders cannot be synced there
  const int error = errno;
  ::close(fd);
  if (!synced) CannotWrite(path, error);
}
void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }
#endif
}  // namespace

void TMemorySink::Write(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  FBytes.insert(FBytes.end(), bytes, bytes + count);
}

TFileSink::TFileSink(const std::string& path) : TFileSink(path, std::string()) {}

TFileSink::TFileSink(const std::string& path, const std::string& temporaryPath) : FPath(path) {
  if (path.empty()) CannotCreate(path, NoSuchFile);
  FBuffer.reserve(SinkBufferSize);  // nothing may fail between the creation and the end of the constructor
  // What a killed writer left under this name is of no use: it never took its name.
  if (!temporaryPath.empty()) RemoveFile(temporaryPath);
  // No signal may end the process between the creation of the file and its registration.
  const TTemporaryCreation creating;
  FHandle = CreateBeside(path, temporaryPath, FTempPath);
  FTicket = RegisterTemporary(FTempPath);
}

std::string TemporaryBeside(const std::string& path, const std::string& name) { return TemporaryPrefix(path) + name; }

void MoveFileIntoPlace(const std::string& from, const std::string& to) {
  if (const TErrorCode error = MoveIntoPlace(from, to, TDurability::Synced); error != 0) CannotCreate(to, error);
  SyncFolder(FolderOf(to), to);
}

TFileSink::~TFileSink() {
  if (FCommitted) return;
  if (FHandle >= 0) CloseFile(FHandle);
  RemoveFile(FTempPath);
  UnregisterTemporary(FTicket);
}

void TFileSink::Flush() {
  if (FBuffer.empty()) return;
  const TErrorCode error = WriteAll(FHandle, FBuffer.data(), FBuffer.size()) ? 0 : LastError();
  FBuffer.clear();
  if (error != 0) CannotWrite(FPath, error);
}

void TFileSink::Write(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (FBuffer.size() + count <= SinkBufferSize) {
    FBuffer.insert(FBuffer.end(), bytes, bytes + count);
    return;
  }
  Flush();
  if (count >= SinkBufferSize) {
    if (!WriteAll(FHandle, bytes, count)) CannotWrite(FPath, LastError());
    return;
  }
  FBuffer.insert(FBuffer.end(), bytes, bytes + count);
}

void TFileSink::Close(TDurability durability) {
  Flush();
  TErrorCode error = 0;
  if (durability == TDurability::Synced && !SyncFile(FHandle)) error = LastError();
  if (!CloseFile(FHandle) && error == 0) error = LastError();
  FHandle = -1;
  if (error != 0) CannotWrite(FPath, error);
}

// The temporary is gone under its own name; signal handlers must not look for it.
void TFileSink::MarkPlaced() {
  FCommitted = true;
  UnregisterTemporary(FTicket);
}

void TFileSink::Commit(TDurability durability) {
  Close(durability);
  RefuseIfNoLongerReplaceable(FPath);
  if (const TErrorCode error = MoveIntoPlace(FTempPath, FPath, durability); error != 0) CannotCreate(FPath, error);
  MarkPlaced();
  if (durability == TDurability::Synced) SyncFolder(FolderOf(FPath), FPath);
}

bool TFileSink::CommitIfAbsent() {
  Close(TDurability::Deferred);
  const TErrorCode error = MoveIfAbsent(FTempPath, FPath);
  if (error == NameTaken) return false;  // the destructor removes the temporary
  if (error != 0) CannotCreate(FPath, error);
  MarkPlaced();
  return true;
}

void SyncWrittenFiles(const std::vector<std::string>& paths) {
#ifdef _WIN32
  for (const std::string& path : paths) {
    HANDLE handle = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) continue;  // replaced or removed by someone else since
    const bool flushed = FlushFileBuffers(handle) != 0;
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!flushed) CannotWrite(path, error);
  }
#elif defined(__linux__)
  // One call per file system instead of one per file: a flush per file costs a batch of
  // 500 textures several times its own time. Folders on a file system synced already are
  // passed over, so that a run over many dictionaries, each in its own folder, syncs once.
  std::set<std::string> folders;
  for (const std::string& path : paths) folders.insert(FolderOf(path));
  std::set<dev_t> fileSystems;
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EInOutError(DescribeFileError("Cannot write files in", folder, errno));
    struct stat info {};
    if (::fstat(fd, &info) == 0 && !fileSystems.insert(info.st_dev).second) {
      ::close(fd);
      continue;
    }
    const bool synced = ::syncfs(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced) throw EInOutError(DescribeFileError("Cannot write files in", folder, error));
  }
#else
  if (!paths.empty()) ::sync();
#endif
}

}  // namespace quorbel
