#pragma once
// A TDialogs that records every call and answers from queues that a test fills.
// An unexpected question fails the test instead of blocking it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialogs.h"

namespace quorbel::fixtures {

class TScriptedDialogs : public TDialogs {
public:
  struct TCall {
    // "message", "question", "error", "open", "save", "folder", "member", "choice" (Yes, No
    // or Cancel), "text"
    std::string Kind;
    std::string Text;
    std::string Caption;
  };

  std::vector<TCall> Calls;
  std::deque<bool> YesNoAnswers;
  std::deque<TAnswer> YesNoCancelAnswers;
  std::deque<std::optional<std::string>> TextAnswers;
  std::deque<std::optional<std::string>> OpenAnswers;
  std::deque<std::optional<TSaveChoice>> SaveAnswers;
  std::deque<std::string> FolderAnswers;
  // The chooser of an archive's dictionaries: each answer is a name to pick (compared
  // exactly) or nothing for a cancel; a name that is not offered fails the test.
  std::deque<std::optional<std::string>> MemberAnswers;
  std::vector<std::vector<std::string>> MemberLists;  // the names offered, per call
  std::vector<TSaveRequest> SaveRequests;
  std::vector<TOpenRequest> OpenRequests;
  // Runs while a question is open, as the user's other programs might.
  std::function<void(const std::string& text)> OnQuestion;

  void ShowMessage(const std::string& text) override { Calls.push_back({"message", text, ""}); }
  void ShowError(const std::string& text) override { Calls.push_back({"error", text, ""}); }
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    Calls.push_back({"question", text, caption});
    if (OnQuestion) OnQuestion(text);
    if (YesNoAnswers.empty()) {
      ADD_FAILURE() << "unexpected question: " << caption << ": " << text;
      return false;
    }
    const bool answer = YesNoAnswers.front();
    YesNoAnswers.pop_front();
    return answer;
  }
  TAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
    Calls.push_back({"choice", text, caption});
    if (YesNoCancelAnswers.empty()) {
      ADD_FAILURE() << "unexpected question: " << caption << ": " << text;
      return TAnswer::Cancel;
    }
    const TAnswer answer = YesNoCancelAnswers.front();
    YesNoCancelAnswers.pop_front();
    return answer;
  }
  // The call's Text is the prompt and the starting text, "prompt|initial".
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override {
    Calls.push_back({"text", prompt + "|" + initial, caption});
    return Take(TextAnswers, "text box");
  }
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest& request) override {
    Calls.push_back({"open", request.InitialDir, ""});
    OpenRequests.push_back(request);
    return Take(OpenAnswers, "open dialog");
  }
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest& request) override {
    Calls.push_back({"save", request.FileName, ""});
    SaveRequests.push_back(request);
    return Take(SaveAnswers, "save dialog");
  }
  std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override {
    Calls.push_back({"folder", startFolder, title});
    if (FolderAnswers.empty()) return {};
    std::string answer = FolderAnswers.front();
    FolderAnswers.pop_front();
    return answer;
  }

  std::optional<std::size_t> ChooseArchiveMember(const std::string& archiveName,
                                                 const std::vector<std::string>& names) override {
    Calls.push_back({"member", archiveName, ""});
    MemberLists.push_back(names);
    const std::optional<std::string> answer = Take(MemberAnswers, "archive chooser");
    if (!answer) return std::nullopt;
    for (std::size_t k = 0; k < names.size(); ++k)
      if (names[k] == *answer) return k;
    ADD_FAILURE() << "the chooser offers no \"" << *answer << "\"";
    return std::nullopt;
  }

  std::size_t Count(const std::string& kind) const {
    std::size_t n = 0;
    for (const TCall& call : Calls) n += call.Kind == kind;
    return n;
  }

private:
  template <typename T>
  static T Take(std::deque<T>& queue, const char* what) {
    if (queue.empty()) {
      ADD_FAILURE() << "unexpected " << what;
      return T{};
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
};

}  // namespace quorbel::fixtures
