// Runs the built quorbel-cli on the bundled sample and on small fixtures.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/tests/run_program.h"
#include "dictionary/folders.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;
using fixtures::TDictionaryWriter;
using fixtures::TTempFolder;
using nlohmann::json;

TRunResult RunCli(const std::vector<std::string>& arguments, const TRunOptions& options = {}) {
  return RunProgram(QUORBEL_CLI, arguments, options);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectContains(const std::string& text, const std::string& part) {
  EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in:\n" << text;
}

// colour0 0xFFFF, colour1 0x0000, every row coded 0, 1, 2, 3 from the left.
const TBytes GreyRampBlock = {0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
// Row 0 alphas 85, 170, 0, 255, the other rows opaque; every pixel red (0xF800).
const TBytes RedAlphaBlock = {0xA5, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};

// Three textures: two levels with explicit alpha, a Latin-1 name, and a raw 32-bit one.
TDictionaryWriter ThreeTextures() {
  TDictionaryWriter writer;
  writer.Add({.Name = "grass", .AlphaName = "grassm", .Width = 8, .Height = 8, .Compression = 3,
              .Levels = {TBytes(64, 0), RedAlphaBlock}});
  writer.Add({.Name = "caf\xE9", .Width = 4, .Height = 4, .Compression = 1, .Levels = {GreyRampBlock}});
  writer.Add({.Name = "panel", .AlphaFlag = 1, .Width = 2, .Height = 2, .Depth = 32, .Compression = 0,
              .Levels = {TBytes(16, 0x7F)}});
  return writer;
}

class CliTest : public ::testing::Test {
protected:
  std::string Save(const std::string& name, const TBytes& bytes) {
    const std::string path = FFolder.File(name);
    fixtures::SaveFile(path, bytes);
    return path;
  }
  std::string Sample() const { return QUORBEL_SAMPLE_PATH; }
  TTempFolder FFolder;
};

TEST_F(CliTest, ListPrintsOneUtf8LinePerTexture) {
  const TRunResult result = RunCli({"list", Save("three.txd", ThreeTextures().Bytes())});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  const std::vector<std::string> expected = {"01. grass / grassm  [2]  |  8 x 8 (16bit)",
                                             "02. caf\xC3\xA9  [1]  |  4 x 4 (16bit)",
                                             "03. panel / (no name)  [1]  |  2 x 2 (32bit)"};
  EXPECT_EQ(Lines(result.Out), expected);
}

// Paths arrive as the user typed them, also with characters outside the code page and
// beyond 260 characters (Windows' classic limit), for reading and for writing.
TEST_F(CliTest, PathsOutsideTheCodePageAndBeyond260Characters) {
  const std::string accented = "\xC3\xA9t\xC3\xA9-\xCE\xA9-\xE6\xBC\xA2";  // été-Ω-漢
  const std::string wide(60, 'w');
  const struct {
    const char* Label;
    std::string Folder;
  } cases[] = {
      {"outside the code page", "caf\xC3\xA9/" + accented},
      {"long and outside", accented + wide + "/" + wide + "/" + wide + "/" + accented + wide + "/" + wide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string folder = FFolder.File(c.Folder);
    ASSERT_TRUE(CreateFolders(folder));
    const std::string dictionary = folder + "/d\xC3\xA9mo.txd";
    fixtures::SaveFile(dictionary, ThreeTextures().Bytes());
    const TRunResult list = RunCli({"list", dictionary});
    EXPECT_EQ(list.Status, 0) << list.Err;
    EXPECT_EQ(Lines(list.Out).at(1), "02. caf\xC3\xA9  [1]  |  4 x 4 (16bit)");
    const std::string out = folder + "/\xC3\xB4ut";
    const TRunResult extract = RunCli({"extract", dictionary, out, "--format", "tga"});
    EXPECT_EQ(extract.Status, 0) << extract.Err;
    ExpectContains(extract.Out, " seconds to " + out);
    for (const char* name : {"grass.tga", "caf\xC3\xA9.tga"}) EXPECT_TRUE(IsTakenByNonFolder(out + "/" + name)) << name;
    const TRunResult walked = RunCli({"extract", "--format", "tga", folder, out + "2"});  // the folder's walk
    EXPECT_EQ(walked.Status, 0) << walked.Err;
    EXPECT_TRUE(IsTakenByNonFolder(out + "2/d\xC3\xA9mo/caf\xC3\xA9.tga"));
    const TRunResult level = RunCli({"level", dictionary, "1", "0", out + "/" + accented + ".tga"});
    EXPECT_EQ(level.Status, 0) << level.Err;
    EXPECT_EQ(fixtures::LoadFile(out + "/" + accented + ".tga").size(), 18u + 4u * 4u * 4u);
  }
}

TEST_F(CliTest, ListJsonCarriesEveryEntryField) {
  const TRunResult result = RunCli({"list", "--json", Save("three.txd", ThreeTextures().Bytes())});
  ASSERT_EQ(result.Status, 0) << result.Err;
  const json report = json::parse(result.Out);
  EXPECT_EQ(report["count"], 3);
  EXPECT_EQ(report["complete"], true);
  EXPECT_TRUE(report["failure"].is_null());
  EXPECT_TRUE(report["error"].is_null());
  ASSERT_EQ(report["textures"].size(), 3u);
  // Record 0 starts behind the 28-byte header; its levels follow its 112-byte header,
  // each behind a 4-byte size.
  const json first = {{"Name", "grass"},     {"AlphaName", "grassm"}, {"ListText", "01. grass / grassm  [2]  |  8 x 8 (16bit)"},
                      {"HasAlpha", true},    {"HeaderOffset", 28},    {"MipCount", 2},
                      {"Depth", 16},         {"Compression", 3},      {"Width", 8},
                      {"Height", 8},
                      {"Mipmaps", {{{"DataOffset", 144}, {"DataSize", 64}, {"Width", 8}, {"Height", 8}},
                                   {{"DataOffset", 212}, {"DataSize", 16}, {"Width", 4}, {"Height", 4}}}}};
  EXPECT_EQ(report["textures"][0], first);
  EXPECT_EQ(report["textures"][1]["Name"], "caf\xC3\xA9");
  EXPECT_EQ(report["textures"][1]["HeaderOffset"], 228);
  EXPECT_EQ(report["textures"][2]["HasAlpha"], true);
  EXPECT_EQ(report["textures"][2]["Mipmaps"][0]["DataSize"], 16);
}

TEST_F(CliTest, ListsTheBundledSample) {
  const TRunResult result = RunCli({"list", Sample()});
  ASSERT_EQ(result.Status, 0) << result.Err;
  const std::vector<std::string> lines = Lines(result.Out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "01. brickwall  [9]  |  256 x 256 (16bit)");
  EXPECT_EQ(lines[2], "03. sky_clouds  [9]  |  256 x 128 (16bit)");
}

struct TDamageCase {
  const char* Name;
  TBytes (*Build)();
  int Status;
  std::size_t Listed;
  std::uint32_t Count;
  const char* Failure;  // part of the failure text, or nullptr when there is none
  const char* Error;    // part of the error text, or nullptr
};

fixtures::TTextureSpec OneBlockTexture(const char* name) {
  return {.Name = name, .Width = 4, .Height = 4, .Compression = 1, .Levels = {GreyRampBlock}};
}

const TDamageCase DamageCases[] = {
    {"empty dictionary", [] { return TDictionaryWriter().Bytes(); }, 0, 0, 0, nullptr, nullptr},
    {"file shorter than its header", [] { return TBytes{0x16, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }, 0, 0, 0, nullptr, nullptr},
    {"text renamed to .txd", [] { return TBytes(20, 'x'); }, 1, 0, 0, nullptr,
     "damaged.txd is not a texture dictionary."},
    {"empty file", [] { return TBytes{}; }, 1, 0, 0, nullptr, "damaged.txd is not a texture dictionary."},
    {"record runs past the end",
     [] {
       fixtures::TTextureSpec texture = OneBlockTexture("long");
       texture.RecordLength = 5000;
       return TDictionaryWriter().Add(texture).Bytes();
     },
     3, 1, 1, "Texture 1 of 1\r\nlong\r\n\r\n-<[  ERROR!  ]>-\r\n\r\nCan't jump to position 5040,\r\nfile size is just 152!",
     nullptr},
    {"count above the records present",
     [] { return TDictionaryWriter().Add(OneBlockTexture("first")).Count(2).Bytes(); }, 3, 2, 2, "Texture 2 of 2",
     nullptr},
    {"texture of height 0",
     [] {
       fixtures::TTextureSpec flat = OneBlockTexture("flat");
       flat.Height = 0;
       return TDictionaryWriter().Add(OneBlockTexture("first")).Add(flat).Bytes();
     },
     1, 1, 2, nullptr, "Texture 2 of 2: "},
};

TEST_F(CliTest, DamagedDictionariesReportTheirFault) {
  for (const TDamageCase& c : DamageCases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Save("damaged.txd", c.Build());
    const TRunResult plain = RunCli({"list", path});
    EXPECT_EQ(plain.Status, c.Status) << plain.Err;
    EXPECT_EQ(Lines(plain.Out).size(), c.Listed);
    if (c.Failure) ExpectContains(plain.Err, c.Failure);
    if (c.Error) ExpectContains(plain.Err, c.Error);
    if (!c.Failure && !c.Error) {
      EXPECT_EQ(plain.Err, "");
    }

    const TRunResult structured = RunCli({"list", "--json", path});
    EXPECT_EQ(structured.Status, c.Status);
    const json report = json::parse(structured.Out);
    EXPECT_EQ(report["count"], c.Count);
    EXPECT_EQ(report["complete"], c.Status == 0);
    EXPECT_EQ(report["textures"].size(), c.Listed);
    ASSERT_EQ(report["failure"].is_string(), c.Failure != nullptr);
    if (c.Failure) ExpectContains(report["failure"].get<std::string>(), c.Failure);
    ASSERT_EQ(report["error"].is_string(), c.Error != nullptr);
    if (c.Error) ExpectContains(report["error"].get<std::string>(), c.Error);
  }
}

TEST_F(CliTest, FileThatCannotBeOpenedIsAnError) {
  for (const bool asJson : {false, true}) {
    std::vector<std::string> arguments = {"list", FFolder.File("missing.txd")};
    if (asJson) arguments.insert(arguments.begin() + 1, "--json");
    const TRunResult result = RunCli(arguments);
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("missing.txd"), std::string::npos) << result.Err;
    if (!asJson) continue;
    const json report = json::parse(result.Out);
    EXPECT_EQ(report["count"], 0);
    EXPECT_EQ(report["complete"], false);
    EXPECT_NE(report["error"].get<std::string>().find("Cannot open file"), std::string::npos);
  }
}

TBytes TargaHeader(std::uint16_t width, std::uint16_t height) {
  return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
          static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0x20, 0x28};
}

void AddPixel(TBytes& bytes, std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t alpha) {
  bytes.insert(bytes.end(), {blue, green, red, alpha});
}

TEST_F(CliTest, LevelWritesTheDecodedPixelsAsTarga) {
  const std::string dictionary = Save("three.txd", ThreeTextures().Bytes());

  TBytes ramp = TargaHeader(4, 4);
  for (int row = 0; row < 4; ++row) {
    AddPixel(ramp, 248, 252, 248, 255);
    AddPixel(ramp, 0, 0, 0, 255);
    AddPixel(ramp, 165, 168, 165, 255);
    AddPixel(ramp, 82, 84, 82, 255);
  }
  TBytes red = TargaHeader(4, 4);
  for (const std::uint8_t alpha : {85, 170, 0, 255}) AddPixel(red, 0, 0, 248, alpha);
  for (int k = 0; k < 12; ++k) AddPixel(red, 0, 0, 248, 255);

  const struct {
    const char* Index;
    const char* Level;
    TBytes Expected;
  } cases[] = {{"1", "0", ramp}, {"0", "1", red}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("texture ") + c.Index + " level " + c.Level);
    const std::string output = FFolder.File("out.tga");
    const TRunResult result = RunCli({"level", dictionary, c.Index, c.Level, output});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(fixtures::LoadFile(output), c.Expected);
  }
}

TEST_F(CliTest, LevelOfTheSampleKeepsItsSize) {
  const std::string output = FFolder.File("sky.tga");
  const TRunResult result = RunCli({"level", Sample(), "2", "0", output});
  ASSERT_EQ(result.Status, 0) << result.Err;
  const TBytes targa = fixtures::LoadFile(output);
  ASSERT_EQ(targa.size(), 18u + 256u * 128u * 4u);
  EXPECT_EQ(TBytes(targa.begin(), targa.begin() + 18), TargaHeader(256, 128));
}

TEST_F(CliTest, LevelRefusesWhatTheDictionaryCannotGive) {
  const std::string dictionary = Save("three.txd", ThreeTextures().Bytes());
  fixtures::TTextureSpec cut = OneBlockTexture("cut");
  cut.RecordLength = 5000;
  const std::string damaged = Save("damaged.txd", TDictionaryWriter().Add(cut).Add(OneBlockTexture("lost")).Bytes());
  const std::string output = FFolder.File("refused.tga");
#ifndef _WIN32  // symbolic links need rights on Windows that a test cannot count on
  const std::string kept = Save("kept.tga", {'o', 'l', 'd'});
  const std::string link = FFolder.File("link.tga");
  ASSERT_EQ(::symlink(kept.c_str(), link.c_str()), 0);
#endif
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Message;
  } cases[] = {
      {"index beyond the list", {"level", dictionary, "3", "0", output}, "Texture 3 does not exist"},
      {"index behind a damaged record", {"level", damaged, "1", "0", output}, "records end early"},
      {"not block-compressed", {"level", dictionary, "2", "0", output}, "(panel) is not block-compressed"},
      {"level beyond the chain", {"level", dictionary, "1", "1", output}, "has no level 1"},
      {"missing dictionary", {"level", FFolder.File("missing.txd"), "0", "0", output}, "Cannot open file"},
      {"output folder missing", {"level", dictionary, "1", "0", FFolder.File("no/such/out.tga")}, "Cannot create file"},
#ifndef _WIN32
      {"output is a symbolic link", {"level", dictionary, "1", "0", link}, "It is a symbolic link"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRunResult result = RunCli(c.Arguments);
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(fixtures::LoadFile(kept), (TBytes{'o', 'l', 'd'}));  // never written through the link
#endif
}

// The list prints positions as 01, 08, 10; INDEX and LEVEL are read as plain decimals.
TEST_F(CliTest, LevelReadsIndexAndLevelAsPlainDecimals) {
  TDictionaryWriter writer;
  for (int k = 0; k <= 10; ++k) writer.Add(OneBlockTexture(("t" + std::to_string(k)).c_str()));
  const std::string dictionary = Save("eleven.txd", writer.Bytes());
  const std::string output = FFolder.File("out.tga");
  const struct {
    const char* Index;
    const char* Level;
    const char* Texture;  // nullptr: a usage error
  } cases[] = {
      {"8", "0", "t8"},       {"08", "0", "t8"},      {"010", "00", "t10"}, {"", "0", nullptr},
      {"0x1", "0", nullptr},  {"+1", "0", nullptr},   {" 1", "0", nullptr}, {"1 ", "0", nullptr},
      {"-0", "0", nullptr},   {"4294967296", "0", nullptr},             {"1", "0x0", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("INDEX \"") + c.Index + "\" LEVEL \"" + c.Level + "\"");
    const TRunResult result = RunCli({"level", dictionary, c.Index, c.Level, output});
    if (c.Texture) {
      EXPECT_EQ(result.Status, 0) << result.Err;
      EXPECT_EQ(result.Out, output + ": 4 x 4, level 0 of " + c.Texture + "\n");
    } else {
      EXPECT_EQ(result.Status, 2);
      ExpectContains(result.Err, "is not a plain decimal number");
    }
  }
}

// Written as the file would be, and nothing else on standard output; never to a terminal.
TEST_F(CliTest, LevelWritesToStandardOutputForADash) {
  const std::string dictionary = Save("three.txd", ThreeTextures().Bytes());
  const std::string output = FFolder.File("out.tga");
  ASSERT_EQ(RunCli({"level", dictionary, "0", "1", output}).Status, 0);
  const TRunResult piped = RunCli({"level", dictionary, "0", "1", "-"});
  EXPECT_EQ(piped.Status, 0) << piped.Err;
  const TBytes file = fixtures::LoadFile(output);
  EXPECT_EQ(piped.Out, std::string(file.begin(), file.end()));
  if (!HasPseudoTerminal) GTEST_SKIP() << "the refusal of a terminal " << NoPseudoTerminal;
  const TRunResult terminal = RunCli({"level", dictionary, "0", "1", "-"}, {.OnTerminal = true});
  EXPECT_EQ(terminal.Status, 1);
  ExpectContains(terminal.Out, "not written to a terminal");
}

// A full disk behind standard output is an error with its reason, whatever the command.
TEST_F(CliTest, FailedWritesToStandardOutputAreErrors) {
#ifdef _WIN32
  GTEST_SKIP() << "needs /dev/full, a device that is always full, and Windows has none";
#endif
  const std::string dictionary = Save("three.txd", ThreeTextures().Bytes());
  const std::vector<std::vector<std::string>> commands = {
      {"list", dictionary},
      {"list", "--json", dictionary},
      {"level", dictionary, "0", "0", FFolder.File("out.tga")},
      {"level", dictionary, "0", "0", "-"},
      {"extract", dictionary, FFolder.File("out")},
      {"--help"},
  };
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    const TRunResult result = RunCli(arguments, {.OutputPath = "/dev/full"});
    EXPECT_EQ(result.Status, 1);
    // extract names the uncompressed texture it leaves out before its summary fails.
    const std::string leftOut =
        arguments.front() == "extract" ? "quorbel-cli: panel: uncompressed, 32 bits, shown with --all-formats\n" : "";
    EXPECT_EQ(result.Err, leftOut + "quorbel-cli: Cannot write to standard output. No space left on device\n");
  }
}

// A pipe has no size to measure the records against: its bytes are read first, and
// then every command sees what it would see in the file itself.
TEST_F(CliTest, ReadsDictionariesFromPipesAndStandardInput) {
  const TBytes bytes = ThreeTextures().Bytes();
  const std::string dictionary = Save("three.txd", bytes);
  const std::string piped(bytes.begin(), bytes.end());
#ifndef _WIN32
  const std::string fifo = FFolder.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
  for (const std::vector<std::string>& command : {std::vector<std::string>{"list"}, {"list", "--json"}}) {
    std::vector<std::string> arguments = command;
    arguments.push_back(dictionary);
    const TRunResult expected = RunCli(arguments);
    ASSERT_EQ(expected.Status, 0);
#ifdef _WIN32
    for (const std::string& input : {std::string("-")}) {
#else
    for (const std::string& input : {std::string("-"), std::string("/dev/stdin")}) {
#endif
      SCOPED_TRACE(command.back() + " " + input);
      arguments.back() = input;
      const TRunResult result = RunCli(arguments, {.Input = piped});
      EXPECT_EQ(result.Status, 0) << result.Err;
      EXPECT_EQ(result.Out, expected.Out);
    }
#ifndef _WIN32
    std::thread writer([&] { fixtures::SaveFile(fifo, bytes); });
    arguments.back() = fifo;
    const TRunResult fromFifo = RunCli(arguments);
    writer.join();
    EXPECT_EQ(fromFifo.Status, 0) << fromFifo.Err;
    EXPECT_EQ(fromFifo.Out, expected.Out);
#endif
  }
  const std::string output = FFolder.File("out.tga");
  const TRunResult level = RunCli({"level", "-", "1", "0", output}, {.Input = piped});
  EXPECT_EQ(level.Status, 0) << level.Err;
  EXPECT_EQ(fixtures::LoadFile(output).size(), 18u + 4 * 4 * 4);
#ifdef _WIN32
  GTEST_SKIP() << "/dev/stdin and FIFOs, which Windows does not have (standard input \"-\" was read)";
#endif
}

TEST_F(CliTest, EndlessDeviceIsReadUpToItsLimitOnly) {
#ifdef _WIN32
  GTEST_SKIP() << "needs /dev/zero, an endless device, and Windows has none";
#endif
  const TRunResult result = RunCli({"list", "/dev/zero"});
  EXPECT_EQ(result.Status, 1);
  ExpectContains(result.Err, "quorbel-cli: Cannot read \"/dev/zero\": it holds more than 256 MiB");
}

// Names keep control characters inside them. On a terminal they are shown escaped, as
// ls shows them; a pipe gets the exact bytes.
TEST_F(CliTest, ControlCharactersReachATerminalEscaped) {
  const std::string name = "a\x1B]0;owned\x07" "b";        // would retitle the terminal
  const std::string alphaName = "c\x9B" "2Jd\x7F";        // CSI as one Latin-1 byte: clear the screen
  TDictionaryWriter writer;
  writer.Add({.Name = name, .AlphaName = alphaName, .Width = 4, .Height = 4, .Compression = 3,
              .Levels = {RedAlphaBlock}});
  const std::string dictionary = Save("hostile.txd", writer.Count(2).Bytes());
  const std::string shown = "a\\033]0;owned\\ab / c\\302\\2332Jd\\177";

  const TRunResult piped = RunCli({"list", dictionary});
  ExpectContains(piped.Out, "01. " + name + " / c\xC2\x9B" "2Jd\x7F  [1]");
  if (!HasPseudoTerminal) GTEST_SKIP() << NoPseudoTerminal;

  const TRunResult list = RunCli({"list", dictionary}, {.OnTerminal = true});
  EXPECT_EQ(list.Status, 3);
  EXPECT_EQ(list.Out.find_first_of("\x1B\x07\x7F"), std::string::npos) << list.Out;
  EXPECT_EQ(list.Out.find("\xC2\x9B"), std::string::npos) << list.Out;
  ExpectContains(list.Out, "01. " + shown + "  [1]");
  ExpectContains(list.Out, "\n" + shown + "\r");  // the failure text, on standard error

  const TRunResult structured = RunCli({"list", "--json", dictionary}, {.OnTerminal = true});
  EXPECT_EQ(structured.Out.find_first_of("\x1B\x07\x7F"), std::string::npos) << structured.Out;
  EXPECT_EQ(structured.Out.find("\xC2\x9B"), std::string::npos) << structured.Out;
  const json parsed = json::parse(structured.Out.substr(0, structured.Out.rfind('}') + 1));
  EXPECT_EQ(parsed["textures"][0]["Name"], name);
  EXPECT_EQ(parsed["textures"][0]["AlphaName"], "c\xC2\x9B" "2Jd\x7F");

  const TRunResult level = RunCli({"level", dictionary, "0", "0", FFolder.File("out.tga")}, {.OnTerminal = true});
  ExpectContains(level.Out, "level 0 of " + shown.substr(0, shown.find(" / ")));
  EXPECT_EQ(level.Out.find('\x1B'), std::string::npos) << level.Out;
}

// The window lists the textures before an error that ends the load, shows them and
// exports them; so does level, and the error still makes the status 1.
TEST_F(CliTest, LevelDecodesTexturesListedBeforeAnError) {
  fixtures::TTextureSpec flat = OneBlockTexture("flat");
  flat.Height = 0;
  const std::string dictionary = Save("broken.txd", TDictionaryWriter().Add(OneBlockTexture("first")).Add(flat).Bytes());
  const std::string output = FFolder.File("first.tga");
  const TRunResult decoded = RunCli({"level", dictionary, "0", "0", output});
  EXPECT_EQ(decoded.Status, 1);
  EXPECT_EQ(decoded.Err, "quorbel-cli: Texture 2 of 2: Floating point division by zero\n");
  EXPECT_EQ(decoded.Out, output + ": 4 x 4, level 0 of first\n");
  EXPECT_EQ(fixtures::LoadFile(output).size(), 18u + 4 * 4 * 4);

  const TRunResult refused = RunCli({"level", dictionary, "1", "0", FFolder.File("flat.tga")});
  EXPECT_EQ(refused.Status, 1);
  ExpectContains(refused.Err, "Floating point division by zero");
  ExpectContains(refused.Err, "Texture 1 does not exist: the dictionary lists 1 textures, counted from 0, and its load ended at an error.");
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("flat.tga")));
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
  const std::string dictionary = Save("three.txd", ThreeTextures().Bytes());
  const struct {
    std::vector<std::string> Arguments;
    const char* Usage;
  } cases[] = {
      {{}, "Usage: quorbel-cli"},
      {{"frobnicate"}, "Usage: quorbel-cli"},
      {{"--bogus"}, "Usage: quorbel-cli"},
      {{"list"}, "Usage: quorbel-cli list"},
      {{"list", dictionary, "extra"}, "Usage: quorbel-cli"},
      {{"level", dictionary, "0", "0"}, "Usage: quorbel-cli level"},
      {{"level", dictionary, "first", "0", "out.tga"}, "Usage: quorbel-cli level"},
      {{"level", dictionary, "-1", "0", "out.tga"}, "Usage: quorbel-cli level"},
  };
  for (const auto& c : cases) {
    const TRunResult result = RunCli(c.Arguments);
    SCOPED_TRACE(result.Err);
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(c.Usage), std::string::npos);
    EXPECT_EQ(result.Out, "");
  }
}

