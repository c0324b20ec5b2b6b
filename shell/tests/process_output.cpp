/*
 * Starts the child with its standard output sent into a pipe, drains the pipe to its end and only
 * then waits for the exit code.
 */
#include "process_output.h"

#include <cerrno>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorbel::fixtures {

TProcessResult RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  TProcessResult result;
  char buffer[4096];
  ssize_t count = 0;
  // The end of the pipe is seen only because the parent closed its own write end above. Waiting
  // for the child before reading could hang, since a child that fills the pipe blocks until
  // someone reads.
  while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
    if (count > 0) result.Output.append(buffer, static_cast<std::size_t>(count));
  ::close(pipeEnds[0]);
  if (spawned != 0) return result;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  return result;
}

// Without a line break find returns npos, and substr then takes the whole text.
std::string FirstLine(const std::string& output) { return output.substr(0, output.find('\n')); }

}  // namespace quorbel::fixtures
