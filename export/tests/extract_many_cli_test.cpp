// quorbel-cli extract over many inputs: folders, archives, members and files together,
// each dictionary in a folder of its own, in parallel with the same files whatever the
// number of jobs, one failure never stopping the others.
#include <filesystem>
#include <algorithm>
#include <map>
#include <regex>

#include <gtest/gtest.h>

#include "cli/tests/run_program.h"
#include "export/file_names.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"
#include "texture_fixtures.h"

#ifndef _WIN32
#include <climits>

#include "tests/support/deep_folder.h"
#endif

namespace quorbel {
namespace {

namespace fs = std::filesystem;
using cli::TRunResult;
using fixtures::TBytes;
using fixtures::TDictionaryWriter;
using fixtures::Texture;

TRunResult RunCli(const std::vector<std::string>& arguments, const cli::TRunOptions& options = {}) {
  return cli::RunProgram(QUORBEL_CLI, arguments, options);
}

// Every file below dir by its path below dir, with its bytes.
std::map<std::string, TBytes> Tree(const std::string& dir) {
  std::map<std::string, TBytes> files;
  for (const auto& item : fs::recursive_directory_iterator(dir))
    if (item.is_regular_file())
      files[fs::relative(item.path(), dir).generic_string()] = fixtures::LoadFile(item.path().string());
  return files;
}

std::vector<std::string> Names(const std::map<std::string, TBytes>& tree) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : tree) names.push_back(name);
  return names;
}

TBytes Dictionary(const std::string& first, std::uint16_t colour = fixtures::Red565) {
  return TDictionaryWriter().Add(Texture(first, first + "m", true, colour)).Add(Texture("road", "", false)).Bytes();
}

// Its second record claims to run far past the end: both are listed and exported.
TBytes EndsEarly() {
  fixtures::TTextureSpec broken = Texture("lost", "", false);
  broken.RecordLength = 100000;
  return TDictionaryWriter().Add(Texture("kept", "", false)).Add(broken).Bytes();
}

void Save(const std::string& path, const TBytes& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  fixtures::SaveFile(path, bytes);
}

class ExtractMany : public ::testing::Test {
protected:
  // A small game: loose dictionaries in folders (names in any case, two of the same
  // name), an archive among them with a damaged dictionary entry, a dictionary whose
  // records end early, and files that are neither.
  void SetUp() override {
    Save(Game + "/txd/Cars.txd", Dictionary("paint"));
    Save(Game + "/maps/docks/cars.TXD", Dictionary("crane", fixtures::Blue565));
    Save(Game + "/readme.txt", {'h', 'i'});
    fixtures::TArchiveWriter archive;
    archive.Add({.Name = "cars.txd", .Data = Dictionary("wheel")})
        .Add({.Name = "bus.dff", .Data = TBytes(3000, 7)})
        .Add({.Name = "bus.txd", .Data = Dictionary("seat")})
        .Add({.Name = "far.txd", .Data = Dictionary("far"), .OffsetSectors = 900});
    fs::create_directories(Game + "/models");
    archive.SaveV1(Game + "/models/gta3.img", Game + "/models/gta3.DIR");
    Save(Folder.File("other/cars.txd"), Dictionary("door"));
    Save(Folder.File("more/cars.txd"), Dictionary("hood"));
    Save(Folder.File("short.txd"), EndsEarly());
  }

  fixtures::TTempFolder Folder;
  const std::string Game = Folder.File("game");
  const std::string Out = Folder.File("out");
  const std::string S = std::string(1, PathSeparator);  // what the command puts between folders
};