// On Windows CLI11 would read "/x" as an option of its own; here every such argument is a
// path, so these fail on the missing file (status 1), not on the command line (status 2).
TEST_F(CliTest, ArgumentsBeginningWithASlashArePaths) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Message;
  } cases[] = {
      {{"list", "/no/such/folder/a.txd"}, "/no/such/folder/a.txd"},
      {{"list", "--json", "/no/such/folder/b.txd"}, "/no/such/folder/b.txd"},
      {{"level", "/no/such/folder/c.txd", "0", "0", "/no/such/folder/c.tga"}, "/no/such/folder/c.txd"},
      {{"extract", "/no/such/folder/d.txd", "/no/such/folder/out"}, "/no/such/folder/d.txd"},
  };
  for (const auto& c : cases) {
    const TRunResult result = RunCli(c.Arguments);
    EXPECT_EQ(result.Status, 1) << result.Err;
    ExpectContains(result.Err, std::string("Cannot open file \"") + c.Message + "\"");
  }
}

TEST_F(CliTest, HelpAndVersion) {
  const TRunResult help = RunCli({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("list"), std::string::npos);
  EXPECT_NE(help.Out.find("level"), std::string::npos);
  const TRunResult listHelp = RunCli({"list", "--help"});
  EXPECT_EQ(listHelp.Status, 0);
  EXPECT_NE(listHelp.Out.find("--json"), std::string::npos);
  const TRunResult version = RunCli({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "quorbel-cli " QUORBEL_VERSION "\n");
}

}  // namespace
}  // namespace quorbel::cli
