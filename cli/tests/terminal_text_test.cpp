// What reaches a terminal: every byte a terminal could obey as a control is escaped, and
// every well-formed character beyond ASCII is kept.
#include <gtest/gtest.h>

#include "cli/terminal_text.h"

namespace quorbel::cli {
namespace {

struct TEscapeCase {
  const char* Label;
  std::string Text;
  std::string Shown;      // by EscapeControls
  const char* ShownJson;  // by EscapeJsonForTerminal; nullptr where JSON escapes the text itself
};

const TEscapeCase EscapeCases[] = {
    {"ESC and BEL", "a\x1B]0;x\x07", "a\\033]0;x\\a", nullptr},
    {"C1 control as UTF-8", "\xC2\x9B" "2J", "\\302\\2332J", "\\u009b2J"},
    {"C1 control as one Latin-1 byte", "\x9B" "2J", "\\2332J", "\\ufffd2J"},
    {"DEL", "x\x7F", "x\\177", "x\\u007f"},
    {"characters beyond ASCII", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xA0", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xA0",
     "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xA0"},
    {"sequence cut short", "a\xC3", "a\\303", "a\\ufffd"},
    {"overlong form of ESC", "\xC0\x9B", "\\300\\233", "\\ufffd\\ufffd"},
    {"surrogate", "\xED\xA0\x80", "\\355\\240\\200", "\\ufffd\\ufffd\\ufffd"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\364\\220\\200\\200", "\\ufffd\\ufffd\\ufffd\\ufffd"},
};

TEST(TerminalText, EscapesWhatATerminalWouldObey) {
  for (const TEscapeCase& c : EscapeCases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(EscapeControls(c.Text), c.Shown);
    if (c.ShownJson) {
      EXPECT_EQ(EscapeJsonForTerminal(c.Text), c.ShownJson);
    }
  }
}

}  // namespace
}  // namespace quorbel::cli
