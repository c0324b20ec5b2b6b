/*
 * Splits a command line with the shell's own parser and turns each argument after the first into
 * UTF-8.
 */
#include "win32/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "dictionary/native_path.h"
#include "win32/handles.h"

namespace quorbel::win32 {

std::vector<std::string> ArgumentsOf(const wchar_t* commandLine) {
  int count = 0;
  const TLocalMemory<LPWSTR> arguments(CommandLineToArgvW(commandLine, &count));
  std::vector<std::string> result;
  // A failed split gives a null array and so no arguments.
  for (int k = 1; arguments.Data() && k < count; ++k) result.push_back(WideToUtf8(arguments.Data()[k]));
  return result;
}

}  // namespace quorbel::win32
