#pragma once
// Keeps a model read from a damaged or hostile file within a bound: every part is paid
// for before it is allocated, its bytes and the room its container gives it.
#include <cstdint>

namespace quorbel {

// Memory one model may take, the file's own bytes included: far above what a real
// dictionary needs (tens of MiB), and low enough that a file of a million empty levels or
// chunks cannot exhaust a machine.
inline constexpr std::uint64_t MaxModelBytes = std::uint64_t{1} << 30;

class TModelBudget {
public:
  explicit TModelBudget(std::uint64_t limit) : FLimit(limit) {}
  // Throws EOutOfMemory when the model would take more than the limit.
  void Spend(std::uint64_t bytes);
  // A block of bytes on the heap: its size and what the allocator keeps beside it.
  void SpendOnBlock(std::uint64_t size);
  // One more element of a vector that may double its room to take it.
  template <typename T>
  void SpendOnElement() {
    Spend(2 * sizeof(T));
  }

private:
  std::uint64_t FLimit;
  std::uint64_t FUsed = 0;
};

}  // namespace quorbel
