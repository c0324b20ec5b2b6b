// quorbel-cli and IMG archives: a dictionary inside an archive, named ARCHIVE.img/ENTRY.txd,
// answers every command as the same bytes do as a file; an archive lists its entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <map>

#include "cli/tests/run_program.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TArchiveWriter;
using fixtures::TBytes;
using nlohmann::json;

TRunResult RunCli(const std::vector<std::string>& arguments, const TRunOptions& options = {}) {
  return RunProgram(QUORBEL_CLI, arguments, options);
}

// Two block-compressed textures, one with alpha, and one the decoder passes over.
TBytes Cars() {
  const TBytes block = {0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
  const TBytes alphaBlock = {0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                            0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
  return fixtures::TDictionaryWriter()
      .Add({.Name = "body", .Width = 4, .Height = 4, .Compression = 1, .Levels = {block}})
      .Add({.Name = "glass", .AlphaName = "glassm", .Width = 4, .Height = 4, .Compression = 3, .Levels = {alphaBlock}})
      .Add({.Name = "raw", .Width = 2, .Height = 2, .Depth = 32, .Compression = 0, .Levels = {TBytes(16, 1)}})
      .Bytes();
}

// An entry spans whole sectors: the loose copy holds the same bytes, padding and all, so
// that even the sizes a failure would quote agree.
TBytes PaddedToSectors(TBytes bytes) {
  bytes.resize((bytes.size() + 2047) / 2048 * 2048, 0);
  return bytes;
}

std::map<std::string, TBytes> FilesIn(const std::string& dir) {
  std::map<std::string, TBytes> files;
  for (const auto& item : std::filesystem::directory_iterator(dir))
    files[item.path().filename().string()] = fixtures::LoadFile(item.path().string());
  return files;
}

class ArchiveCli : public ::testing::Test {
protected:
  void SetUp() override {
    TArchiveWriter archive;
    archive.Add({.Name = "Cars.TXD", .Data = Cars()}).Add({.Name = "cars.dff", .Data = TBytes(3000, 7)});
    archive.SaveV1(Archive, Folder.File("gta3.dir"));
    fixtures::SaveFile(Loose, PaddedToSectors(Cars()));
  }
  fixtures::TTempFolder Folder;
  const std::string Archive = Folder.File("gta3.img");
  const std::string Loose = Folder.File("Cars.TXD");
};

// The entry's name in any case; the results are those of the loose file, byte for byte.
TEST_F(ArchiveCli, MemberAnswersEveryCommandAsTheLooseFileDoes) {
  const std::string member = Archive + "/cars.txd";
  using TCommand = std::vector<std::string> (*)(const std::string&);
  const TCommand commands[] = {
      [](const std::string& path) { return std::vector<std::string>{"list", path}; },
      [](const std::string& path) { return std::vector<std::string>{"list", "--json", path}; },
      [](const std::string& path) { return std::vector<std::string>{"level", path, "1", "0", "-"}; },
  };
  for (const TCommand command : commands) {
    const TRunResult fromMember = RunCli(command(member));
    const TRunResult fromFile = RunCli(command(Loose));
    EXPECT_EQ(fromMember.Status, 0) << command(member)[1] << ": " << fromMember.Err;
    EXPECT_EQ(fromMember.Out, fromFile.Out) << command(member)[1];
    EXPECT_FALSE(fromMember.Out.empty());
  }

  // One dictionary, so its files go into DIR itself, as a file's do; --subdir takes the
  // entry's name.
  const TRunResult extracted = RunCli({"extract", member, Folder.File("m"), "--subdir"});
  ASSERT_EQ(extracted.Status, 0) << extracted.Err;
  EXPECT_EQ(extracted.Out.substr(0, 34), "2 of 3 texture(s) exported within ");
  ASSERT_EQ(RunCli({"extract", Loose, Folder.File("f"), "--subdir"}).Status, 0);
  EXPECT_EQ(FilesIn(Folder.File("m/cars")), FilesIn(Folder.File("f/Cars")));
  EXPECT_EQ(FilesIn(Folder.File("m/cars")).size(), 3u);  // body, glass, glassm
}

TEST_F(ArchiveCli, AddressThatNamesNoDictionarySaysWhy) {
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Message;
  };
  const TCase cases[] = {
      {{"list", Archive + "/none.txd"}, "has no entry \"none.txd\""},
      {{"level", Archive + "/none.txd", "0", "0", "-"}, "has no entry \"none.txd\""},
      {{"extract", Archive + "/none.txd", Folder.File("out")}, "has no entry \"none.txd\""},
      {{"level", Archive, "0", "0", "-"}, "is an IMG archive, not a dictionary"},
      {{"list", Folder.File("nothing.img/a.txd")}, "Cannot open file"},
  };
  for (const TCase& c : cases) {
    const TRunResult run = RunCli(c.Arguments);
    EXPECT_EQ(run.Status, 1) << c.Arguments[1];
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
  }
}

TEST_F(ArchiveCli, ListsAnArchivesEntriesWithTheirSizes) {
  const TRunResult text = RunCli({"list", Archive});
  EXPECT_EQ(text.Status, 0) << text.Err;
  EXPECT_EQ(text.Out, "Cars.TXD\t2048\ncars.dff\t4096\n");
  EXPECT_EQ(text.Err, "");

  TArchiveWriter damaged;
  damaged.Add({.Name = "a.txd", .Data = Cars()}).Add({.Name = "far.txd", .Data = Cars(), .OffsetSectors = 900});
  damaged.SaveV2(Folder.File("sa.img"));
  const TRunResult structured = RunCli({"list", "--json", Folder.File("sa.img")});
  EXPECT_EQ(structured.Status, 3);
  const json listed = json::parse(structured.Out);
  EXPECT_EQ(listed["archive"], Folder.File("sa.img"));
  EXPECT_EQ(listed["version"], 2);
  EXPECT_TRUE(listed["problem"].is_null());
  ASSERT_EQ(listed["entries"].size(), 2u);
  EXPECT_EQ(listed["entries"][0], (json{{"Name", "a.txd"}, {"Offset", 2048}, {"Size", 2048}, {"Damage", nullptr}}));
  const std::string damage = listed["entries"][1]["Damage"];
  EXPECT_NE(damage.find("lies beyond the end of the archive"), std::string::npos) << damage;
  EXPECT_NE(structured.Err.find(damage), std::string::npos) << structured.Err;  // named on standard error too

  fixtures::SaveFile(Folder.File("plain.img"), TBytes(100, 0));
  EXPECT_EQ(RunCli({"list", Folder.File("plain.img")}).Status, 1);
}

#ifndef _WIN32
// A version 2 directory of 2^20 entries, each named and lying far beyond the end.
TBytes HugeDamagedDirectory() {
  constexpr std::uint32_t count = 1u << 20;
  TBytes image = {'V', 'E', 'R', '2'};
  image.resize(8 + std::size_t{count} * 32);
  fixtures::PutLe32(image, 4, count);
  for (std::uint32_t k = 0; k < count; ++k) {
    std::uint8_t* entry = image.data() + 8 + std::size_t{k} * 32;
    fixtures::PutLe32(image, 8 + std::size_t{k} * 32, 0x00FFFFFF);
    entry[4] = 1;  // one sector
    const std::string name = "e" + std::to_string(k) + ".txd";
    std::copy(name.begin(), name.end(), entry + 8);
  }
  return image;
}
#endif

// Listing a hostile directory takes memory for the directory, not for the document or
// the messages: each entry is written as it comes.
TEST_F(ArchiveCli, AHugeDamagedDirectoryIsListedEntryByEntry) {
#ifdef _WIN32
  GTEST_SKIP() << "counts the lines with a POSIX shell";
#else
  const std::string archive = Folder.File("huge.img");
  fixtures::SaveFile(archive, HugeDamagedDirectory());
  const std::string script =
      "{ \"$0\" list --json \"$1\" 2>&1; echo \"status $?\"; } | "
      "awk '/^quorbel-cli: Entry/ {n++} /\"Damage\": \"Entry/ {d++} /^status/ {s=$2} END {print n, d, s}'";
  const TRunResult run = RunProgram("/bin/sh", {"-c", script, QUORBEL_CLI, archive});
  EXPECT_EQ(run.Out, "1048576 1048576 3\n") << run.Err;
  if (!MeasuresPeakMemory) GTEST_SKIP() << NoPeakMemory;
  EXPECT_LT(run.PeakKilobytes, 256u * 1024);
#endif
}

// Entry names are bytes of the archive: on a terminal their control characters are shown
// escaped, in the lines as in the JSON, and in the damage named on standard error.
TEST_F(ArchiveCli, HostileEntryNamesReachATerminalEscaped) {
  TArchiveWriter hostile;
  hostile.Add({.Name = "a\x1B]0;owned\x07.txd", .Data = Cars()}).Add({.Name = "b\x7F\x9B.txd", .Data = Cars()});
  hostile.Add({.Name = "c\x9B" "2J.txd", .Data = Cars(), .OffsetSectors = 900});
  hostile.SaveV2(Folder.File("hostile.img"));
  const TRunResult piped = RunCli({"list", Folder.File("hostile.img")});
  EXPECT_NE(piped.Out.find("a\x1B]0;owned\x07.txd\t"), std::string::npos);  // a pipe gets the exact bytes
  if (!HasPseudoTerminal) GTEST_SKIP() << "the names on a terminal: " << NoPseudoTerminal;
  for (const bool json : {false, true}) {
    std::vector<std::string> arguments{"list", Folder.File("hostile.img")};
    if (json) arguments.insert(arguments.begin() + 1, "--json");
    const TRunResult run = RunCli(arguments, {.OnTerminal = true});
    EXPECT_EQ(run.Status, 3) << run.Out;
    EXPECT_EQ(run.Out.find_first_of("\x1B\x07\x7F\x9B"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("\xC2\x9B"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Entry 3 (\"c\\302\\2332J.txd\")"), std::string::npos) << run.Out;
  }
}

}  // namespace
}  // namespace quorbel::cli
