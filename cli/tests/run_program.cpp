#include "run_program.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "tests/support/dictionary_writer.h"

#ifdef _WIN32
#include <windows.h>

#include "dictionary/native_path.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace quorbel::cli {

#ifdef _WIN32
namespace {

// Quotes one argument so that the C runtime's parser gives it back unchanged: backslashes
// count only before a double quote, where they are doubled.
std::wstring QuoteArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

struct THandle {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  ~THandle() { Close(); }
  void Close() {
    if (Handle != INVALID_HANDLE_VALUE && Handle != nullptr) CloseHandle(Handle);
    Handle = INVALID_HANDLE_VALUE;
  }
};

// A file the child inherits as one of its standard handles.
HANDLE OpenInherited(const std::string& path, bool forWriting) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(Utf8ToWide(path).c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, forWriting ? CREATE_ALWAYS : OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const TRunOptions& options) {
  // Windows has no pseudo-terminal that a test could read the way a terminal shows text.
  if (options.OnTerminal) throw std::runtime_error("no pseudo-terminal on Windows");
  fixtures::TTempFolder folder;
  const std::string outPath = options.OutputPath.value_or(folder.File("stdout"));
  const std::string errPath = folder.File("stderr");

  THandle input[2];  // the child's end, then ours
  if (options.Input) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&input[0].Handle, &input[1].Handle, &inherit, 0)) throw std::runtime_error("cannot make a pipe");
    SetHandleInformation(input[1].Handle, HANDLE_FLAG_INHERIT, 0);
  } else {
    input[0].Handle = OpenInherited("NUL", false);
  }
  THandle output{OpenInherited(outPath, true)};
  THandle error{OpenInherited(errPath, true)};

  std::wstring commandLine = QuoteArgument(Utf8ToWide(program));
  for (const std::string& argument : arguments) commandLine += L" " + QuoteArgument(Utf8ToWide(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input[0].Handle;
  startup.hStdOutput = output.Handle;
  startup.hStdError = error.Handle;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
    throw std::runtime_error("cannot start " + program);
  const THandle process{child.hProcess};
  const THandle thread{child.hThread};
  input[0].Close();
  output.Close();
  error.Close();

  // As on Linux: the input goes in on a thread of its own, and a program that stops
  // reading early ends the feeding, not the test.
  std::thread feeder;
  if (options.Input) {
    feeder = std::thread([&] {
      const std::string& bytes = *options.Input;
      for (std::size_t done = 0; done < bytes.size();) {
        DWORD put = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(input[1].Handle, bytes.data() + done, chunk, &put, nullptr) || put == 0) break;
        done += put;
      }
      input[1].Close();
    });
  }
  if (feeder.joinable()) feeder.join();
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  TRunResult result;
  // An unhandled exception ends a process with its code, 0xC0000005 and the like.
  result.Status = status >= 0xC0000000u ? -1 : static_cast<int>(status);
  if (!options.OutputPath) {
    const fixtures::TBytes out = fixtures::LoadFile(outPath);
    result.Out.assign(out.begin(), out.end());
  }
  const fixtures::TBytes err = fixtures::LoadFile(errPath);
  result.Err.assign(err.begin(), err.end());
  return result;
}

#else
namespace {

struct TDescriptor {
  int Fd = -1;
  ~TDescriptor() { Close(); }
  void Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
  }
};

// A pipe, read end first. Both close on exec; the child keeps the copies on its standard streams.
void OpenPipe(TDescriptor (&ends)[2]) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  ends[0].Fd = fds[0];
  ends[1].Fd = fds[1];
}

// Everything the pseudo-terminal shows until the program and its children have closed it.
std::string ReadTerminal(int master) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;  // EIO once no one holds the other end
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const TRunOptions& options) {
  fixtures::TTempFolder folder;
  const std::string outPath = options.OutputPath.value_or(folder.File("stdout"));
  const std::string errPath = folder.File("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);

  TDescriptor input[2];
  if (options.Input) {
    OpenPipe(input);
    posix_spawn_file_actions_adddup2(&actions, input[0].Fd, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }

  TDescriptor master, terminal;
  if (options.OnTerminal) {
    master.Fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master.Fd < 0 || ::grantpt(master.Fd) != 0 || ::unlockpt(master.Fd) != 0)
      throw std::runtime_error("cannot open a pseudo-terminal");
    terminal.Fd = ::open(::ptsname(master.Fd), O_RDWR | O_NOCTTY | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, terminal.Fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, terminal.Fd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!options.ErrorsUnread)
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  TDescriptor unread[2];
  if (options.ErrorsUnread) {
    OpenPipe(unread);
    posix_spawn_file_actions_adddup2(&actions, unread[1].Fd, STDERR_FILENO);
  }

  // An ignored signal stays ignored across exec, and this process ignores SIGPIPE once it
  // has fed a program (below).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // The child takes the limit over from this process as it starts.
  rlimit ownLimit{};
  if (options.FileSizeLimit) {
    ::getrlimit(RLIMIT_FSIZE, &ownLimit);
    rlimit lowered = ownLimit;
    lowered.rlim_cur = static_cast<rlim_t>(*options.FileSizeLimit);
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  if (options.FileSizeLimit) ::setrlimit(RLIMIT_FSIZE, &ownLimit);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);
  input[0].Close();
  terminal.Close();
  unread[0].Close();  // no one reads what the program writes to standard error
  unread[1].Close();

  // The input goes in on a thread of its own, so that a program that writes before it
  // has read everything cannot stall both sides; a program that stops reading early
  // closes the pipe, which must not end the test.
  std::thread feeder;
  if (options.Input) {
    ::signal(SIGPIPE, SIG_IGN);
    feeder = std::thread([&] {
      const std::string& bytes = *options.Input;
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(input[1].Fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
      }
      input[1].Close();
    });
  }
  TRunResult result;
  if (options.OnTerminal) result.Out = ReadTerminal(master.Fd);
  if (feeder.joinable()) feeder.join();
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.PeakKilobytes = static_cast<std::uint64_t>(usage.ru_maxrss);
  if (options.OnTerminal) return result;
  if (!options.OutputPath) {
    const fixtures::TBytes out = fixtures::LoadFile(outPath);
    result.Out.assign(out.begin(), out.end());
  }
  if (options.ErrorsUnread) return result;
  const fixtures::TBytes err = fixtures::LoadFile(errPath);
  result.Err.assign(err.begin(), err.end());
  return result;
}
#endif

}  // namespace quorbel::cli