std::string Escaped(const std::string& text) { return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"); }

void ExpectManySummary(const std::string& out, const std::string& counts, const std::string& dir) {
  const std::regex summary(Escaped(counts) + R"( exported within \d+\.\d{2,4} seconds to )" + Escaped(dir) + R"(\.\n)");
  EXPECT_TRUE(std::regex_match(out, summary)) << out;
}

TEST_F(ExtractMany, EachDictionaryGetsAFolderMirroringWhereItCameFrom) {
  const TRunResult run = RunCli({"extract", "--format", "tga", Game, Folder.File("other/cars.txd"),
                                 Folder.File("more/cars.txd"), Game + "/models/gta3.img/BUS.txd", Out});
  EXPECT_EQ(Names(Tree(Out)), (std::vector<std::string>{
                                  "cars/door.tga", "cars/road.tga",      // other/cars.txd
                                  "cars_2/hood.tga", "cars_2/road.tga",  // more/cars.txd: never mixed with it
                                  "gta3/bus/road.tga", "gta3/bus/seat.tga",  // the member named alone
                                  "maps/docks/cars/crane.tga", "maps/docks/cars/road.tga",
                                  "models/gta3/bus/road.tga", "models/gta3/bus/seat.tga",
                                  "models/gta3/cars/road.tga", "models/gta3/cars/wheel.tga",
                                  "txd/Cars/paint.tga", "txd/Cars/road.tga"}));
  // The damaged entry is named, the others are exported all the same.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err.rfind("quorbel-cli: Entry 4 (\"far.txd\") of \"" + Game + "/models/gta3.img\" lies beyond", 0), 0u)
      << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  ExpectManySummary(run.Out, "7 of 8 dictionaries, 14 of 14 texture(s)", Out + S);
}

// The files, the messages and their order are the same whatever the number of jobs, and
// each dictionary's files are those it gives when extracted alone.
TEST_F(ExtractMany, JobsChangeNeitherTheFilesNorTheMessages) {
  const std::vector<std::string> inputs = {Game, Folder.File("short.txd"), Folder.File("missing.txd")};
  std::vector<TRunResult> runs;
  std::vector<std::map<std::string, TBytes>> trees;
  for (const char* jobs : {"1", "2", "5"}) {
    const std::string out = Out + jobs;
    std::vector<std::string> arguments = {"extract", "--jobs", jobs};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    arguments.push_back(out);
    runs.push_back(RunCli(arguments));
    trees.push_back(Tree(out));
  }
  ASSERT_EQ(trees[0].size(), 14u);  // 4 dictionaries of 3 files (one an alpha image), kept and lost
  for (std::size_t k = 1; k < runs.size(); ++k) {
    EXPECT_EQ(Names(trees[k]), Names(trees[0]));
    EXPECT_TRUE(trees[k] == trees[0]) << "jobs run " << k << " wrote other bytes";
    EXPECT_EQ(runs[k].Err, runs[0].Err);
    EXPECT_EQ(runs[k].Status, runs[0].Status);
  }
  ASSERT_EQ(RunCli({"extract", Game + "/maps/docks/cars.TXD", Folder.File("alone")}).Status, 0);
  for (const auto& [name, bytes] : Tree(Folder.File("alone")))
    EXPECT_TRUE(trees[0].at("maps/docks/cars/" + name) == bytes) << name;
}

TEST_F(ExtractMany, ExitStatusTellsTheWorstThatHappened) {
  struct TCase {
    std::vector<std::string> Inputs;
    int Status;
    const char* Named;  // a failing input that standard error names
    std::size_t Files;  // written all the same
  };
  const std::string good = Folder.File("other/cars.txd");
  const TCase cases[] = {
      {{good, Folder.File("more/cars.txd")}, 0, nullptr, 6},
      {{good, Folder.File("short.txd")}, 3, "short.txd: the dictionary ends before its last record", 5},
      {{good, Folder.File("missing.txd")}, 1, "missing.txd", 3},
      {{Folder.File("short.txd"), Folder.File("missing.txd"), good}, 1, "missing.txd", 5},
      {{Folder.File("missing")}, 1, "missing", 0},  // one input, but not a dictionary file: many
  };
  for (const TCase& c : cases) {
    fs::remove_all(Out);
    std::vector<std::string> arguments = {"extract"};
    arguments.insert(arguments.end(), c.Inputs.begin(), c.Inputs.end());
    arguments.push_back(Out);
    const TRunResult run = RunCli(arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    if (c.Named) {
      EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    }
    EXPECT_EQ(fs::exists(Out) ? Tree(Out).size() : 0u, c.Files) << run.Err;
  }
}

// What the folder walk cannot tell apart is named, makes the status 1, and stops nothing.
TEST_F(ExtractMany, ItemOfAFolderThatCannotBeToldIsNamed) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows reaches long paths through the \\\\?\\ prefix, which windows_files_test covers";
#else
  const fixtures::TDeepFolder deep(Game + "/txd/deep", PATH_MAX - 4);
  deep.SaveFile("lost.txd", Dictionary("lost"));
  const TRunResult run = RunCli({"extract", Game + "/txd", Out});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "quorbel-cli: Cannot read \"" + deep.Path() + "/lost.txd\": File name too long.\n");
  EXPECT_EQ(Names(Tree(Out)), (std::vector<std::string>{"Cars/paint.bmp", "Cars/paintm.bmp", "Cars/road.bmp"}));
#endif
}

