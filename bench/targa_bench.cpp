// WriteTarga of a 2048 x 2048 grid to a file, against one write call of the same number
// of bytes. Target: at least half that throughput.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "dictionary/targa.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 2048;
constexpr std::int64_t FileBytes = TargaHeaderSize + std::int64_t{Side} * Side * 4;

void BM_WriteTarga(benchmark::State& state) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("grid.tga");
  TPixelGrid grid;
  grid.Resize(Side, Side);
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x) grid.At(x, y) = x * 0x01000193u ^ y;
  for (auto _ : state) WriteTarga(path, grid);
  state.SetBytesProcessed(state.iterations() * FileBytes);
}
BENCHMARK(BM_WriteTarga)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneWriteCall(benchmark::State& state) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("raw.bin");
  const std::vector<std::uint8_t> bytes(FileBytes, 0x5A);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != FileBytes) state.SkipWithError("cannot write");
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * FileBytes);
}
BENCHMARK(BM_OneWriteCall)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorbel
