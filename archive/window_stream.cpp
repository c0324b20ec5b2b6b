/*
 * Maps window positions onto the base stream, seeking it before each read that reaches it.
 */
#include "window_stream.h"

#include <algorithm>

namespace quorbel {

// FLength needs FBase and FOffset initialised first; offset 4000 in 1000 bytes gives -3000,
// clamped to 0.
TWindowStream::TWindowStream(std::unique_ptr<TReadStream> base, std::int64_t offset, std::int64_t length)
    : FBase(std::move(base)),
      FOffset(std::max<std::int64_t>(offset, 0)),
      FLength(std::clamp<std::int64_t>(FBase->Size() - FOffset, 0, std::max<std::int64_t>(length, 0))) {}

std::size_t TWindowStream::Read(void* buffer, std::size_t count) {
  if (FPosition < 0 || FPosition >= FLength) return 0;
  const auto left = static_cast<std::uint64_t>(FLength - FPosition);
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, left));
  FBase->SetPosition(FOffset + FPosition);
  const std::size_t delivered = FBase->Read(buffer, wanted);
  // Advances by what arrived, so a short base read skips nothing.
  FPosition += static_cast<std::int64_t>(delivered);
  return delivered;
}

}  // namespace quorbel
