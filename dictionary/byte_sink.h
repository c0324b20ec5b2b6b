#pragma once
// Where writers put their bytes: memory for tests, a file for the program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorbel {

class TByteSink {
public:
  virtual ~TByteSink() = default;
  virtual void Write(const void* data, std::size_t count) = 0;
};

class TMemorySink final : public TByteSink {
public:
  void Write(const void* data, std::size_t count) override;
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

private:
  std::vector<std::uint8_t> FBytes;
};

// How far Commit goes before it returns. Deferred leaves the writing to the disk to the
// system, as a batch of thousands of files must (it syncs once at its end, see
// SyncWrittenFiles); Synced puts the data on the disk before the rename and the rename
// before returning, for a file whose loss costs the user more than a rerun.
enum class TDurability { Deferred, Synced };

// Writes beside the target and moves the finished file into place on Commit, so that a
// write that fails never leaves a broken file where a good one stood. Without Commit the
// partial file is removed, also when SIGINT, SIGTERM or SIGHUP ends the process meanwhile
// (see temporary_files.h; a write beyond the file size limit fails with EFBIG).
// Only regular files are replaced: a symbolic link at the target is never replaced nor
// written through, and neither is a FIFO, a device, a socket or a folder.
class TFileSink final : public TByteSink {
public:
  // Throws EFileCreateError naming path when it cannot be created: a missing folder,
  // a name the file system refuses, a read-only file, or anything there that is not a
  // regular file.
  explicit TFileSink(const std::string& path);
  // The same with its temporary at temporaryPath (see TemporaryBeside) instead of a random
  // name: a file a killed writer left there is removed first, so that no run leaves one
  // that a later run does not clean up. Only for a writer that holds the target's write
  // lock, so that no other one uses the name meanwhile.
  TFileSink(const std::string& path, const std::string& temporaryPath);
  ~TFileSink() override;
  TFileSink(const TFileSink&) = delete;
  TFileSink& operator=(const TFileSink&) = delete;

  void Write(const void* data, std::size_t count) override;  // throws EInOutError
  // Replaces a regular file of the target's name. Throws EInOutError, or
  // EFileCreateError when something other than a regular file has taken the name.
  void Commit(TDurability durability = TDurability::Deferred);
  // Puts the file in place only while nothing has the target's name, in one step that
  // cannot replace a file that appeared after any earlier check. Returns false, and
  // removes the finished file, when the name is taken.
  [[nodiscard]] bool CommitIfAbsent();
  const std::string& Path() const { return FPath; }
  // Whether the file has taken its name, also when a later part of Commit failed.
  bool Placed() const { return FCommitted; }

private:
  void Flush();
  void Close(TDurability durability);
  void MarkPlaced();

  std::string FPath;
  std::string FTempPath;
  std::intptr_t FHandle = -1;
  int FTicket = -1;  // the temporary's place in the registry that signal handlers clear
  std::vector<std::uint8_t> FBuffer;
  bool FCommitted = false;
};

// The hidden name beside path that writers give their temporaries, ".quorbel-" then name:
// TemporaryBeside("a/gta3.dir", "gta3.dir") is "a/.quorbel-gta3.dir".
std::string TemporaryBeside(const std::string& path, const std::string& name);

// Renames the complete file from over to, in one step, and puts the rename on the disk.
// Throws EFileCreateError naming to.
void MoveFileIntoPlace(const std::string& from, const std::string& to);

// Puts the files that a batch wrote on the disk, once at its end: one sync of the file
// system of each of their folders where the platform offers it (Linux), every file's own
// flush otherwise. Throws EInOutError when the system reports that data were lost.
void SyncWrittenFiles(const std::vector<std::string>& paths);

}  // namespace quorbel
