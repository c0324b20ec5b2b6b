// The page is built without threads: every band of rows is the one band, worked in the
// calling thread, as the native code does on a machine with one processor.
#include "encode/row_bands.h"

namespace quorbel {

void ForEachRowBand(std::uint32_t rows, std::uint64_t, const std::function<void(std::uint32_t, std::uint32_t)>& work) {
  work(0, rows);
}

}  // namespace quorbel
