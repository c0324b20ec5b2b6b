// quorbel-cli level FILE INDEX LEVEL OUT: one mipmap level decoded as the display decodes
// it (with --all-formats: as the game does), written as a 32-bit Targa file, or as PNG when
// OUT ends in .png.
#include <cctype>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/input_source.h"
#include "cli/load_report.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "dictionary/block_decoder.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"
#include "dictionary/targa.h"
#include "export/png_writer.h"
#include "raster/raster_decoder.h"

namespace quorbel::cli {

namespace {

struct TLevelOptions {
  std::string Path;
  std::string Index;  // plain decimal, checked by PlainDecimal
  std::string Level;
  std::string Output;
  bool AllFormats = false;
};

// Thrown for a request that the dictionary cannot meet; the message says why.
class ERefused : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// The list prints positions as 01, 08, 10: a number is read in decimal whatever its
// leading zeros, and nothing else is one (no sign, no blanks, no 0x).
std::optional<std::uint32_t> ParseDecimal(const std::string& text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const CLI::Validator PlainDecimal(
    [](const std::string& text) {
      return ParseDecimal(text) ? std::string() : "\"" + text + "\" is not a plain decimal number from 0 to 4294967295";
    },
    "NUMBER");

std::string Describe(std::uint32_t index, const TTXDImage& entry) {
  return "Texture " + std::to_string(index) + " (" + Latin1ToUtf8(entry.Name) + ")";
}

const TTXDImage& ListedEntry(std::uint32_t index, const TCatalogue& textures, const TLoadReport& report) {
  // Only listed entries were read in full; places behind a failure hold nothing.
  if (index >= report.Listed()) {
    std::string reason = "Texture " + std::to_string(index) + " does not exist: the dictionary lists " +
                         std::to_string(report.Listed()) + " textures, counted from 0";
    if (!report.Complete()) reason += report.FailureText() ? ", and its records end early" : ", and its load ended at an error";
    throw ERefused(reason + ".");
  }
  return textures[index];
}

const TTXDImage& ChooseEntry(std::uint32_t index, std::uint32_t levelIndex, const TCatalogue& textures,
                             const TLoadReport& report) {
  const TTXDImage& entry = ListedEntry(index, textures, report);
  if (!IsBlockCompressed(entry))
    throw ERefused(Describe(index, entry) + " is not block-compressed (depth " + std::to_string(entry.Depth) +
                   ", compression " + std::to_string(entry.Compression) +
                   "); only depth 16 with compression 1 or 3 can be decoded.");
  if (levelIndex >= entry.Mipmaps.size())
    throw ERefused(Describe(index, entry) + " has no level " + std::to_string(levelIndex) + ": it has " +
                   std::to_string(entry.Mipmaps.size()) + " levels, counted from 0.");
  return entry;
}

// As the display does it: a fresh grid, the dictionary opened anew at the level's data,
// the level's catalogue size and the entry's alpha.
TPixelGrid DecodeLevel(const TDictionarySource& source, const TTXDImage& entry, const TMipmapInfo& level) {
  TPixelGrid grid;
  const std::unique_ptr<TReadStream> stream = source.Open();
  stream->SetPosition(level.DataOffset);
  DecodeBlocks(*stream, level.Width, level.Height, entry.HasAlpha, grid);
  return grid;
}

// The record as the game reads it and the level decoded from it; a refusal names the
// texture.
TPixelGrid DecodeRaster(const TDictionarySource& source, std::uint32_t index, const TTXDImage& entry,
                        std::uint32_t levelIndex, TMipmapInfo& level) {
  const std::unique_ptr<TReadStream> stream = source.Open();
  const TRasterRecord record = ReadRasterRecord(*stream, entry.HeaderOffset);
  if (levelIndex >= record.Levels.size())
    throw ERefused(Describe(index, entry) + " has no level " + std::to_string(levelIndex) + ": it has " +
                   std::to_string(record.Levels.size()) + " levels, counted from 0.");
  TPixelGrid grid;
  DecodeRasterLevel(*stream, record, levelIndex, grid);
  level = record.Levels[levelIndex];
  return grid;
}

bool EndsInPng(const std::string& output) {
  if (output.size() < 4) return false;
  std::string extension = output.substr(output.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png";
}

// "-" is standard output, always Targa; a file is on the disk before the command ends.
void WriteOutput(const std::string& output, const TPixelGrid& grid) {
  if (output == "-") {
    TStandardOutputSink sink;
    WriteTargaTo(sink, grid);
    return;
  }
  TFileSink sink(output);
  if (EndsInPng(output))
    WritePngTo(sink, grid);
  else
    WriteTargaTo(sink, grid);
  sink.Commit(TDurability::Synced);
}

// The window lists and shows the textures before an error that ends a load; this command
// decodes them as well. The error is reported first and still makes the status 1.
TExitStatus RunLevel(const TLevelOptions& options) {
  const std::uint32_t index = *ParseDecimal(options.Index);
  const std::uint32_t levelIndex = *ParseDecimal(options.Level);
  TCatalogue textures;
  TExportFlags exportFlags;
  TLoadReport report;
  bool loadFailed = false;
  try {
    if (options.Output == "-" && OutputIsTerminal())
      throw ERefused("Image data are not written to a terminal; send standard output to a file or a pipe.");
    const std::unique_ptr<TDictionarySource> source = InputSource(options.Path);
    try {
      LoadDictionary(*source, textures, exportFlags, report, ListWalk(options.AllFormats));
    } catch (const EQuorbelError& e) {
      loadFailed = true;
      ReportError(report.DescribeError(e.what()));
      if (report.Listed() == 0) return ExitError;
    }
    const TTXDImage& entry = options.AllFormats ? ListedEntry(index, textures, report)
                                                : ChooseEntry(index, levelIndex, textures, report);
    if (report.FailureText())
      std::cerr << "quorbel-cli: warning: the dictionary ends before its last record:\n"
                << LinesForErrors(Latin1ToUtf8(*report.FailureText())) << '\n';
    TMipmapInfo level;
    if (options.AllFormats) {
      WriteOutput(options.Output, DecodeRaster(*source, index, entry, levelIndex, level));
    } else {
      level = entry.Mipmaps[levelIndex];
      WriteOutput(options.Output, DecodeLevel(*source, entry, level));
    }
    if (options.Output != "-")
      std::cout << ForOutput(options.Output + ": " + std::to_string(level.Width) + " x " + std::to_string(level.Height) +
                             ", level " + std::to_string(levelIndex) + " of " + Latin1ToUtf8(entry.Name))
                << '\n';
  } catch (const EQuorbelError& e) {
    ReportError(e.what());
    return ExitError;
  }
  return loadFailed ? ExitError : ExitSuccess;
}

}  // namespace

void AddLevelCommand(CLI::App& app) {
  auto options = std::make_shared<TLevelOptions>();
  CLI::App* level =
      app.add_subcommand("level", "Decode one mipmap level of a texture into a 32-bit Targa file or a PNG file.");
  level->add_option("FILE", options->Path,
                    "The texture dictionary (.txd) to read: a file, ARCHIVE.img/ENTRY.txd for one inside an "
                    "IMG archive, or - for standard input.")
      ->required();
  level->add_option("INDEX", options->Index, "The texture, counted from 0 (list line 01 is index 0).")
      ->required()
      ->check(PlainDecimal);
  level->add_option("LEVEL", options->Level, "The mipmap level, counted from 0 (0 is the full size).")
      ->required()
      ->check(PlainDecimal);
  level->add_option("OUT", options->Output,
                    "The file to write (replaced if it is a regular file): PNG when its name ends in .png, "
                    "Targa otherwise; - writes Targa to standard output.")
      ->required();
  level->add_flag("--all-formats", options->AllFormats,
                  "Read and decode the texture as the game does: every raster format (paletted, 32-bit, "
                  "16-bit, grey, DXT1 to DXT5) with exact rounding, and the real level sizes.");
  level->footer(
      "INDEX and LEVEL are plain decimal numbers. Without --all-formats only block-compressed\n"
      "textures (depth 16, compression 1 or 3) can be decoded. After an error in the middle of\n"
      "the dictionary the textures listed before it can still be decoded.\n"
      "Exit status: 0 when the file was written, 1 when it was refused or failed, or when the\n"
      "dictionary has an error, 2 for a wrong command line.");
  level->callback([options] {
    if (const TExitStatus status = RunLevel(*options); status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
