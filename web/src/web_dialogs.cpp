/*
 * Puts the core's questions to the page. A message, a yes/no or a text question is settled in one
 * call; a file to open, a name to save under or an archive's member first returns nothing and goes
 * out through PageAsk, and the page later stores its answer in FOpen, FSave or FMember. When the
 * command runs again, the same method takes the stored answer and empties it, so one answer serves
 * one question.
 */
#include "web_dialogs.h"

#include <emscripten.h>

#include <utility>

#include "platform/file_filter.h"

// clang-format off
EM_JS(void, PageMessage, (const char* kind, const char* text), {
  Module.page.message(UTF8ToString(kind), UTF8ToString(text));
});
EM_JS(int, PageConfirm, (const char* text), { return confirm(UTF8ToString(text)) ? 1 : 0; });
// Returns text allocated on the module's heap, which the caller frees, or 0 when the prompt is
// cancelled; an empty text confirmed with OK is still a pointer.
EM_JS(char*, PagePrompt, (const char* text, const char* initial), {
  const answer = prompt(UTF8ToString(text), UTF8ToString(initial));
  return answer === null ? 0 : allocateUTF8(answer);
});
EM_JS(void, PageAsk, (const char* question, const char* joined, const char* name, int selected), {
  Module.page.ask(UTF8ToString(question), UTF8ToString(joined).split("\n"), UTF8ToString(name), selected);
});
// clang-format on

namespace quorbel {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  return joined;
}

// A dot at the very start does not count: skin.png has an extension, .png alone has none.
bool HasExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot != std::string::npos && dot > 0;
}

// The dialog's type entries, "Description (*.ext)" each, and the extension of each.
std::string TypeExtension(const std::string& filter, int filterIndex) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = filter.find('|'); ; bar = filter.find('|', start)) {
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // Parts alternate description and pattern, and filterIndex counts from 1: in A|*.a|B|*.b index 2
  // gives part 3, *.b. For 0 the unsigned result wraps round, so filterIndex is tested before it
  // is used.
  const std::size_t pattern = static_cast<std::size_t>(filterIndex) * 2 - 1;
  return filterIndex >= 1 && pattern < parts.size() ? ExtensionOfPattern(parts[pattern]) : std::string();
}

// A file name as the user typed it, kept inside the download folder.
std::string DownloadPath(std::string fileName) {
  for (char& c : fileName)
    if (c == '/' || c == '\\') c = '_';
  // By now ../a.png has become .._a.png; a bare . or .. has no separator to replace and would name
  // the folder itself or its parent.
  if (fileName.empty() || fileName == "." || fileName == "..") fileName = "_";
  return std::string(TWebDialogs::DownloadFolder) + "/" + fileName;
}

}  // namespace

void TWebDialogs::ShowMessage(const std::string& text) { PageMessage("message", text.c_str()); }

void TWebDialogs::ShowError(const std::string& text) { PageMessage("error", text.c_str()); }

bool TWebDialogs::AskYesNo(const std::string& text, const std::string&) { return PageConfirm(text.c_str()) != 0; }

// The browser's box has two buttons: OK is Yes, and Cancel withdraws the question.
TAnswer TWebDialogs::AskYesNoCancel(const std::string& text, const std::string&) {
  return PageConfirm(text.c_str()) ? TAnswer::Yes : TAnswer::Cancel;
}

std::optional<std::string> TWebDialogs::AskText(const std::string&, const std::string& prompt,
                                                const std::string& initial) {
  char* answer = PagePrompt(prompt.c_str(), initial.c_str());
  if (!answer) return std::nullopt;
  std::string text(answer);
  free(answer);
  return text;
}

// The page's file chooser opens; the file chosen, put into the module's files, is the answer.
std::optional<std::string> TWebDialogs::ChooseFileToOpen(const TOpenRequest&) {
  if (FOpen) return std::exchange(FOpen, std::nullopt);
  PageAsk("open", "", "", 0);
  return std::nullopt;
}

std::optional<TSaveChoice> TWebDialogs::ChooseFileToSave(const TSaveRequest& request) {
  if (FSave) {
    // Moving out of an optional leaves it engaged with a moved-from value; the reset is what makes
    // the next question ask again.
    std::optional<TSaveChoice> choice = std::move(FSave);
    FSave.reset();
    if (!HasExtension(choice->FileName)) choice->FileName += "." + TypeExtension(request.Filter, choice->FilterIndex);
    choice->FileName = DownloadPath(choice->FileName);
    return choice;
  }
  const std::string types = Joined(NameFiltersFromPairs(request.Filter));
  PageAsk("save", types.c_str(), request.FileName.c_str(), request.FilterIndex);
  return std::nullopt;
}

void TWebDialogs::ForgetAnswers() {
  FSave.reset();
  FMember.reset();
  FOpen.reset();
}

void TWebDialogs::AnswerSave(const std::string& fileName, int filterIndex) { FSave = TSaveChoice{fileName, filterIndex}; }

std::string TWebDialogs::BrowseForFolder(const std::string&, const std::string&) { return {}; }

std::optional<std::size_t> TWebDialogs::ChooseArchiveMember(const std::string& archiveName,
                                                            const std::vector<std::string>& names) {
  if (FMember) {
    // Used up before the range check, so an index past the names passed now counts as cancelled
    // and is not tried again.
    const std::size_t member = *FMember;
    FMember.reset();
    if (member < names.size()) return member;
    return std::nullopt;
  }
  PageAsk("member", Joined(names).c_str(), archiveName.c_str(), 0);
  return std::nullopt;
}

}  // namespace quorbel
