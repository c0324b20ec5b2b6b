#pragma once
// The program's arguments as the core takes them.
#include <string>
#include <vector>

namespace quorbel::win32 {

// The arguments of commandLine (split as CommandLineToArgvW splits them: quotes group
// blanks, backslashes before a quote escape it) without the program's own path, as UTF-8.
std::vector<std::string> ArgumentsOf(const wchar_t* commandLine);

}  // namespace quorbel::win32
