/*
 * Keeps the state of one load as the walk reports it: Clearing resets it, Title sets the count,
 * each Line adds one to the listed, and Finishing marks the end. DescribeError and StatusAfterLoad
 * read that state afterwards.
 */
#include "load_report.h"

#include <iostream>

#include "cli/terminal_text.h"
#include "dictionary/latin1.h"

namespace quorbel::cli {

std::string TLoadReport::DescribeError(const std::string& message) const {
  // Before the title step the error concerns the file or its count, not a texture.
  if (!FTitled || FListed >= FCount) return message;
  // FListed entries went through, so the one at fault is the next, counted from 1: after 4 of 10
  // it is "Texture 5 of 10".
  return "Texture " + std::to_string(FListed + 1) + " of " + std::to_string(FCount) + ": " + message;
}

void TLoadReport::Clearing() {
  FTitled = false;
  FCount = 0;
  FListed = 0;
  FComplete = false;
  FFailureText.reset();
}

void TLoadReport::Title(const std::string&, std::uint32_t count) {
  FTitled = true;
  FCount = count;
}

void TLoadReport::Line(const std::string& listText) {
  ++FListed;
  if (OnLine) OnLine(listText);
}

void TLoadReport::Failure(const std::string& failureText) { FFailureText = failureText; }

void TLoadReport::Finishing(std::uint32_t) { FComplete = true; }

TExitStatus StatusAfterLoad(const TLoadReport& report) {
  if (!report.FailureText()) return ExitSuccess;
  std::cerr << LinesForErrors(Latin1ToUtf8(*report.FailureText())) << '\n';
  return ExitDamaged;
}

}  // namespace quorbel::cli
