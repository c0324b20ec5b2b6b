// list and list --json on the worst file the scan accepts: 179 bytes whose one record is
// read again in place, declaring 200,000 textures of 255 levels each. The walk fills the
// catalogue up to its limit (about 97,700 entries), and the JSON of those entries is
// about 3 GB. Target: the JSON costs no more memory than the list, and its time stays
// within a small multiple of the list's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ostream>
#include <streambuf>

#include "cli/list_json.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"

namespace quorbel {
namespace {

// Takes text as a pipe to /dev/null would, keeping only its length.
class TCountingBuffer final : public std::streambuf {
public:
  std::uint64_t Count = 0;

protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    Count += static_cast<std::uint64_t>(count);
    return count;
  }
  int_type overflow(int_type c) override {
    ++Count;
    return traits_type::not_eof(c);
  }
};

class TListingReceiver final : public TLoadReceiver {
public:
  TListingReceiver(std::ostream* lines) : FLines(lines) {}
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t count) override { Outcome.Count = count; }
  void Line(const std::string& text) override {
    ++Listed;
    if (FLines) *FLines << Latin1ToUtf8(text) << '\n';
  }
  void Failure(const std::string& text) override { Outcome.Failure = Latin1ToUtf8(text); }
  void Finishing(std::uint32_t) override { Outcome.Complete = true; }

  cli::TListOutcome Outcome;
  std::size_t Listed = 0;

private:
  std::ostream* FLines;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ListWorstCase(benchmark::State& state, bool json) {
  const TFileSource source(QUORBEL_WORST_CASE);
  TCountingBuffer counted;
  std::ostream out(&counted);
  std::size_t listed = 0;
  for (auto _ : state) {
    TCatalogue textures;
    TExportFlags flags;
    TListingReceiver receiver(json ? nullptr : &out);
    try {
      LoadDictionary(source, textures, flags, receiver);
    } catch (const EQuorbelError& error) {
      receiver.Outcome.Error = error.what();
    }
    if (json) cli::WriteListJson(out, receiver.Outcome, textures, receiver.Listed);
    listed = receiver.Listed;
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.counters["output_MB"] = static_cast<double>(counted.Count) / state.iterations() / 1e6;
  state.counters["peak_RSS_MB"] = PeakMegabytes();
  state.SetBytesProcessed(static_cast<std::int64_t>(counted.Count));
}

// Each in a process of its own (--benchmark_filter), so that the peak memory is its own.
void BM_ListWorstCase(benchmark::State& state) { ListWorstCase(state, false); }
BENCHMARK(BM_ListWorstCase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListJsonWorstCase(benchmark::State& state) { ListWorstCase(state, true); }
BENCHMARK(BM_ListJsonWorstCase)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quorbel
