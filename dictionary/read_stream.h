#pragma once
// A readable byte stream with the behaviour the scan and the decoder rely on:
// a read near or past the end delivers fewer bytes (or none) without error,
// and the position may be moved beyond the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quorbel {

class TReadStream {
public:
  virtual ~TReadStream() = default;
  // Copies up to count bytes to buffer, returns how many were delivered.
  // Bytes of buffer beyond that are left untouched.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::int64_t Position() const = 0;
  virtual void SetPosition(std::int64_t position) = 0;
  virtual std::int64_t Size() const = 0;
};

// A stream over bytes held in memory: a dictionary read from a pipe, and the bytes of
// tests and fuzzers. Streams made from one shared block of bytes each keep their own
// position and never copy the bytes.
class TMemoryStream final : public TReadStream {
public:
  using TSharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  explicit TMemoryStream(TSharedBytes bytes);
  explicit TMemoryStream(std::vector<std::uint8_t> bytes);
  TMemoryStream(const std::uint8_t* data, std::size_t size);
  std::size_t Read(void* buffer, std::size_t count) override;
  std::int64_t Position() const override { return FPosition; }
  void SetPosition(std::int64_t position) override { FPosition = position; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(FBytes->size()); }

private:
  TSharedBytes FBytes;
  std::int64_t FPosition = 0;
};

}  // namespace quorbel
