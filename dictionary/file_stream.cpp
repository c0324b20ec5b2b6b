#include "file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "errors.h"
#include "limits.h"

#ifdef _WIN32
#include <windows.h>

#include "native_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;

#ifdef _WIN32
std::intptr_t OpenForReading(const std::string& path, std::int64_t& size) {
  // Others may read the file meanwhile, but not write it.
  HANDLE handle = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Windows only says "access denied" for a folder.
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      throw EFileOpenError("Cannot open file \"" + path + "\". It is a folder.");
    throw EFileOpenError(DescribeWindowsError("Cannot open file", path, error));
  }
  // A pipe or a device has no size to measure the records against.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    throw EFileOpenError("Cannot open file \"" + path + "\". It is not a regular file.");
  }
  LARGE_INTEGER length{};
  GetFileSizeEx(handle, &length);
  size = length.QuadPart;
  return reinterpret_cast<std::intptr_t>(handle);
}

std::size_t ReadAt(std::intptr_t handle, std::int64_t position, void* buffer, std::size_t count) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD delivered = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle), buffer, static_cast<DWORD>(count), &delivered, &at))
    return 0;
  return delivered;
}

void CloseHandle(std::intptr_t handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }
#else
std::intptr_t OpenForReading(const std::string& path, std::int64_t& size) {
  // POSIX has no share modes; the file is only ever read. O_NONBLOCK keeps a FIFO without
  // a writer from holding the open; it changes nothing for a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw EFileOpenError(DescribeFileError("Cannot open file", path, errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw EFileOpenError(DescribeFileError("Cannot open file", path, error));
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw EFileOpenError(DescribeFileError("Cannot open file", path, EISDIR));
  }
  // A pipe or a device reports no size (or a wrong one), and the scan measures every
  // record against the size: it would list nothing and call that complete.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw EFileOpenError("Cannot open file \"" + path + "\". It is not a regular file (" +
                         FileKindName(info.st_mode) + ").");
  }
  size = info.st_size;
  return fd;
}

std::size_t ReadAt(std::intptr_t handle, std::int64_t position, void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(static_cast<int>(handle), static_cast<char*>(buffer) + done,
                                count - done, position + static_cast<std::int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // end of file, or an error treated as the end
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void CloseHandle(std::intptr_t handle) { ::close(static_cast<int>(handle)); }
#endif
}  // namespace

TFileStream::TFileStream(const std::string& path) : FPath(path) {
  FHandle = OpenForReading(path, FSize);
  // A walk that only moves forward reads each part of the file at most once: one read
  // per buffer's length of the file, plus one. Offsets are 32-bit, so no dictionary
  // needs more of the file than its first 4 GiB.
  const std::int64_t reachable = std::min<std::int64_t>(FSize, std::int64_t{1} << 32);
  FReadLimit = MaxScatteredReads + static_cast<std::uint64_t>(reachable) / BufferSize + 1;
}

std::size_t TFileStream::ReadFromFile(std::int64_t position, void* buffer, std::size_t count) {
  if (++FReads > FReadLimit)
    throw EDamagedFile("The file \"" + FPath + "\" is damaged: its records send the reader back and forth " +
                       "more than " + std::to_string(FReadLimit) + " times.");
  return ReadAt(FHandle, position, buffer, count);
}

TFileStream::~TFileStream() { CloseHandle(FHandle); }

bool TFileStream::Fill(std::int64_t position) {
  if (FBuffer.empty()) FBuffer.resize(BufferSize);
  FBufferStart = position;
  FBufferLength = ReadFromFile(position, FBuffer.data(), FBuffer.size());
  return FBufferLength > 0;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count && FPosition >= 0 && FPosition < FSize) {
    const std::int64_t offset = FPosition - FBufferStart;
    if (offset < 0 || offset >= static_cast<std::int64_t>(FBufferLength)) {
      // Large reads go straight to the caller's memory.
      if (count - done >= BufferSize) {
        const std::size_t got = ReadFromFile(FPosition, out + done, count - done);
        if (got == 0) break;
        done += got;
        FPosition += static_cast<std::int64_t>(got);
        continue;
      }
      if (!Fill(FPosition)) break;
      continue;
    }
    const std::size_t take =
        std::min(count - done, FBufferLength - static_cast<std::size_t>(offset));
    std::memcpy(out + done, FBuffer.data() + offset, take);
    done += take;
    FPosition += static_cast<std::int64_t>(take);
  }
  return done;
}

}  // namespace quorbel
