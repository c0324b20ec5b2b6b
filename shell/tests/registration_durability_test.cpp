// The registration rewrites files that hold more than Quorbel's own settings
// (mimeapps.list keeps every association of the user); after a power cut each must hold
// its old text or its new one. So each is flushed before it is renamed into place, and
// its folder after.
#include <filesystem>

#include <gtest/gtest.h>

#include "shell/xdg_registrar.h"
#include "shell/tests/xdg_environment.h"
#include "tests/support/system_call_log.h"

namespace quorbel {
namespace {

namespace fs = std::filesystem;

// Where entry stands in calls, or calls.size().
std::size_t Find(const std::vector<std::string>& calls, const std::string& entry, std::size_t from = 0) {
  for (std::size_t k = from; k < calls.size(); ++k)
    if (calls[k] == entry) return k;
  return calls.size();
}

TEST(XdgRegistration, EveryFileIsOnTheDiskBeforeTheNextStep) {
  fixtures::TXdgEnvironment environment;
  TXdgRegistrar registrar({environment.DataHome(), environment.ConfigHome()}, [](const auto&) {});
  std::vector<std::string> calls;
  {
    const fixtures::TSystemCallLog log;
    registrar.Register("/usr/bin/quorbel");
    calls = log.Entries();
  }
  for (const std::string& file :
       {registrar.MimePackagePath(), registrar.DesktopEntryPath(), registrar.MimeAppsListPath()}) {
    SCOPED_TRACE(file);
    const std::string path = fs::canonical(file).string();
    const std::string folder = fs::path(path).parent_path().string();
    std::size_t rename = calls.size();
    for (std::size_t k = 0; k < calls.size(); ++k)
      if (calls[k].starts_with("rename ") && calls[k].ends_with(" " + path)) rename = k;
    ASSERT_LT(rename, calls.size());
    const std::string temporary = calls[rename].substr(7, calls[rename].size() - 8 - path.size());
    EXPECT_LT(Find(calls, "fsync " + temporary), rename);
    EXPECT_LT(Find(calls, "fsync " + folder, rename), calls.size());
  }
}

}  // namespace
}  // namespace quorbel
