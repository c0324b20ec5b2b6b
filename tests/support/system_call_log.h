#pragma once
// Records the calls that decide whether written files survive a power cut (fsync, syncfs,
// rename) and whether the process-wide file mask is touched (umask), so that tests can
// check their order, and lets a test act right after a file is created (open). The calls
// themselves still happen. Linking this into a test program puts its definitions in front
// of the C library's for the whole program.
#include <functional>
#include <string>
#include <vector>

namespace quorbel::fixtures {

// Windows lets no library stand in front of the C library's functions.
inline constexpr const char* NoSystemCallLog =
    "records POSIX calls by standing in front of the C library, which Windows does not allow";

// Records while it lives; one at a time. Entries read "fsync PATH", "syncfs PATH",
// "rename FROM TO" and "umask", with paths as the system resolves them.
class TSystemCallLog {
public:
  TSystemCallLog();
  ~TSystemCallLog();
  TSystemCallLog(const TSystemCallLog&) = delete;
  TSystemCallLog& operator=(const TSystemCallLog&) = delete;

  std::vector<std::string> Entries() const;
};

// While it lives, runs action on the thread that has just created a file with O_CREAT and
// O_EXCL through open, before open returns: the moment a signal is most unwelcome to a
// writer of temporary files. One at a time.
class TAfterExclusiveCreate {
public:
  explicit TAfterExclusiveCreate(std::function<void()> action);
  ~TAfterExclusiveCreate();
  TAfterExclusiveCreate(const TAfterExclusiveCreate&) = delete;
  TAfterExclusiveCreate& operator=(const TAfterExclusiveCreate&) = delete;
};

}  // namespace quorbel::fixtures
