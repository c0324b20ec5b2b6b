// How long the Qt window takes to open the sample and a dictionary of 131,075 textures,
// and to show a 2048 x 2048 block-compressed level, against the decode alone. Runs
// offscreen: QT_QPA_PLATFORM=offscreen unless set otherwise. win32/bench measures the
// Win32 window on the same files.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "dictionary/block_decoder.h"
#include "dictionary/file_stream.h"
#include "bench/viewer_files.h"
#include "viewer_core/current_file.h"
#include "qt/form1.h"
#include "qt/texture_list.h"

namespace {

using namespace quorbel;

constexpr std::uint16_t Side = bench::BigSide;

class TSilentDialogs final : public TDialogs {
public:
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest&) override { return std::nullopt; }
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest&) override { return std::nullopt; }
  std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
  std::vector<std::string> Errors;
};

void BM_DecodeAlone(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  const std::string& path = bench::BigLevelFile(withAlpha);
  TPixelGrid grid;
  for (auto _ : state) {
    TFileStream stream(path);
    stream.SetPosition(bench::BigLevelDataOffset);
    DecodeBlocks(stream, Side, Side, withAlpha, grid);
    benchmark::DoNotOptimize(grid.Row(0));
  }
}
BENCHMARK(BM_DecodeAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Everything the status line's time covers: disabling the choosers, opening the file,
// decoding, building and handing over the picture, composing the text.
void BM_ShowTexture(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  TSilentDialogs dialogs;
  TForm1 form(dialogs);
  CurrentFileName = bench::BigLevelFile(withAlpha);
  form.LoadDictionary();
  for (auto _ : state) {
    form.ShowTexture();
    benchmark::DoNotOptimize(form.Picture().constBits());
  }
  if (!dialogs.Errors.empty() || form.Picture().width() != Side) state.SkipWithError("the display failed");
}
BENCHMARK(BM_ShowTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole load as Open runs it: clearing, the list, the title and the first texture shown.
void BM_Open(benchmark::State& state, const std::string& (*file)()) {
  TSilentDialogs dialogs;
  TForm1 form(dialogs);
  CurrentFileName = file();
  for (auto _ : state) {
    form.LoadDictionary();
    QCoreApplication::processEvents();
  }
  if (!dialogs.Errors.empty() || form.lb->Count() == 0) state.SkipWithError("the load failed");
}
BENCHMARK_CAPTURE(BM_Open, Sample, &bench::SampleFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, ManyTextures, &bench::ManyTexturesFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