// game/a/x.bmp.txd and game/a.txd with a texture x: the folder of the first and the
// file x.bmp of the second never claim one path.
TEST_F(ExtractMany, AFolderAndADictionaryOfItsNameNeverMix) {
  const std::string mixed = Folder.File("mixed");
  Save(mixed + "/a.txd", Dictionary("x"));
  Save(mixed + "/a/x.bmp.txd", Dictionary("door"));
  const TRunResult run = RunCli({"extract", mixed, Out});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Names(Tree(Out)), (std::vector<std::string>{"a/x.bmp/door.bmp", "a/x.bmp/doorm.bmp", "a/x.bmp/road.bmp",
                                                       "a_2/road.bmp", "a_2/x.bmp", "a_2/xm.bmp"}));
  ExpectManySummary(run.Out, "2 of 2 dictionaries, 4 of 4 texture(s)", Out + S);
}

// However many pipes an extract reads, it holds the bytes of one at a time, so the bound
// on what it reads from a pipe bounds the run.
TEST_F(ExtractMany, PipesAreReadOneAtATime) {
#ifdef _WIN32
  GTEST_SKIP() << "needs pipes named by path (bash's <(...)), which Windows does not have";
#else
  const std::string pipe = "<(head -c 100M /dev/zero)";
  const TRunResult run = cli::RunProgram(
      "/bin/bash", {"-c", "exec \"$0\" extract --jobs 3 " + pipe + " " + pipe + " " + pipe + " \"$1\"", QUORBEL_CLI, Out});
  EXPECT_EQ(run.Status, 1);
  std::size_t refused = 0;
  for (std::size_t at = 0; (at = run.Err.find("is not a texture dictionary.", at)) != std::string::npos; ++at) ++refused;
  EXPECT_EQ(refused, 3u) << run.Err;
  ExpectManySummary(run.Out, "0 of 3 dictionaries, 0 of 0 texture(s)", Out + S);
  if (!cli::MeasuresPeakMemory) GTEST_SKIP() << cli::NoPeakMemory;
  EXPECT_LT(run.PeakKilobytes, 200u * 1024) << "three pipes of 100 MiB held at once";
#endif
}

// An archive of 2^19 dictionary entries, all at one empty member: what the run holds per
// entry is its place and its folder, not a source, a path and an outcome.
TEST_F(ExtractMany, AHugeArchiveTakesLittleMemoryPerEntry) {
#ifdef _WIN32
  GTEST_SKIP() << "counts the lines with a POSIX shell";
#else
  constexpr std::uint32_t count = 1u << 19;
  TBytes image = {'V', 'E', 'R', '2'};
  image.resize(8 + std::size_t{count} * 32);
  fixtures::PutLe32(image, 4, count);
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::size_t at = 8 + std::size_t{k} * 32;
    image[at] = 1;  // the sector behind the directory's first, 0 bytes long
    const std::string name = "e" + std::to_string(k) + ".txd";
    std::copy(name.begin(), name.end(), image.begin() + static_cast<std::ptrdiff_t>(at + 8));
  }
  Save(Folder.File("huge.img"), image);
  const std::string script = "{ \"$0\" extract \"$1\" \"$2\" 2>&1; echo \"status $?\"; } | "
                             "awk '/is not a texture dictionary/ {n++} /^status/ {s=$2} END {print n, s}'";
  const TRunResult run = cli::RunProgram("/bin/sh", {"-c", script, QUORBEL_CLI, Folder.File("huge.img"), Out});
  EXPECT_EQ(run.Out, std::to_string(count) + " 1\n") << run.Err;
  if (!cli::MeasuresPeakMemory) GTEST_SKIP() << cli::NoPeakMemory;
  EXPECT_LT(run.PeakKilobytes, 256u * 1024);
