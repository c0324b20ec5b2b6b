#pragma once
// The checks and the refusal that every image reader shares.
#include <cstdint>
#include <string>

namespace quorbel {

// Throws EImageUnreadable: "Cannot read image "NAME": REASON."
[[noreturn]] void RefuseImage(const std::string& name, const std::string& reason);

// Refuses a width or height below 1 or above MaxImageSide, before any pixel is allocated.
void CheckImageSize(const std::string& name, std::int64_t width, std::int64_t height);

}  // namespace quorbel
