#include "input_source.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include "archive/input_address.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/folders.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "dictionary/native_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel::cli {

namespace {

constexpr std::size_t ReadChunk = std::size_t{1} << 20;

#ifdef _WIN32
int OpenForReading(const std::string& path) { return _wopen(SystemPath(path).c_str(), _O_RDONLY | _O_BINARY); }
long ReadSome(int fd, void* buffer, std::size_t count) { return _read(fd, buffer, static_cast<unsigned>(count)); }
void CloseFile(int fd) { _close(fd); }
bool IsTerminal(int fd) { return _isatty(fd) != 0; }
int StandardInput() {
  _setmode(_fileno(stdin), _O_BINARY);
  return _fileno(stdin);
}
// Only a disk file can be opened again and measured; _S_IFCHR covers consoles, devices
// and pipes. A path too long for the C library is left to the file's own open.
bool IsFileOfItsOwn(const std::string& path) {
  struct _stat64 info {};
  return _wstat64(Utf8ToWide(path).c_str(), &info) != 0 || (info.st_mode & _S_IFCHR) == 0;
}
#else
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
long ReadSome(int fd, void* buffer, std::size_t count) { return ::read(fd, buffer, count); }
void CloseFile(int fd) { ::close(fd); }
bool IsTerminal(int fd) { return ::isatty(fd) != 0; }
int StandardInput() { return STDIN_FILENO; }
// A path that cannot be examined is left to the file's own open, which names the reason.
bool IsFileOfItsOwn(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}
#endif

std::vector<std::uint8_t> ReadAll(int fd, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  // Address space only: pages are taken as bytes arrive, and the buffer never moves.
  bytes.reserve(MaxPipedBytes + 1);
  for (;;) {
    const std::size_t room = std::min<std::size_t>(ReadChunk, MaxPipedBytes + 1 - bytes.size());
    if (room == 0)
      throw EFileOpenError("Cannot read \"" + name + "\": it holds more than " + std::to_string(MaxPipedBytes >> 20) +
                           " MiB, more than Quorbel reads from a pipe or device. Save it to a file and name the file.");
    const std::size_t old = bytes.size();
    bytes.resize(old + room);
    const long got = ReadSome(fd, bytes.data() + old, room);
    if (got < 0 && errno == EINTR) {
      bytes.resize(old);
      continue;
    }
    if (got < 0) throw EFileOpenError(DescribeFileError("Cannot read", name, errno));
    bytes.resize(old + static_cast<std::size_t>(got));
    if (got == 0) return bytes;
  }
}

std::vector<std::uint8_t> ReadStandardInput() {
  const int fd = StandardInput();
  if (IsTerminal(fd))
    throw EFileOpenError("Cannot read a dictionary from \"-\": standard input is a terminal. "
                         "Send the dictionary through a pipe, or name its file.");
  return ReadAll(fd, "-");
}

std::vector<std::uint8_t> ReadNamed(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) throw EFileOpenError(DescribeFileError("Cannot open file", path, errno));
  struct TClosing {
    int Fd;
    ~TClosing() { CloseFile(Fd); }
  } closing{fd};
  return ReadAll(fd, path);
}

bool NamesNothing(const std::string& path) { return !PathExists(path); }

// A member of an archive, or the reason the path names nothing: no such file, no such
// entry, a damaged entry, an archive that cannot be read.
std::unique_ptr<TDictionarySource> ThroughArchive(const std::string& path) {
  TInput input = IdentifyInput(path);
  if (input.Kind != TInputKind::ArchiveMember) throw EFileOpenError(input.Problem);
  return std::move(input.Source);
}

}  // namespace

bool NamesArchive(const std::string& argument) {
  return PathExists(argument) && !IsFolder(argument) && HasExtension(FileNamePart(argument), ".img");
}

bool ReadsIntoMemory(const std::string& argument) {
  return argument == "-" || (!NamesNothing(argument) && !NamesArchive(argument) && !IsFileOfItsOwn(argument));
}

std::unique_ptr<TDictionarySource> InputSource(const std::string& argument) {
  if (argument == "-") return std::make_unique<TMemorySource>(argument, ReadStandardInput());
  if (NamesNothing(argument)) return ThroughArchive(argument);
  if (NamesArchive(argument))
    throw EFileOpenError("\"" + argument + "\" is an IMG archive, not a dictionary. Name one of its dictionaries as \"" +
                         argument + "/ENTRY.txd\"; \"quorbel-cli list " + argument + "\" lists its entries.");
  if (IsFileOfItsOwn(argument)) return std::make_unique<TFileSource>(argument);
  return std::make_unique<TMemorySource>(argument, ReadNamed(argument));
}

}  // namespace quorbel::cli
