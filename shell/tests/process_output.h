#pragma once
// Runs a program with an argument vector (no shell) and collects what it prints.
#include <string>
#include <vector>

namespace quorbel::fixtures {

struct TProcessResult {
  int ExitCode = -1;  // -1 when the program could not be started or did not exit normally
  std::string Output;  // standard output
};

TProcessResult RunProgram(const std::vector<std::string>& arguments);

// The first line of the output without its line break.
std::string FirstLine(const std::string& output);

}  // namespace quorbel::fixtures
