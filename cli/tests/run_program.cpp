#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "tests/support/dictionary_writer.h"

extern char** environ;

namespace quorbel::cli {

namespace {

struct TDescriptor {
  int Fd = -1;
  ~TDescriptor() { Close(); }
  void Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
  }
};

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
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    input[0].Fd = ends[0];
    input[1].Fd = ends[1];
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
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);
  input[0].Close();
  terminal.Close();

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
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (options.OnTerminal) return result;
  if (!options.OutputPath) {
    const fixtures::TBytes out = fixtures::LoadFile(outPath);
    result.Out.assign(out.begin(), out.end());
  }
  const fixtures::TBytes err = fixtures::LoadFile(errPath);
  result.Err.assign(err.begin(), err.end());
  return result;
}

}  // namespace quorbel::cli
