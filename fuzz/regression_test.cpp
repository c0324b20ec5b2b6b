// Replays every saved input (the seed corpora and the inputs that once found a fault)
// through the fuzz harnesses, so that a fixed fault stays fixed in every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::fuzz {
namespace {

namespace fs = std::filesystem;

struct TSavedInput {
  std::string Target;  // scan, decode, whole_path, archive, archive_edit, raster, list_json, model, image, dds or import
  fs::path File;
};

// Shown by GoogleTest instead of the parameter's raw bytes.
void PrintTo(const TSavedInput& input, std::ostream* out) { *out << input.File.string(); }

std::vector<TSavedInput> SavedInputs() {
  std::vector<TSavedInput> inputs;
  for (const char* folder : {"corpus", "regressions"})
    for (const char* target : {"scan", "decode", "whole_path", "archive", "archive_edit", "raster", "list_json", "model", "image", "dds", "import"}) {
      const fs::path dir = fs::path(QUORBEL_FUZZ_DIR) / folder / target;
      if (!fs::is_directory(dir)) continue;
      for (const auto& item : fs::directory_iterator(dir))
        if (item.is_regular_file()) inputs.push_back({target, item.path()});
    }
  std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.File < b.File; });
  return inputs;
}

std::string TestName(const testing::TestParamInfo<TSavedInput>& info) {
  std::string name = info.param.File.parent_path().parent_path().filename().string() + "_" +
                     info.param.Target + "_" + info.param.File.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class TSavedInputTest : public testing::TestWithParam<TSavedInput> {};

// A fault shows as a sanitizer report or a failed harness check, both of which end the
// process; reaching the end is the pass.
TEST_P(TSavedInputTest, RunsCleanly) {
  const fixtures::TBytes bytes = fixtures::LoadFile(GetParam().File.string());
  const std::string& target = GetParam().Target;
  if (target == "scan") RunScan(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "decode") {
    // Twice, so that the second decode meets the grid the first one left.
    RunDecode(bytes.data(), bytes.size(), ReplayBounds);
    RunDecode(bytes.data(), bytes.size(), ReplayBounds);
  }
  if (target == "whole_path") RunWholePath(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "archive") RunArchive(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "archive_edit") RunArchiveEdit(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "raster") {
    // Twice, so that the second decode meets the grid the first one left.
    RunRaster(bytes.data(), bytes.size(), ReplayBounds);
    RunRaster(bytes.data(), bytes.size(), ReplayBounds);
  }
  if (target == "list_json") RunListJson(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "model") RunModel(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "image") RunImage(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "dds") RunDds(bytes.data(), bytes.size(), ReplayBounds);
  if (target == "import") RunImport(bytes.data(), bytes.size(), ReplayBounds);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, TSavedInputTest, testing::ValuesIn(SavedInputs()), TestName);

TEST(SavedInputs, CorporaArePresent) {
  for (const char* target : {"scan", "decode", "whole_path", "archive", "archive_edit", "raster", "list_json", "model", "image", "dds", "import"})
    EXPECT_FALSE(fs::is_empty(fs::path(QUORBEL_FUZZ_DIR) / "corpus" / target)) << target;
}

}  // namespace
}  // namespace quorbel::fuzz
