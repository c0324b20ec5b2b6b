#pragma once
// Points HOME and the XDG folders at a temporary folder for the life of the object, so
// that a registration under test never touches the real home, and restores them after.
#include <map>
#include <optional>
#include <string>

#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

class TXdgEnvironment {
public:
  TXdgEnvironment();
  ~TXdgEnvironment();
  TXdgEnvironment(const TXdgEnvironment&) = delete;
  TXdgEnvironment& operator=(const TXdgEnvironment&) = delete;

  // Sets (or with nullopt removes) a variable; the old value comes back at the end.
  void Set(const std::string& name, const std::optional<std::string>& value);

  const std::string& Root() const { return FFolder.Path(); }
  std::string DataHome() const { return Root() + "/data"; }
  std::string ConfigHome() const { return Root() + "/config"; }

private:
  TTempFolder FFolder;
  std::map<std::string, std::optional<std::string>> FSaved;
};

std::string ReadText(const std::string& path);

}  // namespace quorbel::fixtures
