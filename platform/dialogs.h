#pragma once
// Every modal question, message and file dialog of the program goes through this one
// small interface: the window uses Qt's dialogs, the command-line tool answers from its
// options, and tests answer from a script. Texts are UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorbel {

struct TOpenRequest {
  std::string Filter;       // "Description|*.ext" pairs, as the window states them
  std::string DefaultExt;
  std::string InitialDir;   // empty: the platform's choice
};

struct TSaveRequest {
  std::string Filter;
  std::string DefaultExt;
  std::string FileName;     // proposed name
  int FilterIndex = 1;      // 1-based, the type the dialog opens on
  bool OverwritePrompt = true;
  std::string Title;        // empty: the platform's own ("Save As")
  std::string InitialDir;   // the folder the dialog starts in; empty: the platform's choice
};

// The answer to a question that can also be withdrawn.
enum class TAnswer { Yes, No, Cancel };

struct TSaveChoice {
  std::string FileName;     // full path
  int FilterIndex = 1;      // the type chosen
};

class TDialogs {
public:
  virtual ~TDialogs() = default;
  // A modal box titled with the application title, the text and one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal box with a caption, a question icon and the buttons Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
  // The application's default error report: an error icon, titled with the application title.
  virtual void ShowError(const std::string& text) = 0;
  virtual std::optional<std::string> ChooseFileToOpen(const TOpenRequest& request) = 0;
  virtual std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest& request) = 0;
  // The chosen folder's path, or empty when the user cancels.
  virtual std::string BrowseForFolder(const std::string& title, const std::string& startFolder) = 0;
  // A small modal chooser of one of the dictionaries held by the archive named
  // archiveName, its list filterable by typing. The index in names of the one chosen, or
  // nothing when the user cancels. Programs that cannot ask (the command line) choose
  // nothing, which is why this one has a body.
  virtual std::optional<std::size_t> ChooseArchiveMember(const std::string& archiveName,
                                                         const std::vector<std::string>& names) {
    (void)archiveName;
    (void)names;
    return std::nullopt;
  }
  // A modal box with a caption, a question icon and the buttons Yes, No and Cancel.
  // Programs that cannot ask withdraw the question.
  virtual TAnswer AskYesNoCancel(const std::string& text, const std::string& caption) {
    (void)text;
    (void)caption;
    return TAnswer::Cancel;
  }
  // A small modal box with a caption, a prompt and a line of text that starts as initial,
  // with OK and Cancel; the text on OK, nothing on Cancel.
  virtual std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) {
    (void)caption;
    (void)prompt;
    (void)initial;
    return std::nullopt;
  }
};

}  // namespace quorbel
