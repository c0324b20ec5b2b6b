// The names one run hands out when every texture, or every dictionary, has the same name:
// each later one takes the next free NAME_N. Items are names handed out; the complexity
// fit shows how the cost grows with their number.
#include <benchmark/benchmark.h>

#include <string>

#include "export/dictionary_folders.h"
#include "export/run_names.h"

namespace quorbel {
namespace {

// N textures all named "a" into one folder, each file added as the batch run adds it.
void BM_RunNamesOneName(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    TRunNames names;
    for (std::size_t k = 0; k < count; ++k) names.Add(names.Choose("out/", "a", ".bmp"));
    if (names.Written().back() != "out/a_" + std::to_string(count) + ".bmp") state.SkipWithError("wrong last name");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RunNamesOneName)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)->Complexity();

// N archive entries all named "a.txd": one folder each, as the many-dictionary extract takes them.
void BM_DistinctFoldersOneName(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    TDistinctFolders folders;
    std::string last;
    for (std::size_t k = 0; k < count; ++k) last = folders.Take("gta3/a");
    if (last != "gta3/a_" + std::to_string(count)) state.SkipWithError("wrong last folder");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DistinctFoldersOneName)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace quorbel
