#include "file_names.h"

#include "dictionary/latin1.h"

namespace quorbel {

namespace {

bool IsSeparatorInName(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/' || c == ':';
#else
  return c == '/';
#endif
}

}  // namespace

std::string ExportFileName(const std::string& dir, const std::string& name, std::string_view extension) {
  std::string safe = name;
  for (char& c : safe)
    if (IsSeparatorInName(c)) c = '_';
  return dir + Latin1ToUtf8(safe) + std::string(extension);
}

}  // namespace quorbel
