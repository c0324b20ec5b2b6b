// What the file sink does to the file system: what it refuses to replace, how it puts a
// file in place, what it leaves after a signal, and which calls make a file durable.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <latch>
#include <thread>

#include "dictionary/byte_sink.h"
#include "dictionary/errors.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/system_call_log.h"

namespace quorbel {
namespace {

namespace fs = std::filesystem;
using fixtures::TBytes;

void WriteFile(const std::string& path, const TBytes& bytes) {
  TFileSink sink(path);
  sink.Write(bytes.data(), bytes.size());
  sink.Commit();
}

std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder))
    if (item.path().filename().string().starts_with(".quorbel-")) names.push_back(item.path().string());
  return names;
}

// A listening socket bound at path, closed by the destructor.
struct TSocketFile {
  int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  explicit TSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~TSocketFile() { ::close(Fd); }
};

TEST(FileSink, RefusesToReplaceWhatIsNotARegularFile) {
  fixtures::TTempFolder folder;
  const std::string kept = folder.File("kept.tga");
  fixtures::SaveFile(kept, {'o', 'l', 'd'});
  ASSERT_EQ(::mkfifo(folder.File("fifo.tga").c_str(), 0644), 0);
  ASSERT_EQ(::symlink(kept.c_str(), folder.File("link.tga").c_str()), 0);
  ASSERT_EQ(::symlink(folder.File("nowhere.tga").c_str(), folder.File("dangling.tga").c_str()), 0);
  const TSocketFile socket(folder.File("socket.tga"));
  const struct {
    const char* Name;
    fs::file_type Type;
    const char* Kind;
  } cases[] = {
      {"fifo.tga", fs::file_type::fifo, "It is a FIFO or pipe"},
      {"link.tga", fs::file_type::symlink, "It is a symbolic link"},
      {"dangling.tga", fs::file_type::symlink, "It is a symbolic link"},
      {"socket.tga", fs::file_type::socket, "It is a socket"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(c.Name);
    try {
      WriteFile(path, {1, 2, 3});
      ADD_FAILURE() << "replaced";
    } catch (const EFileCreateError& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + path + "\". " + c.Kind), std::string::npos) << error.what();
    }
    EXPECT_EQ(fs::symlink_status(path).type(), c.Type);
  }
  EXPECT_EQ(fixtures::LoadFile(kept), (TBytes{'o', 'l', 'd'}));  // never written through the link
  EXPECT_FALSE(fs::exists(folder.File("nowhere.tga")));
  EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

TEST(FileSink, ThingThatTakesTheNameBeforeTheCommitIsNotReplaced) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("out.tga");
  TFileSink sink(path);
  sink.Write("new", 3);
  ASSERT_EQ(::symlink(folder.File("elsewhere").c_str(), path.c_str()), 0);
  EXPECT_THROW(sink.Commit(), EFileCreateError);
  EXPECT_TRUE(fs::is_symlink(path));
}

TEST(FileSink, CommitIfAbsentNeverReplacesAFileThatAppearedMeanwhile) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("out.tga");
  {
    TFileSink sink(path);
    sink.Write("first", 5);
    EXPECT_TRUE(sink.CommitIfAbsent());
  }
  EXPECT_EQ(fixtures::LoadFile(path), (TBytes{'f', 'i', 'r', 's', 't'}));
  // The name is taken after the sink was made, as another program might do it.
  const std::function<void(const std::string&)> takers[] = {
      [](const std::string& name) { fixtures::SaveFile(name, {'o', 't', 'h', 'e', 'r'}); },
      [&](const std::string& name) { ASSERT_EQ(::symlink(folder.File("nowhere").c_str(), name.c_str()), 0); },
  };
  for (const auto& take : takers) {
    const std::string late = folder.File("late.tga");
    fs::remove(late);
    TFileSink sink(late);
    sink.Write("mine", 4);
    take(late);
    const TBytes before = fs::is_symlink(late) ? TBytes{} : fixtures::LoadFile(late);
    EXPECT_FALSE(sink.CommitIfAbsent());
    if (!fs::is_symlink(late)) {
      EXPECT_EQ(fixtures::LoadFile(late), before);
    }
  }
  EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

