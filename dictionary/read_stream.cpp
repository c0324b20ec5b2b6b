/*
 * Serves reads from a shared, read-only block of bytes, which the vector and raw-range
 * constructors first create from their input.
 */
#include "read_stream.h"

#include <algorithm>
#include <cstring>

namespace quorbel {

TMemoryStream::TMemoryStream(TSharedBytes bytes) : FBytes(std::move(bytes)) {}

TMemoryStream::TMemoryStream(std::vector<std::uint8_t> bytes)
    : FBytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

TMemoryStream::TMemoryStream(const std::uint8_t* data, std::size_t size)
    : TMemoryStream(std::vector<std::uint8_t>(data, data + size)) {}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  const auto size = static_cast<std::int64_t>(FBytes->size());
  // SetPosition accepts any value, so this keeps the difference below positive before its unsigned
  // cast. With 10 bytes and position 8, a read of 4 delivers 2.
  if (FPosition < 0 || FPosition >= size) return 0;
  const auto delivered = std::min<std::size_t>(count, static_cast<std::size_t>(size - FPosition));
  std::memcpy(buffer, FBytes->data() + FPosition, delivered);
  FPosition += static_cast<std::int64_t>(delivered);
  return delivered;
}

}  // namespace quorbel
