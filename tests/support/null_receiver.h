#pragma once
// A load receiver that ignores every step, for code that only wants the catalogue.
#include "dictionary/catalogue.h"

namespace quorbel::fixtures {

struct TNullReceiver final : TLoadReceiver {
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t) override {}
  void Line(const std::string&) override {}
  void Failure(const std::string&) override {}
  void Finishing(std::uint32_t) override {}
};

}  // namespace quorbel::fixtures
