#pragma once
// The path of the open dictionary, shared by the whole program. Empty at start; set just
// before each load and left as it is when the load fails. Native bytes (UTF-8 on Linux);
// a name from the command line stays as it was given, relative or not.
#include <string>

extern std::string CurrentFileName;
