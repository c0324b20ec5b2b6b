#pragma once
// Runs a program to its end and keeps what it printed and its exit status.
#include <string>
#include <vector>

namespace quorbel::cli {

struct TRunResult {
  int Status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace quorbel::cli
