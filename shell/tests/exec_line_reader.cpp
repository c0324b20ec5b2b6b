/*
 * Decodes an Exec value in three passes: string escapes over the whole value, then splitting into
 * arguments, then field codes in each argument. Because field codes come last, an opened path with
 * blanks in it stays one argument. Malformed text is reported through ADD_FAILURE, which fails the
 * running test but does not stop the reader, so the caller still gets what could be read.
 */
#include "exec_line_reader.h"

#include <gtest/gtest.h>

namespace quorbel::fixtures {

namespace {
// A single pass from left to right, so a backslash that came out of an escape is not read again:
// two backslashes and an n give one backslash and an n, not a line break.
std::string UnescapeString(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
      continue;
    }
    if (++i == value.size()) {
      ADD_FAILURE() << "value ends in a lone backslash: " << value;
      break;
    }
    switch (value[i]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default: ADD_FAILURE() << "unknown escape \\" << value[i] << " in " << value;
    }
  }
  return text;
}

std::vector<std::string> SplitArguments(const std::string& line) {
  const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string argument;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // Stepping over the backslash here makes the sign behind it plain text, so the loop
        // condition does not take an escaped quote for the closing one.
        if (line[i] == '\\' && i + 1 < line.size() && std::string("\"`$\\").find(line[i + 1]) != std::string::npos) ++i;
        else if (std::string("\"`$\\").find(line[i]) != std::string::npos) ADD_FAILURE() << "unescaped " << line[i] << " in quotes: " << line;
        argument += line[i];
      }
      if (i == line.size()) ADD_FAILURE() << "unterminated quote: " << line;
      // Steps over the closing quote. After an unterminated one this leaves i past the end, which
      // is why the next test checks the range first.
      ++i;
      if (i < line.size() && line[i] != ' ') ADD_FAILURE() << "quote not followed by a blank: " << line;
    } else {
      for (; i < line.size() && line[i] != ' '; ++i) {
        if (reserved.find(line[i]) != std::string::npos) ADD_FAILURE() << "reserved " << line[i] << " outside quotes: " << line;
        argument += line[i];
      }
    }
    arguments.push_back(argument);
  }
  return arguments;
}

std::string ExpandFieldCodes(const std::string& argument, const std::string& openedFile) {
  // Only an argument that is exactly %f becomes the opened file. A literal one arrives as %%f and
  // falls through to the loop, which gives back %f.
  if (argument == "%f") return openedFile;
  std::string text;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (argument[i] != '%') {
      text += argument[i];
    } else if (i + 1 < argument.size() && argument[i + 1] == '%') {
      text += '%';
      ++i;
    } else {
      ADD_FAILURE() << "stray field code in " << argument;
    }
  }
  return text;
}
}  // namespace

std::vector<std::string> ReadExecValue(const std::string& value, const std::string& openedFile) {
  std::vector<std::string> arguments = SplitArguments(UnescapeString(value));
  for (std::string& argument : arguments) argument = ExpandFieldCodes(argument, openedFile);
  return arguments;
}

std::string EntryValue(const std::string& entry, const std::string& key) {
  const std::string prefix = key + "=";
  std::size_t start = 0;
  while (start < entry.size()) {
    std::size_t end = entry.find('\n', start);
    if (end == std::string::npos) end = entry.size();
    // The key must stand at the start of a line, so Name does not match inside a longer key that
    // ends in it. The first match wins, whichever group it is in.
    if (entry.compare(start, prefix.size(), prefix) == 0) return entry.substr(start + prefix.size(), end - start - prefix.size());
    start = end + 1;
  }
  return {};
}

}  // namespace quorbel::fixtures
