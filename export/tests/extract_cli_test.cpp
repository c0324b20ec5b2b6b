// Runs the built quorbel-cli extract on the bundled sample and on small fixtures.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "cli/tests/run_program.h"
#include "export/file_names.h"
#include "image_readers.h"
#include "tests/support/dictionary_writer.h"
#include "texture_fixtures.h"

namespace quorbel {
namespace {

using cli::TRunResult;
using fixtures::Texture;

// The first argument is the subcommand, such as list or extract. Status, Out and Err of the result
// are what the tests below check.
TRunResult RunCli(const std::vector<std::string>& arguments) { return cli::RunProgram(QUORBEL_CLI, arguments); }

// Looks one level deep and returns bare names, a sub-directory's name included. Directory order is
// unspecified, so the names go into a set that compares equal whatever the order. A missing dir
// throws, which fails the test.
std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir)) names.insert(item.path().filename().string());
  return names;
}

// The whole of out has to match, so a second line or a stray word on standard output fails too.
// Callers pass dir as the command prints it, with its closing separator.
void ExpectSummary(const std::string& out, int count, int listed, const std::string& dir) {
  // The path becomes part of a pattern, so its special characters are escaped first: a dot turns
  // into a backslash and a dot, and Windows backslashes are doubled. Only the elapsed time is left
  // open, with two to four decimals.
  const std::regex summary(std::to_string(count) + " of " + std::to_string(listed) +
                           R"( texture\(s\) exported within \d+\.\d{2,4} seconds to )" +
                           std::regex_replace(dir, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + R"(\.\n)");
  EXPECT_TRUE(std::regex_match(out, summary)) << out;
}

// Decoded tells whether a plain extract is expected to write the texture; the other fields are
// copied from the list output.
struct TSampleEntry {
  std::string Name;
  std::string AlphaName;
  bool HasAlpha = false;
  bool Decoded = false;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
};

// The sample's textures as the list command reports them.
std::vector<TSampleEntry> SampleEntries() {
  // Expectations come from the list command instead of a table of names, so replacing the sample
  // needs no change here, and list and extract are held to the same view of it.
  const TRunResult list = RunCli({"list", "--json", QUORBEL_SAMPLE_PATH});
  EXPECT_EQ(list.Status, 0) << list.Err;
  const nlohmann::json parsed = nlohmann::json::parse(list.Out);
  std::vector<TSampleEntry> entries;
  // The values fill TSampleEntry by position, so their order must follow its fields. Decoded is
  // worked out here: a depth of 16 with Compression 1 or 3 counts, any other combination does not.
  for (const auto& texture : parsed["textures"])
    entries.push_back({texture["Name"], texture["AlphaName"], texture["HasAlpha"],
                       texture["Depth"] == 16 && (texture["Compression"] == 1 || texture["Compression"] == 3),
                       texture["Width"], texture["Height"]});
  return entries;
}

class ExtractCommand : public ::testing::Test {
protected:
  // Must stay declared before Out, whose initializer calls Folder.File: members are initialized in
  // the order of declaration.
  fixtures::TTempFolder Folder;
  const std::string Out = Folder.File("new/out");  // missing: the command creates it
  const std::string S = std::string(1, PathSeparator);  // what the command adds to a folder
};

TEST_F(ExtractCommand, WritesEveryDecodedSampleTextureInEachFormat) {
  const std::vector<TSampleEntry> entries = SampleEntries();
  ASSERT_FALSE(entries.empty());
  struct TCase {
    const char* Format;
    bool Alphas;
  };
  // The jpg round also covers --no-alphas; the other two leave alphas on.
  for (const TCase c : {TCase{"bmp", true}, TCase{"jpg", false}, TCase{"tga", true}}) {
    SCOPED_TRACE(c.Format);
    // Removes the previous format's files, which FilesIn would otherwise report, and makes each
    // round create the directory again.
    std::filesystem::remove_all(Out);
    std::vector<std::string> arguments = {"extract", QUORBEL_SAMPLE_PATH, Out, "--format", c.Format};
    if (!c.Alphas) arguments.push_back("--no-alphas");
    const TRunResult run = RunCli(arguments);
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Each texture left out is named, and nothing else is said.
    std::string leftOut;
    // The lines are joined in list order and compared as one string, so the order of the messages
    // is checked as well.
    for (const TSampleEntry& entry : entries)
      if (!entry.Decoded) leftOut += "quorbel-cli: " + entry.Name + ": uncompressed, 32 bits, shown with --all-formats\n";
    EXPECT_EQ(run.Err, leftOut);
    const std::string extension = std::string(".") + c.Format;
    std::set<std::string> expected;
    // Counts textures, not files: a bmp texture with an alpha adds one here but two names to
    // expected, and the summary speaks of textures.
    int decoded = 0;
    for (const TSampleEntry& entry : entries) {
      if (!entry.Decoded) continue;
      ++decoded;
      expected.insert(entry.Name + extension);
      // For tga no separate alpha file is expected, even though that round runs with alphas on.
      if (c.Alphas && entry.HasAlpha && extension != ".tga") expected.insert(entry.AlphaName + extension);
    }
    ExpectSummary(run.Out, decoded, static_cast<int>(entries.size()), Out + S);
    EXPECT_EQ(FilesIn(Out), expected);
    // Only the main images are measured, not the alpha files. Without ImageMagick the loop does
    // nothing.
    for (const TSampleEntry& entry : entries) {
      if (!entry.Decoded || !fixtures::HasImageMagick) continue;
      const auto image = fixtures::ReadWithImageMagick(Out + "/" + entry.Name + extension);
      EXPECT_EQ(image.Width, entry.Width) << entry.Name;
      EXPECT_EQ(image.Height, entry.Height) << entry.Name;
    }
  }
  // Stands last so that names, messages and summaries have been checked in each format before the
  // test reports itself skipped.
  if (!fixtures::HasImageMagick) GTEST_SKIP() << "the sizes of the images " << fixtures::NoImageMagick;
}

// The sub-directory name ends at the first dot, so my.cars.txd gives "my", unlike MirrorFolder,
// which drops only the last extension. The format is accepted in capitals while the file still
// ends in .tga.
TEST_F(ExtractCommand, SubdirIsNamedAfterTheDictionary) {
  const std::string dictionary = Folder.File("my.cars.txd");
  fixtures::SaveFile(dictionary, fixtures::TDictionaryWriter().Add(Texture("grass", "", false)).Bytes());
  const TRunResult run = RunCli({"extract", dictionary, Out, "--subdir", "--format", "TGA"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  ExpectSummary(run.Out, 1, 1, Out + S + "my" + S);
  EXPECT_EQ(FilesIn(Out + "/my"), std::set<std::string>{"grass.tga"});
}

// A texture is passed over as a whole: grassm.bmp exists, so grass.bmp is not written either. That
// leaves 1 of 2 in the summary, and the status stays 0.
TEST_F(ExtractCommand, NoOverwritePassesOverAndNamesTheTexture) {
  const std::string dictionary = Folder.File("cars.txd");
  fixtures::SaveFile(dictionary, fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true))
                                     .Add(Texture("road", "", false)).Bytes());
  std::filesystem::create_directories(Out);
  fixtures::SaveFile(Out + "/grassm.bmp", {'o', 'l', 'd'});  // only the alpha file exists
  const TRunResult run = RunCli({"extract", dictionary, Out, "--no-overwrite"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  ExpectSummary(run.Out, 1, 2, Out + S);
  EXPECT_NE(run.Err.find("grass"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(Out + S + "grassm.bmp already exists"), std::string::npos) << run.Err;
  EXPECT_EQ(FilesIn(Out), (std::set<std::string>{"grassm.bmp", "road.bmp"}));
  EXPECT_EQ(fixtures::LoadFile(Out + "/grassm.bmp"), (fixtures::TBytes{'o', 'l', 'd'}));

  // Without the option the files are replaced, and nothing is asked.
  const TRunResult again = RunCli({"extract", dictionary, Out});
  ASSERT_EQ(again.Status, 0) << again.Err;
  ExpectSummary(again.Out, 2, 2, Out + S);
  EXPECT_NE(fixtures::LoadFile(Out + "/grassm.bmp"), (fixtures::TBytes{'o', 'l', 'd'}));
}

// The long RecordLength runs past the end of the file and Count(5) claims more textures than the
// two added. Both are still exported, and the summary's total is the number listed, 2, not the
// number claimed.
TEST_F(ExtractCommand, DamagedDictionaryExportsTheListedTexturesAndEndsWithThree) {
  fixtures::TTextureSpec broken = Texture("broken", "", false);
  broken.RecordLength = 100000;
  const std::string dictionary = Folder.File("damaged.txd");
  fixtures::SaveFile(dictionary,
                     fixtures::TDictionaryWriter().Add(Texture("fine", "", false)).Add(broken).Count(5).Bytes());
  const TRunResult run = RunCli({"extract", dictionary, Out, "--format", "tga"});
  EXPECT_EQ(run.Status, 3);
  ExpectSummary(run.Out, 2, 2, Out + S);
  EXPECT_NE(run.Err.find("-<[  ERROR!  ]>-"), std::string::npos) << run.Err;
  EXPECT_EQ(FilesIn(Out), (std::set<std::string>{"broken.tga", "fine.tga"}));
}

// Status 1 is for a path that cannot be read or written to, 2 for a mistake in the arguments
// themselves.
TEST_F(ExtractCommand, ErrorsEndWithStatusOneOrTwo) {
  const std::string dictionary = Folder.File("cars.txd");
  fixtures::SaveFile(dictionary, fixtures::TDictionaryWriter().Add(Texture("grass", "", false)).Bytes());
  fixtures::SaveFile(Folder.File("file"), {1});
  struct TCase {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  };
  const TCase cases[] = {
      {{"extract", Folder.File("missing.txd"), Out}, 1, Folder.File("missing.txd")},
      {{"extract", dictionary, Folder.File("file")}, 1, Folder.File("file")},  // a file in the way
      {{"extract", dictionary, Out, "--format", "gif"}, 2, "gif"},
      {{"extract", dictionary}, 2, "DIR"},
      {{"extract", dictionary, ""}, 2, "DIR is empty"},  // an unset variable, not the root
      {{"extract", dictionary, " \t"}, 2, "DIR is empty"},
  };
  for (const TCase& c : cases) {
    const TRunResult run = RunCli(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << c.Arguments.back() << "\n" << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  // One check after the loop covers all cases, since they share Out and nothing removes it in
  // between.
  EXPECT_FALSE(std::filesystem::exists(Out));  // nothing made before the load succeeded
}

// The window exports the textures listed before an error that ends the load; so does
// extract, and the error still makes the status 1.
TEST_F(ExtractCommand, TexturesListedBeforeAnErrorAreExported) {
  // A height of 0 ends the load at the second texture, so "after" is never listed and the summary
  // says 1 of 1, not 1 of 3.
  fixtures::TTextureSpec flat = Texture("flat", "", false);
  flat.Height = 0;
  const std::string dictionary = Folder.File("broken.txd");
  fixtures::SaveFile(dictionary, fixtures::TDictionaryWriter().Add(Texture("fine", "", false)).Add(flat)
                                     .Add(Texture("after", "", false)).Bytes());
  const TRunResult run = RunCli({"extract", dictionary, Out});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorbel-cli: Texture 2 of 3: Floating point division by zero\n");
  ExpectSummary(run.Out, 1, 1, Out + S);
  EXPECT_EQ(FilesIn(Out), std::set<std::string>{"fine.bmp"});
}

// A texture whose picture the format refuses is named and passed over; the textures
// behind it are still written, and the status is 1 as for a texture the reader refuses.
TEST_F(ExtractCommand, TextureTheFormatRefusesIsNamedAndTheRunGoesOn) {
  const std::string dictionary = Folder.File("cars.txd");
  // Here the width is 0 and the height is not, so the texture loads and is listed; the refusal
  // comes only when the JPEG is written. Hence 2 of 3 in the summary.
  fixtures::SaveFile(dictionary, fixtures::TDictionaryWriter().Add(Texture("fine", "", false))
                                     .Add({.Name = "flat", .Width = 0, .Height = 4, .Compression = 1})
                                     .Add(Texture("after", "", false)).Bytes());
  const TRunResult run = RunCli({"extract", dictionary, Out, "--format", "jpg"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorbel-cli: Cannot write texture \"flat\": JPEG compression failed: Empty JPEG image (DNL "
                     "not supported).\n");
  ExpectSummary(run.Out, 2, 3, Out + S);
  EXPECT_EQ(FilesIn(Out), (std::set<std::string>{"after.jpg", "fine.jpg"}));
}

// One run never writes two files under one name; each file that gets a distinct name is
// named on standard error, and the summary counts what was really written.
TEST_F(ExtractCommand, NamesEachFileGivenADistinctName) {
  const std::string dictionary = Folder.File("cars.txd");
  // Two kinds of clash: two textures named dup, and one texture whose alpha has the name of its
  // own picture.
  fixtures::SaveFile(dictionary, fixtures::TDictionaryWriter().Add(Texture("dup", "", false))
                                     .Add(Texture("dup", "", false, fixtures::Blue565)).Add(Texture("same", "same", true))
                                     .Bytes());
  // With --no-overwrite, a name taken earlier in the same run leads to a numbered name, not to the
  // texture being passed over. The summary counts three textures although four files are written.
  const TRunResult run = RunCli({"extract", dictionary, Out, "--no-overwrite"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  ExpectSummary(run.Out, 3, 3, Out + S);
  EXPECT_EQ(FilesIn(Out), (std::set<std::string>{"dup.bmp", "dup_2.bmp", "same.bmp", "same_2.bmp"}));
  EXPECT_EQ(run.Err, "quorbel-cli: texture 2 (dup): " + Out + S + "dup.bmp was written earlier in this run; written as " +
                         Out + S + "dup_2.bmp instead.\n" + "quorbel-cli: texture 3 (same): " + Out + S +
                         "same.bmp was written earlier in this run; written as " + Out + S + "same_2.bmp instead.\n");
}

TEST_F(ExtractCommand, ReadsTheDictionaryFromStandardInput) {
  // Built from iterators below, the input string keeps the zero bytes of the binary dictionary.
  const fixtures::TBytes bytes = fixtures::TDictionaryWriter().Add(Texture("grass", "", false)).Bytes();
  const TRunResult run =
      cli::RunProgram(QUORBEL_CLI, {"extract", "-", Out, "--subdir"}, {.Input = std::string(bytes.begin(), bytes.end())});
  EXPECT_EQ(run.Status, 0) << run.Err;
  ExpectSummary(run.Out, 1, 1, Out + S + S);  // "-" has no dot: an empty sub-directory name
  // The doubled separator names the same directory, so the file lies directly in Out.
  EXPECT_EQ(FilesIn(Out), std::set<std::string>{"grass.bmp"});
}

TEST_F(ExtractCommand, HelpSaysAMissingDirectoryIsCreated) {
  const TRunResult run = RunCli({"extract", "--help"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.find("A missing DIR is created"), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace quorbel
