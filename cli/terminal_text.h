#pragma once
// Names in a dictionary can hold control characters: printed raw, a crafted name can
// retitle a terminal or clear it. Text bound for a terminal shows them escaped, as ls
// does; text bound for a pipe or a file keeps its exact bytes.
#include <string>
#include <string_view>

namespace quorbel::cli {

// Control characters of UTF-8 text escaped: \a \b \t \n \v \f \r by their letters, the
// others of U+0000 to U+001F, DEL and U+0080 to U+009F as octal bytes (\033, \177,
// \302\233), and every byte that is no part of a well-formed UTF-8 sequence as an octal
// byte too (\233).
std::string EscapeControls(std::string_view utf8);

// The same for JSON text on its way to a terminal, in JSON's own escapes, which JSON
// allows for any character: DEL and U+0080 to U+009F as \u escapes, a byte of no UTF-8
// sequence as \ufffd.
std::string EscapeJsonForTerminal(std::string_view json);

// Writes "quorbel-cli: TEXT" and a line break to standard error, escaped as ForErrors has it:
// every message of the program goes out through here or through ForErrors.
void ReportError(std::string_view text);

// The text as it should reach standard output or standard error: escaped when that is a
// terminal, unchanged otherwise.
std::string ForOutput(std::string_view text);
std::string ForErrors(std::string_view text);
// The same for a text whose CR LF pairs are its own line breaks (the failure text).
std::string LinesForErrors(std::string_view text);

bool OutputIsTerminal();
bool ErrorsAreTerminal();

}  // namespace quorbel::cli
