#pragma once
// A view of part of another stream: the bytes from offset to offset + length, seen as a
// stream of their own. It behaves as a stream over those bytes alone would: a read near or
// past the window's end delivers fewer bytes or none, the position may be moved anywhere,
// and Size is the window's length. An archive member is read through one.
#include <cstdint>
#include <memory>

#include "dictionary/read_stream.h"

namespace quorbel {

class TWindowStream final : public TReadStream {
public:
  // A window that reaches past the end of base ends where base ends.
  TWindowStream(std::unique_ptr<TReadStream> base, std::int64_t offset, std::int64_t length);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::int64_t Position() const override { return FPosition; }
  void SetPosition(std::int64_t position) override { FPosition = position; }
  std::int64_t Size() const override { return FLength; }

private:
  std::unique_ptr<TReadStream> FBase;
  std::int64_t FOffset;
  std::int64_t FLength;
  std::int64_t FPosition = 0;
};

}  // namespace quorbel
