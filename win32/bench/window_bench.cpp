// How long quorbel.exe's window takes to open the sample and a dictionary of 131,075
// textures, and to show a 2048 x 2048 block-compressed level: the same files and steps as
// the Qt window's bench_display, so that the figures compare. The window stays hidden, as
// the Qt one stays offscreen; what the loop leaves for the message queue is run in the
// timing.
#include <windows.h>
#include <commctrl.h>

#include <benchmark/benchmark.h>

#include "bench/viewer_files.h"
#include "dictionary/block_decoder.h"
#include "dictionary/file_stream.h"
#include "viewer_core/current_file.h"
#include "viewer_core/viewer_core.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"

namespace {

using namespace quorbel;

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

struct TWindow {
  TSilentDialogs Dialogs;
  win32::TMainWindow Window{false};
  TViewerCore Core{Window, Dialogs};
  TWindow() { Window.Attach(Core); }
  void Pump() { win32::ProcessPendingMessages(Window.Handle(), Window.Accelerators()); }
};

// The decode alone, from a stream opened anew as the display opens it.
void BM_DecodeAlone(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  const std::string& path = bench::BigLevelFile(withAlpha);
  TPixelGrid grid;
  for (auto _ : state) {
    TFileStream stream(path);
    stream.SetPosition(bench::BigLevelDataOffset);
    DecodeBlocks(stream, bench::BigSide, bench::BigSide, withAlpha, grid);
    benchmark::DoNotOptimize(grid.Row(0));
  }
}
BENCHMARK(BM_DecodeAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The picture handed to the window alone, from a decoded grid.
void BM_ShowPicture(benchmark::State& state) {
  TWindow window;
  TPixelGrid grid;
  grid.Resize(bench::BigSide, bench::BigSide);
  for (auto _ : state) {
    window.Window.ShowPicture(grid, false);
    window.Pump();
  }
}
BENCHMARK(BM_ShowPicture)->Unit(benchmark::kMillisecond);

// Everything the status line's time covers: disabling the choosers, opening the file,
// decoding, building and handing over the picture, composing the text.
void BM_ShowTexture(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  TWindow window;
  CurrentFileName = bench::BigLevelFile(withAlpha);
  window.Core.LoadDictionary();
  for (auto _ : state) {
    window.Core.ShowTexture();
    window.Pump();
  }
  if (!window.Dialogs.Errors.empty() || !window.Core.HasPicture()) state.SkipWithError("the display failed");
}
BENCHMARK(BM_ShowTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole load as Open runs it: clearing, the list, the title and the first texture shown.
void BM_Open(benchmark::State& state, const std::string& (*file)()) {
  TWindow window;
  CurrentFileName = file();
  for (auto _ : state) {
    window.Core.LoadDictionary();
    window.Pump();
  }
  if (!window.Dialogs.Errors.empty() || window.Window.ListCount() == 0) state.SkipWithError("the load failed");
}
BENCHMARK_CAPTURE(BM_Open, Sample, &bench::SampleFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, ManyTextures, &bench::ManyTexturesFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
