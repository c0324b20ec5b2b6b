#include "terminal_text.h"

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace quorbel::cli {

namespace {

void AppendOctal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

char LetterOf(unsigned char c) {
  switch (c) {
    case '\a': return 'a';
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\v': return 'v';
    case '\f': return 'f';
    case '\r': return 'r';
    default: return 0;
  }
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    // C1 controls arrive as C2 80 to C2 9F; some terminals obey them as they obey ESC.
    if (c == 0xC2 && k + 1 < utf8.size() && static_cast<unsigned char>(utf8[k + 1]) < 0xA0 &&
        static_cast<unsigned char>(utf8[k + 1]) >= 0x80) {
      AppendOctal(out, c);
      AppendOctal(out, static_cast<unsigned char>(utf8[++k]));
    } else if (const char letter = LetterOf(c); letter != 0) {
      out += '\\';
      out += letter;
    } else if (c < 0x20 || c == 0x7F) {
      AppendOctal(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool OutputIsTerminal() {
  static const bool terminal = isatty(1) != 0;
  return terminal;
}

bool ErrorsAreTerminal() {
  static const bool terminal = isatty(2) != 0;
  return terminal;
}

std::string ForOutput(std::string_view text) {
  return OutputIsTerminal() ? EscapeControls(text) : std::string(text);
}

std::string ForErrors(std::string_view text) {
  return ErrorsAreTerminal() ? EscapeControls(text) : std::string(text);
}

std::string LinesForErrors(std::string_view text) {
  if (!ErrorsAreTerminal()) return std::string(text);
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    out += EscapeControls(text.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    out += "\r\n";
    start = end + 2;
  }
}

}  // namespace quorbel::cli