TEST(FileSink, NewFileFollowsTheMaskAndReplacedFileKeepsItsModeWithoutTouchingTheMask) {
  fixtures::TTempFolder folder;
  const mode_t previous = ::umask(027);
  const std::string replaced = folder.File("replaced.tga");
  fixtures::SaveFile(replaced, {1});
  ASSERT_EQ(::chmod(replaced.c_str(), 0604), 0);
  {
    const fixtures::TSystemCallLog calls;
    WriteFile(folder.File("new.tga"), {2});
    WriteFile(replaced, {3});
    // The mask is process-wide: setting it to learn it would race with other threads.
    EXPECT_EQ(calls.Entries().size(), 2u);  // the two renames
    for (const std::string& entry : calls.Entries()) EXPECT_TRUE(entry.starts_with("rename ")) << entry;
  }
  ::umask(previous);
  EXPECT_EQ(fs::status(folder.File("new.tga")).permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(replaced).permissions(), fs::perms(0604));
}

TEST(FileSink, SyncedCommitPutsDataAndThenTheRenameOnTheDisk) {
  fixtures::TTempFolder folder;
  const std::string folderPath = fs::canonical(folder.Path()).string();
  const std::string path = folder.File("list.txt");
  std::vector<std::string> entries;
  {
    const fixtures::TSystemCallLog calls;
    TFileSink sink(path);
    sink.Write("text", 4);
    sink.Commit(TDurability::Synced);
    entries = calls.Entries();
  }
  ASSERT_EQ(entries.size(), 3u);
  const std::string temporary = entries[0].substr(6);
  EXPECT_TRUE(entries[0].starts_with("fsync " + folderPath + "/.quorbel-")) << entries[0];
  EXPECT_EQ(entries[1], "rename " + temporary + " " + folderPath + "/list.txt");
  EXPECT_EQ(entries[2], "fsync " + folderPath);
}

// Runs child in a process of its own, which SIGTERM must end.
void ExpectEndedBySigterm(const std::function<void()>& child) {
  const pid_t process = ::fork();
  if (process == 0) {
    child();
    ::_exit(0);  // reached only when the signal did not end the process
  }
  int status = 0;
  ::waitpid(process, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

// Several writers hold unfinished files on their own threads when the signal comes; the
// process must end by that signal with none of the files left. (SIGTERM: a shell may
// start a program with SIGINT ignored, and then it stays ignored.)
TEST(FileSink, TerminationSignalRemovesEveryUnfinishedFile) {
  fixtures::TTempFolder folder;
  constexpr int Writers = 4;
  std::latch written(Writers + 1);
  std::latch finished(1);
  std::vector<std::thread> threads;
  for (int k = 0; k < Writers; ++k)
    threads.emplace_back([&, k] {
      TFileSink sink(folder.File("out" + std::to_string(k) + ".tga"));
      sink.Write("part", 4);
      written.count_down();
      finished.wait();
    });
  written.arrive_and_wait();
  EXPECT_EQ(Leftovers(folder.Path()).size(), std::size_t{Writers});
  ExpectEndedBySigterm([] { ::raise(SIGTERM); });
  EXPECT_TRUE(Leftovers(folder.Path()).empty());
  finished.count_down();
  for (std::thread& thread : threads) thread.join();
}

// The signal comes to the writer's own thread after its file is created and before it is
// registered: it waits until the file can be found and removed.
TEST(FileSink, SignalRightAfterTheCreationStillRemovesTheFile) {
  fixtures::TTempFolder folder;
  ExpectEndedBySigterm([&] {
    const fixtures::TAfterExclusiveCreate signal([] { ::raise(SIGTERM); });
    TFileSink sink(folder.File("out.tga"));
  });
  EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

// The signal is handled on another thread while a writer is between creating its file and
// registering it: the handler waits for the registration before it removes the files.
TEST(FileSink, SignalOnAnotherThreadWaitsForACreationUnderWay) {
  fixtures::TTempFolder folder;
  ExpectEndedBySigterm([&] {
    const pthread_t handling = ::pthread_self();
    const fixtures::TAfterExclusiveCreate signal([handling] {
      ::pthread_kill(handling, SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the handler runs meanwhile
    });
    std::thread writer([&] {
      TFileSink sink(folder.File("out.tga"));
      for (;;) ::pause();
    });
    for (;;) ::pause();
  });
  EXPECT_TRUE(Leftovers(folder.Path()).empty());
}

}  // namespace
}  // namespace quorbel
