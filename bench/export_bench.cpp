// The batch export of a 500-texture dictionary (256 x 256, DXT1 and DXT3 alternating).
// Targets: to Targa, at least half the throughput of writing the same bytes with one
// plain write call per file; to JPEG, at most 1.2 times the time that libjpeg-turbo's
// cjpeg -quality 100 needs for the same pixels given as PPM files, stacked so that its
// start-up counts twice rather than 500 times. cjpeg's own CPU time is reported as the
// counter cjpeg_cpu_ms, to set beside the batch's CPU time on a busy machine. To PNG,
// within 1.5 times libspng alone (png_bench.cpp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "dictionary/catalogue.h"
#include "export/batch_export.h"
#include "export/color_image.h"
#include "tests/support/block_encoder.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/null_receiver.h"
#include "tests/support/silent_dialogs.h"

extern char** environ;

namespace quorbel {
namespace {

constexpr std::uint32_t Side = 256;
constexpr int TextureCount = 500;
constexpr std::int64_t TargaBytes = 18 + std::int64_t{Side} * Side * 4;

using fixtures::TNullReceiver;

// A picture with detail in every channel, so the JPEG coder has real work.
fixtures::TRgbaImage Picture(int seed) {
  fixtures::TRgbaImage image(Side, Side);
  for (std::uint32_t y = 0; y < Side; ++y)
    for (std::uint32_t x = 0; x < Side; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(x ^ (y * 3 + seed)), static_cast<std::uint8_t>((x * y) >> 5),
                        static_cast<std::uint8_t>(y + seed * 7), static_cast<std::uint8_t>(x + y)};
  return image;
}

// The dictionary and its catalogue, made once for all benchmarks.
struct TWorkload {
  fixtures::TTempFolder Folder;
  std::string Dictionary = Folder.File("bench.txd");
  TCatalogue Textures;
  TExportFlags Flags;

  TWorkload() {
    const fixtures::TBytes plain = fixtures::EncodeBlocks(Picture(1), false);
    const fixtures::TBytes withAlpha = fixtures::EncodeBlocks(Picture(2), true);
    fixtures::TDictionaryWriter writer;
    for (int i = 0; i < TextureCount; ++i) {
      const bool alpha = i % 2 == 1;
      writer.Add({.Name = "texture" + std::to_string(i), .AlphaName = "alpha" + std::to_string(i),
                  .Width = Side, .Height = Side, .Compression = static_cast<std::uint8_t>(alpha ? 3 : 1),
                  .Levels = {alpha ? withAlpha : plain}});
    }
    fixtures::SaveFile(Dictionary, writer.Bytes());
    TNullReceiver receiver;
    LoadDictionary(Dictionary, Textures, Flags, receiver);
    Flags.assign(Flags.size(), true);
  }
};

TWorkload& Workload() {
  static TWorkload workload;
  return workload;
}

std::string FreshFolder(const std::string& name) {
  const std::string dir = Workload().Folder.File(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  return dir + "/";
}

void RunExport(benchmark::State& state, std::uint8_t format, bool allFormats = false) {
  TWorkload& work = Workload();
  const std::string out = FreshFolder("out");
  TExportSettings settings;
  settings.ExportAlphas = false;
  settings.Overwrite = true;
  settings.Format = format;
  settings.Dir = out;
  settings.AllFormats = allFormats;
  TPixelGrid pixels;
  TTextureHeader header;
  fixtures::TSilentDialogs dialogs(true);  // Yes to every question
  for (auto _ : state) {
    if (ExportTextures(settings, work.Flags, work.Textures, TFileSource(work.Dictionary), pixels, header, dialogs) != TextureCount)
      state.SkipWithError("not every texture was written");
  }
  state.counters["textures/s"] = benchmark::Counter(double(state.iterations()) * TextureCount, benchmark::Counter::kIsRate);
}

void BM_BatchToTarga(benchmark::State& state) {
  RunExport(state, 2);
  state.SetBytesProcessed(state.iterations() * TextureCount * TargaBytes);
}
BENCHMARK(BM_BatchToTarga)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same number of files and bytes, one open, write and close each.
void BM_PlainWrites(benchmark::State& state) {
  const std::string out = FreshFolder("plain");
  const std::vector<std::uint8_t> bytes(TargaBytes, 0x5A);
  for (auto _ : state) {
    for (int i = 0; i < TextureCount; ++i) {
      const std::string path = out + "texture" + std::to_string(i) + ".tga";
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != TargaBytes) state.SkipWithError("cannot write");
      ::close(fd);
    }
  }
  state.SetBytesProcessed(state.iterations() * TextureCount * TargaBytes);
}
BENCHMARK(BM_PlainWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchToJpeg(benchmark::State& state) { RunExport(state, 1); }
BENCHMARK(BM_BatchToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// To PNG: set beside BM_SpngAlone of png_bench.cpp, libspng writing the same 500 pictures
// with the same settings (target: within 1.5 times). Range 1 decodes as the game does.
void BM_BatchToPng(benchmark::State& state) { RunExport(state, 3, state.range(0) == 1); }
BENCHMARK(BM_BatchToPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decoded colour images as PPM files: one per texture (range 0), or the 500 images
// stacked into two tall files, which leaves out cjpeg's start-up per file (range 1).
std::vector<std::string> WritePpms(bool stacked) {
  TWorkload& work = Workload();
  const std::string dir = FreshFolder(stacked ? "ppm-stacked" : "ppm");
  std::vector<std::string> paths;
  const int perFile = stacked ? TextureCount / 2 : 1;
  TPixelGrid pixels;
  TTextureHeader header;
  fixtures::TSilentDialogs dialogs(true);  // Yes to every question
  std::ofstream file;
  for (int i = 0; i < TextureCount; ++i) {
    if (i % perFile == 0) {
      paths.push_back(dir + "image" + std::to_string(i) + ".ppm");
      file = std::ofstream(paths.back(), std::ios::binary);
      file << "P6\n" << Side << ' ' << Side * perFile << "\n255\n";
    }
    // Decode exactly as the run does, by exporting one texture to Targa and reading back
    // nothing: the grid is what matters.
    TExportFlags one(work.Flags.size(), false);
    one[i] = true;
    TExportSettings settings{.ExportAlphas = false, .Overwrite = true, .Format = 2, .Dir = dir};
    ExportTextures(settings, one, work.Textures, TFileSource(work.Dictionary), pixels, header, dialogs);
    TColorImage image;
    FillColourImage(pixels, image);
    for (const TColor colour : image.Pixels) file << char(RedOf(colour)) << char(GreenOf(colour)) << char(BlueOf(colour));
  }
  return paths;
}

bool RunCjpeg(const std::string& input) {
  const std::string output = input + ".jpg";
  const char* argv[] = {"cjpeg", "-quality", "100", "-outfile", output.c_str(), input.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "cjpeg", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// User and system time of the children waited for so far, in milliseconds.
double ChildrenCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_Cjpeg(benchmark::State& state) {
  const std::vector<std::string> inputs = WritePpms(state.range(0) == 1);
  const double before = ChildrenCpuMs();
  for (auto _ : state)
    for (const std::string& input : inputs)
      if (!RunCjpeg(input)) state.SkipWithError("cjpeg failed (is libjpeg-turbo-progs installed?)");
  state.counters["cjpeg_cpu_ms"] = benchmark::Counter(ChildrenCpuMs() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Cjpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorbel
