#pragma once
// The desktop entry that opens .txd files with Quorbel, and the quoting its Exec line
// needs (freedesktop.org Desktop Entry Specification, "The Exec key").
#include <string>

namespace quorbel {

// One argument of an Exec line: quoted when it holds a reserved character, with '"', '`',
// '$' and '\' escaped inside the quotes and '%' doubled, so that a launcher hands it over
// as one argument exactly as given. The result is not yet escaped as a string value.
std::string QuoteExecArgument(const std::string& argument);

// A value escaped by the general rules for string values: '\' and the line break, tab and
// carriage return become two-character escapes. Throws EQuorbelError for any other control
// character, which a desktop entry cannot hold.
std::string EscapeDesktopString(const std::string& value);

// The Exec value that runs programPath with the opened file as its one argument.
std::string ExecValue(const std::string& programPath);

// The whole desktop entry, named Quorbel, listing the .txd MIME type.
std::string DesktopEntryText(const std::string& programPath);

}  // namespace quorbel
