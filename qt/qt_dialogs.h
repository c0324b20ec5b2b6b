#pragma once
// The window's dialogs: Qt message boxes and file dialogs behind TDialogs.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/dialogs.h"

namespace quorbel {

// The application title that message boxes and the error report carry.
inline const char* const ApplicationTitle = "Quorbel";

class TQtDialogs final : public TDialogs {
public:
  // parent: the window the boxes belong to; may be set later, when the window exists.
  explicit TQtDialogs(QWidget* parent = nullptr) : FParent(parent) {}
  void SetParent(QWidget* parent) { FParent = parent; }

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest& request) override;
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest& request) override;
  std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override;
  std::optional<std::size_t> ChooseArchiveMember(const std::string& archiveName,
                                                 const std::vector<std::string>& names) override;
  TAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

private:
  QWidget* FParent;
};

// Gives the keyboard back when a modal dialog closes: to the window that was active when it
// opened, or else to the window of fallback. Window managers do not always do it; after
// the batch dialog's question the keyboard at times reached no window until a click.
class TFocusReturn {
public:
  explicit TFocusReturn(QWidget* fallback);
  ~TFocusReturn();
  TFocusReturn(const TFocusReturn&) = delete;
  TFocusReturn& operator=(const TFocusReturn&) = delete;

private:
  QPointer<QWidget> FWindow;
};

// Texts of the program use CR LF line breaks; Qt's boxes want plain LF.
QString BoxText(const std::string& text);

}  // namespace quorbel
