// The viewer's manual page is written by hand, so this keeps its list of commands in step
// with the window: every menu command under its menu path, with its shortcut, in the
// menu's order.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <fstream>
#include <regex>

#include "window_fixture.h"

namespace quorbel::testing {
namespace {

QString WithoutMnemonics(QString caption) { return caption.remove(u'&'); }

// "File > Extract > Actual Image... (Ctrl+S)"
void ListCommands(const QMenu& menu, const QString& path, std::vector<std::string>& commands) {
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    const QString here = path + " > " + WithoutMnemonics(action->text());
    if (action->menu() != nullptr) {
      ListCommands(*action->menu(), here, commands);
    } else {
      const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
      commands.push_back((shortcut.isEmpty() ? here : here + " (" + shortcut + ")").toStdString());
    }
  }
}

// The tags of the COMMANDS section: .BR "File > Open..." " (Ctrl+O)" or .B "Help > About...".
std::vector<std::string> CommandsOfPage(const std::string& path) {
  std::ifstream page(path);
  EXPECT_TRUE(page) << path;
  const std::regex tag(R"re(^\.BR? "([^"]+)"(?: " \(([^)]+)\)")?$)re");
  std::vector<std::string> commands;
  bool inCommands = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH ")) inCommands = line == ".SH COMMANDS";
    std::smatch match;
    if (inCommands && std::regex_match(line, match, tag))
      commands.push_back(match[2].matched ? match[1].str() + " (" + match[2].str() + ")" : match[1].str());
  }
  return commands;
}

TEST_F(WindowTest, ManualPageListsTheMenuAsTheWindowHasIt) {
  std::vector<std::string> window;
  for (const QAction* menu : Form->menuBar()->actions())
    ListCommands(*menu->menu(), WithoutMnemonics(menu->text()), window);
  EXPECT_EQ(CommandsOfPage(QUORBEL_VIEWER_PAGE), window);
  EXPECT_FALSE(window.empty());
}

}  // namespace
}  // namespace quorbel::testing
