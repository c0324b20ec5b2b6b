// How long the window takes to show a 2048 x 2048 block-compressed level, against the
// decode alone. Runs offscreen: QT_QPA_PLATFORM=offscreen unless set otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>

#include "dictionary/block_decoder.h"
#include "dictionary/file_stream.h"
#include "tests/support/dictionary_writer.h"
#include "viewer_core/current_file.h"
#include "viewer/form1.h"

namespace {

using namespace quorbel;

constexpr std::uint16_t Side = 2048;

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

// Random blocks: every palette code and endpoint pair occurs, as in a real texture.
const std::string& Dictionary(bool withAlpha) {
  static fixtures::TTempFolder folder;
  static std::string paths[2];
  std::string& path = paths[withAlpha];
  if (path.empty()) {
    std::mt19937 random(2048);
    fixtures::TBytes level(std::size_t{Side} * Side / 16 * (withAlpha ? 16 : 8));
    for (auto& byte : level) byte = static_cast<std::uint8_t>(random());
    path = folder.File(withAlpha ? "alpha.txd" : "colour.txd");
    fixtures::SaveFile(path, fixtures::TDictionaryWriter()
                                 .Add({.Name = "big", .Width = Side, .Height = Side,
                                       .Compression = static_cast<std::uint8_t>(withAlpha ? 3 : 1),
                                       .Levels = {level}})
                                 .Bytes());
  }
  return path;
}

void BM_DecodeAlone(benchmark::State& state) {
  const bool withAlpha = state.range(0) != 0;
  const std::string& path = Dictionary(withAlpha);
  TPixelGrid grid;
  for (auto _ : state) {
    TFileStream stream(path);
    stream.SetPosition(28 + 112 + 4);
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
  CurrentFileName = Dictionary(withAlpha);
  form.LoadDictionary();
  for (auto _ : state) {
    form.ShowTexture();
    benchmark::DoNotOptimize(form.Picture().constBits());
  }
  if (!dialogs.Errors.empty() || form.Picture().width() != Side) state.SkipWithError("the display failed");
}
BENCHMARK(BM_ShowTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
