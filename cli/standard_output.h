#pragma once
// Standard output of quorbel-cli: a buffer under std::cout that writes straight to the
// file descriptor and keeps the reason of the first failed write, so that the end of
// every command can report it; and standard output as a byte sink (level's OUT "-").
#include <memory>
#include <streambuf>
#include <string>

#include "dictionary/byte_sink.h"

namespace quorbel::cli {

class TOutputBuffer;

// Puts the buffer under std::cout for its lifetime.
class TStandardOutput {
public:
  TStandardOutput();
  ~TStandardOutput();
  TStandardOutput(const TStandardOutput&) = delete;
  TStandardOutput& operator=(const TStandardOutput&) = delete;

private:
  std::unique_ptr<TOutputBuffer> FBuffer;
  std::streambuf* FPrevious = nullptr;
};

// Flushes std::cout. Returns an empty text when everything written to it arrived,
// otherwise a message with the reason (a full disk, a closed pipe).
std::string StandardOutputFailure();

// Writes binary data through std::cout. Throws EInOutError when a write fails.
class TStandardOutputSink final : public TByteSink {
public:
  TStandardOutputSink();
  void Write(const void* data, std::size_t count) override;
};

}  // namespace quorbel::cli