#endif
}

TEST_F(ExtractMany, ArchiveAloneStillGetsAFolderPerDictionary) {
  const TRunResult run = RunCli({"extract", "--no-alphas", Game + "/models/gta3.img", Out});
  EXPECT_EQ(Names(Tree(Out)), (std::vector<std::string>{"gta3/bus/road.bmp", "gta3/bus/seat.bmp", "gta3/cars/road.bmp",
                                                       "gta3/cars/wheel.bmp"}));
  EXPECT_EQ(run.Status, 1);  // the damaged entry
}

TEST_F(ExtractMany, NoOverwritePassesOverExistingFilesAndNamesThem) {
  const std::vector<std::string> arguments = {"extract", "--no-overwrite", Folder.File("other/cars.txd"),
                                              Folder.File("more/cars.txd"), Out};
  ASSERT_EQ(RunCli(arguments).Status, 0);
  fixtures::SaveFile(Out + "/cars_2/road.bmp", {'o', 'l', 'd'});
  fs::remove(Out + "/cars/door.bmp");
  fs::remove(Out + "/cars/doorm.bmp");
  const TRunResult again = RunCli(arguments);
  EXPECT_EQ(again.Status, 0) << again.Err;
  EXPECT_EQ(again.Err, "quorbel-cli: " + Folder.File("other/cars.txd") + ": texture 2 (road) passed over: " + Out + S +
                           "cars" + S + "road.bmp already exists.\n" + "quorbel-cli: " + Folder.File("more/cars.txd") +
                           ": texture 1 (hood) passed over: " + Out + S + "cars_2" + S + "hood.bmp already exists.\n" +
                           "quorbel-cli: " + Folder.File("more/cars.txd") + ": texture 2 (road) passed over: " + Out +
                           S + "cars_2" + S + "road.bmp already exists.\n");
  EXPECT_EQ(fixtures::LoadFile(Out + "/cars_2/road.bmp"), (TBytes{'o', 'l', 'd'}));
  EXPECT_TRUE(fs::exists(Out + "/cars/door.bmp"));  // written again: it was not there
  ExpectManySummary(again.Out, "2 of 2 dictionaries, 1 of 4 texture(s)", Out + S);
}

// The progress bar is drawn for a person at a terminal and for nobody else.
TEST_F(ExtractMany, ProgressShowsOnATerminalOnly) {
  const TRunResult piped = RunCli({"extract", Game + "/txd", Game + "/maps", Folder.File("piped")});
  EXPECT_EQ(piped.Status, 0);
  EXPECT_EQ(piped.Err, "");
  if (!cli::HasPseudoTerminal) GTEST_SKIP() << "the bar on a terminal: " << cli::NoPseudoTerminal;
  const TRunResult terminal =
      RunCli({"extract", Game + "/txd", Game + "/maps", Folder.File("terminal")}, {.OnTerminal = true});
  EXPECT_EQ(terminal.Status, 0);
  EXPECT_TRUE(std::regex_search(terminal.Out, std::regex(R"(\] +[012]/2 dictionaries  [0-4] textures +[0-9.]+/s)")))
      << terminal.Out;
  EXPECT_NE(terminal.Out.find("\r"), std::string::npos);
  // The bar is blanked before the summary, which stands alone on its line.
  EXPECT_NE(terminal.Out.find("\r2 of 2 dictionaries, 4 of 4 texture(s) exported"), std::string::npos) << terminal.Out;
}

}  // namespace
}  // namespace quorbel
