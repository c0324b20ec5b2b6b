#pragma once
// The window's dialogs: Qt message boxes and file dialogs behind TDialogs.
#include <QString>

#include "platform/dialogs.h"

class QWidget;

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

private:
  QWidget* FParent;
};

// Texts of the program use CR LF line breaks; Qt's boxes want plain LF.
QString BoxText(const std::string& text);

}  // namespace quorbel
