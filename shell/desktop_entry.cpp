/*
 * Builds the text of the desktop entry that starts the program with a file. The program path
 * passes two layers in a fixed order: it is first quoted as one command-line argument, then the
 * whole Exec value is escaped as a desktop entry string.
 */
#include "desktop_entry.h"

#include <string_view>

#include "dictionary/errors.h"
#include "file_type.h"

namespace quorbel {

namespace {
// The characters after which a launcher would split or reinterpret an unquoted argument.
constexpr std::string_view ReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";
// Inside double quotes these still need a backslash.
constexpr std::string_view EscapedInQuotes = "\"`$\\";
}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
  // An empty argument is quoted too, or it would vanish from the command line.
  const bool quoted = argument.empty() || argument.find_first_of(ReservedCharacters) != std::string::npos;
  std::string result;
  if (quoted) result += '"';
  for (const char c : argument) {
    if (quoted && EscapedInQuotes.find(c) != std::string_view::npos) result += '\\';
    // Applies with or without quotes: 100% becomes 100%%.
    if (c == '%') result += '%';  // a single '%' would start a field code
    result += c;
  }
  if (quoted) result += '"';
  return result;
}

std::string EscapeDesktopString(const std::string& value) {
  std::string result;
  for (const char c : value) {
    switch (c) {
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\t': result += "\\t"; break;
      case '\r': result += "\\r"; break;
      default:
        // Without the cast, bytes of UTF-8 text would be negative where char is signed and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          throw EQuorbelError("Cannot write \"" + value + "\" into a desktop entry: it holds a control character.");
        result += c;
    }
  }
  return result;
}

std::string ExecValue(const std::string& programPath) {
  // %f is added after quoting, which would double its percent sign. The path /a$b is quoted as
  // "/a\$b", and escaping then doubles the backslash: "/a\\$b" %f.
  return EscapeDesktopString(QuoteExecArgument(programPath) + " %f");
}

std::string DesktopEntryText(const std::string& programPath) {
  return std::string("[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=Quorbel\n"
                     "GenericName=Texture Dictionary Viewer\n"
                     "Comment=View and extract the textures of GTA Vice City texture dictionaries\n"
                     "Exec=") +
         ExecValue(programPath) +
         "\n"
         "Icon=quorbel\n"
         "Terminal=false\n"
         "Categories=Graphics;Viewer;\n"
         "MimeType=" + TxdMimeType + ";\n";
}

}  // namespace quorbel
