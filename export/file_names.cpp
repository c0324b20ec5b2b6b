#include "file_names.h"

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

std::string Latin1ToUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size() * 2);
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      result += c;
    } else {
      result += static_cast<char>(0xC0 | code >> 6);
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

std::string ExportFileName(const std::string& dir, const std::string& name, std::string_view extension) {
  std::string safe = name;
  for (char& c : safe)
    if (IsSeparatorInName(c)) c = '_';
  return dir + Latin1ToUtf8(safe) + std::string(extension);
}

}  // namespace quorbel
