#pragma once
// The page's dialogs. A page cannot stop a handler to wait for the user, so a question
// the core asks (a file name to save under, an archive's member) is put to the page and
// answered "cancelled"; the page's answer then runs the same command again, and the
// question gets it. Messages and yes/no questions use the browser's own boxes.
#include <functional>
#include <optional>

#include "platform/dialogs.h"

namespace quorbel {

class TWebDialogs : public TDialogs {
public:
  // Where a file saved through the page goes: the page downloads it from there.
  static constexpr const char* DownloadFolder = "/downloads";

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

  // The page's answers, each for the next time the question is asked.
  void AnswerSave(const std::string& fileName, int filterIndex);
  void AnswerMember(std::size_t index) { FMember = index; }
  void AnswerOpen(const std::string& path) { FOpen = path; }
  void ForgetAnswers();

private:
  std::optional<TSaveChoice> FSave;
  std::optional<std::size_t> FMember;
  std::optional<std::string> FOpen;
};

}  // namespace quorbel
