/*
 * Changes environment variables of the whole test process and undoes it: Set notes the old value
 * in FSaved, and the destructor writes those values back or removes what was not set before.
 */
#include "xdg_environment.h"

#include <cstdlib>

namespace quorbel::fixtures {

TXdgEnvironment::TXdgEnvironment() {
  Set("HOME", Root() + "/home");
  Set("XDG_DATA_HOME", DataHome());
  Set("XDG_CONFIG_HOME", ConfigHome());
  // No desktop: xdg-mime takes its generic path unless a test names one.
  Set("XDG_CURRENT_DESKTOP", std::nullopt);
}

TXdgEnvironment::~TXdgEnvironment() {
  for (const auto& [name, value] : FSaved) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
}

void TXdgEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
  // Only the first call for a name saves, so setting it again still restores the value from before
  // this object.
  if (!FSaved.contains(name)) {
    const char* old = std::getenv(name.c_str());
    FSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  if (value) ::setenv(name.c_str(), value->c_str(), 1);
  else ::unsetenv(name.c_str());
}

std::string ReadText(const std::string& path) {
  const TBytes bytes = LoadFile(path);
  return {bytes.begin(), bytes.end()};
}

}  // namespace quorbel::fixtures
