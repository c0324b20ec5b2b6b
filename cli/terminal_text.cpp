#include "terminal_text.h"

#include <iostream>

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

// The length of the well-formed UTF-8 sequence at k, 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t k) {
  const auto c = static_cast<unsigned char>(text[k]);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (k + length > text.size()) return 0;
  for (std::size_t n = 1; n < length; ++n) {
    const auto next = static_cast<unsigned char>(text[k + n]);
    if (next < (n == 1 ? low : 0x80) || next > (n == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

bool IsC1Control(std::string_view text, std::size_t k, std::size_t length) {
  return length == 2 && static_cast<unsigned char>(text[k]) == 0xC2 && static_cast<unsigned char>(text[k + 1]) < 0xA0;
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t k = 0; k < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    const std::size_t length = SequenceLength(utf8, k);
    // A byte of no sequence (Latin-1 text, say) reaches a terminal in 8-bit mode as the
    // C1 control of its value; C1 controls arrive as C2 80 to C2 9F; some terminals obey
    // them as they obey ESC.
    if (length == 0 || IsC1Control(utf8, k, length)) {
      const std::size_t bytes = length == 0 ? 1 : 2;
      for (std::size_t n = 0; n < bytes; ++n) AppendOctal(out, static_cast<unsigned char>(utf8[k + n]));
      k += bytes;
      continue;
    }
    if (const char letter = LetterOf(c); letter != 0) {
      out += '\\';
      out += letter;
    } else if (c < 0x20 || c == 0x7F) {
      AppendOctal(out, c);
    } else {
      out.append(utf8.substr(k, length));
    }
    k += length;
  }
  return out;
}

std::string EscapeJsonForTerminal(std::string_view json) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(json.size());
  for (std::size_t k = 0; k < json.size();) {
    const auto c = static_cast<unsigned char>(json[k]);
    const std::size_t length = SequenceLength(json, k);
    unsigned code = 0;
    if (c == 0x7F) {
      code = 0x7F;
    } else if (length == 0) {
      code = 0xFFFD;  // the replacement character, as a reader of the JSON takes a bad byte
    } else if (IsC1Control(json, k, length)) {
      code = static_cast<unsigned char>(json[k + 1]);
    } else {
      out.append(json.substr(k, length));
      k += length;
      continue;
    }
    k += length == 0 ? 1 : length;
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(code >> shift) & 15];
  }
  return out;
}

// One write per message: standard error is unbuffered.
void ReportError(std::string_view text) { std::cerr << "quorbel-cli: " + ForErrors(text) + '\n'; }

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
