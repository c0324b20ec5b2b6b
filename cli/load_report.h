#pragma once
// A load receiver that keeps what the command-line tool reports: the header's count, how
// many lines were listed, whether the walk reached its end, and the failure text.
#include <functional>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "dictionary/catalogue.h"

namespace quorbel::cli {

class TLoadReport final : public TLoadReceiver {
public:
  // Called with each list line as it is made (Latin-1, as the catalogue holds it).
  std::function<void(const std::string&)> OnLine;

  std::uint32_t Count() const { return FCount; }
  std::size_t Listed() const { return FListed; }
  bool Complete() const { return FComplete; }
  const std::optional<std::string>& FailureText() const { return FFailureText; }

  // A user-facing text for an error that ended the load, naming the texture it hit.
  std::string DescribeError(const std::string& message) const;

  void Clearing() override;
  void Title(const std::string& fileName, std::uint32_t count) override;
  void Line(const std::string& listText) override;
  void Failure(const std::string& failureText) override;
  void Finishing(std::uint32_t count) override;

private:
  bool FTitled = false;
  std::uint32_t FCount = 0;
  std::size_t FListed = 0;
  bool FComplete = false;
  std::optional<std::string> FFailureText;
};

// The status of a command whose own work is done: ExitDamaged after a load that stopped at
// a damaged record, whose failure text then goes to standard error; ExitSuccess otherwise.
TExitStatus StatusAfterLoad(const TLoadReport& report);

// The walk of a command's load: the game's own with --all-formats.
inline TWalk ListWalk(bool allFormats) { return allFormats ? TWalk::Chunks : TWalk::Design; }

}  // namespace quorbel::cli
