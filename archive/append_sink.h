#pragma once
// Bytes added at the end of an existing file, the rest of it left as it is: how a
// version 1 archive takes new data in place. Until Keep, the file is cut back to its old
// length when the sink goes, so a write that fails (a full disk) leaves the file as it
// was; a crash meanwhile leaves the added bytes behind, unused. A sink that wrote nothing
// leaves the file alone, its times included.
#include <cstdint>
#include <string>

#include "dictionary/byte_sink.h"

namespace quorbel {

class TAppendSink final : public TByteSink {
public:
  // Throws EFileCreateError naming path when it cannot be opened for writing: missing,
  // read-only (for root too), or not a regular file.
  explicit TAppendSink(const std::string& path);
  ~TAppendSink() override;
  TAppendSink(const TAppendSink&) = delete;
  TAppendSink& operator=(const TAppendSink&) = delete;

  std::int64_t OldSize() const { return FOldSize; }
  void Write(const void* data, std::size_t count) override;  // throws EInOutError
  void Sync();  // puts what was written on the disk; throws EInOutError
  // The added bytes are in use from now on and stay, whatever happens later.
  void Keep() { FKept = true; }

private:
  std::string FPath;
  std::intptr_t FHandle = -1;
  std::int64_t FOldSize = 0;
  bool FKept = false;
  bool FWritten = false;
};

}  // namespace quorbel
