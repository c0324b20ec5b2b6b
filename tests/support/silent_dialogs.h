#pragma once
// A TDialogs that shows nothing and answers every question alike, for benchmarks and fuzz
// runs, where no one is there to answer.
#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace quorbel::fixtures {

class TSilentDialogs final : public TDialogs {
public:
  explicit TSilentDialogs(bool yes = false) : FYes(yes) {}
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return FYes; }
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest&) override { return std::nullopt; }
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest&) override { return std::nullopt; }
  std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }

private:
  bool FYes;
};

}  // namespace quorbel::fixtures
