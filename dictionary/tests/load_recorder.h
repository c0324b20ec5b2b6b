#pragma once
// A load receiver that writes down every step, so tests can check which steps ran,
// in which order and with what.
#include <string>
#include <vector>

#include "dictionary/catalogue.h"

namespace quorbel::fixtures {

class TLoadRecorder : public TLoadReceiver {
public:
  std::vector<std::string> Steps;  // "clearing", "title <name> <count>", "line", "failure", "finishing <count>"
  std::vector<std::string> Lines;
  std::vector<std::string> Failures;

  void Clearing() override { Steps.push_back("clearing"); }
  void Title(const std::string& fileName, std::uint32_t count) override {
    Steps.push_back("title " + fileName + " " + std::to_string(count));
  }
  void Line(const std::string& listText) override {
    Steps.push_back("line");
    Lines.push_back(listText);
  }
  void Failure(const std::string& failureText) override {
    Steps.push_back("failure");
    Failures.push_back(failureText);
  }
  void Finishing(std::uint32_t count) override { Steps.push_back("finishing " + std::to_string(count)); }
};

}  // namespace quorbel::fixtures
