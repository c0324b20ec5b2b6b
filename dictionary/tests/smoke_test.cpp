/*
 * Runs the scan end to end on one small dictionary built in memory: the writer lays out the bytes,
 * a memory stream feeds them to ScanDictionary, and the catalogue it fills is checked. The
 * recorder is the receiver that the scan reports to, and keeps the callbacks as text in call
 * order.
 */
#include <gtest/gtest.h>

#include "dictionary/catalogue.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {
struct TRecorder : TLoadReceiver {
  std::vector<std::string> Steps;
  void Clearing() override { Steps.push_back("clearing"); }
  void Title(const std::string& name, std::uint32_t count) override { Steps.push_back("title " + name + " " + std::to_string(count)); }
  void Line(const std::string& text) override { Steps.push_back("line " + text); }
  void Failure(const std::string& text) override { Steps.push_back("failure " + text); }
  void Finishing(std::uint32_t count) override { Steps.push_back("finishing " + std::to_string(count)); }
};

TEST(Smoke, ScansOneTexture) {
  fixtures::TDictionaryWriter writer;
  writer.Add({.Name = "grass", .AlphaName = "grassm", .Width = 4, .Height = 4, .Compression = 3,
              .Levels = {fixtures::TBytes(16, 0)}});
  TMemoryStream stream(writer.Bytes());
  TCatalogue textures;
  TExportFlags flags;
  TRecorder recorder;
  EXPECT_TRUE(ScanDictionary(stream, "x.txd", textures, flags, recorder));
  // An assertion that stops the test, because the checks below index entry 0.
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0].ListText, "01. grass / grassm  [1]  |  4 x 4 (16bit)");
  EXPECT_EQ(textures[0].Mipmaps[0].Width, 4);
}
}  // namespace
}  // namespace quorbel
