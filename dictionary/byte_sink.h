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

// Writes beside the target and moves the finished file into place on Commit, so that a
// write that fails never leaves a broken file where a good one stood. Without Commit the
// partial file is removed.
class TFileSink final : public TByteSink {
public:
  // Throws EFileCreateError naming path when it cannot be created: a missing folder,
  // a name the file system refuses, a read-only file or a folder of that name.
  explicit TFileSink(const std::string& path);
  ~TFileSink() override;
  TFileSink(const TFileSink&) = delete;
  TFileSink& operator=(const TFileSink&) = delete;

  void Write(const void* data, std::size_t count) override;  // throws EInOutError
  void Commit();                                             // throws EInOutError

private:
  void Flush();

  std::string FPath;
  std::string FTempPath;
  std::intptr_t FHandle = -1;
  std::vector<std::uint8_t> FBuffer;
  bool FCommitted = false;
};

}  // namespace quorbel
