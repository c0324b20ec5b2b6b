// quorbel-cli list [--json] FILE: the texture list as the viewer would show it.
#include <iostream>
#include <memory>
#include <optional>

#include "cli/archive_list.h"
#include "cli/commands.h"
#include "cli/input_source.h"
#include "cli/list_json.h"
#include "cli/load_report.h"
#include "cli/terminal_text.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"
#include "raster/raster_record.h"

namespace quorbel::cli {

namespace {

// AllFormats comes only together with Json, because its flag needs the other one.
struct TListOptions {
  std::string Path;
  bool Json = false;
  bool AllFormats = false;
};

// Reads each entry's record again through one stream of the dictionary.
TRasterReader RasterReader(const std::shared_ptr<TReadStream>& stream) {
  // The lambda holds its own share of the stream, which stays open as long as the reader exists.
  // All calls move the same stream, so they must run one after another.
  return [stream](const TTXDImage& entry) {
    TRasterEntry raster;
    try {
      // Each call starts from the entry's own HeaderOffset, so it does not depend on which entry
      // was read before.
      const TRasterRecord record = ReadRasterRecord(*stream, entry.HeaderOffset);
      raster.Platform = PlatformName(record.Platform);
      raster.PixelFormat = PixelFormatName(record.Format);
      raster.Palette = PaletteKindText(record.Format.Palette);
      raster.Levels = record.Levels;
      // LevelErrors runs parallel to Levels: text k belongs to level k, and an empty text means
      // that the level has no error.
      for (std::size_t k = 0; k < record.Levels.size(); ++k) raster.LevelErrors.push_back(LevelError(record, k));
    } catch (const ERasterError& refusal) {
      // A refused record becomes part of its entry's output, and the list goes on with the next
      // entry.
      raster.Error = refusal.what();
    }
    return raster;
  };
}

TExitStatus RunList(const TListOptions& options) {
  // This comes first because InputSource refuses a path that names an archive itself.
  if (NamesArchive(options.Path)) return ListArchive(options.Path, options.Json);
  TCatalogue textures;
  TExportFlags exportFlags;
  TLoadReport report;
  // Plain lines are printed while the load runs, so those before an error are already out when it
  // is caught. With --json no handler is set, which keeps them out of the JSON text.
  if (!options.Json)
    report.OnLine = [](const std::string& line) { std::cout << ForOutput(Latin1ToUtf8(line)) << '\n'; };
  // The error is kept instead of returned at once, since the JSON object must still be written and
  // carry it.
  std::optional<std::string> error;
  // Outlives the try block because the raster reader opens it again; it stays null when
  // InputSource threw.
  std::unique_ptr<TDictionarySource> source;
  try {
    source = InputSource(options.Path);
    LoadDictionary(*source, textures, exportFlags, report, ListWalk(options.AllFormats));
  } catch (const EQuorbelError& e) {
    error = report.DescribeError(e.what());
  }
  if (options.Json) {
    // Only the listed entries: behind a failure or an error the catalogue holds no data
    // of this file.
    TListOutcome outcome{report.Count(), report.Complete(), std::nullopt, error};
    // A dictionary that ends early is a "failure", apart from the "error" of an exception; the
    // object has a key for each.
    if (report.FailureText()) outcome.Failure = Latin1ToUtf8(*report.FailureText());
    TRasterReader readRaster;
    if (options.AllFormats && source && report.Listed() > 0) {
      try {
        // If this throws, readRaster stays empty and the entries are written without their
        // "Raster" key.
        readRaster = RasterReader(source->Open());
      } catch (const EQuorbelError& e) {
        if (!error) error = e.what();  // the file went away after the load
        // The outcome took its copy of the error earlier, so it has to be brought up to date here.
        outcome.Error = error;
      }
    }
    WriteListJson(std::cout, outcome, textures, report.Listed(), OutputIsTerminal(), readRaster);
    std::cout << '\n';
  }
  // Sends the list out before the error message, so the two keep their order when both streams go
  // to the same place.
  std::cout.flush();
  if (error) {
    ReportError(*error);
    return ExitError;
  }
  // Only a load without an exception gets here; the report tells a complete dictionary from one
  // that ended early.
  return StatusAfterLoad(report);
}

}  // namespace

void AddListCommand(CLI::App& app) {
  auto options = std::make_shared<TListOptions>();
  CLI::App* list = app.add_subcommand("list", "Print the texture list of a dictionary, one line per texture.");
  CLI::Option* json = list->add_flag(
      "--json", options->Json, "Print one JSON object with the header's count, the outcome and every listed entry.");
  // The needs rule makes --all-formats without --json a command line error.
  list->add_flag("--all-formats", options->AllFormats,
                 "With --json: add to every entry the key \"Raster\", its record as the game reads it: "
                 "the pixel format, the palette and the real levels, or the error that refuses it.")
      ->needs(json);
  list->add_option("FILE", options->Path,
                   "The texture dictionary (.txd) to read: a file, ARCHIVE.img/ENTRY.txd for one inside an "
                   "IMG archive, or - for standard input. An archive (.img) itself lists its entries.")
      ->required();
  list->footer(
      "An archive's entries are listed in stored order as NAME, a tab and the size in bytes; a\n"
      "tab or a line break within NAME shows as \\t or \\n.\n"
      "Exit status: 0 when the whole dictionary was read, 1 when it cannot be read or is no\n"
      "texture dictionary (its first chunk is another's: a picture renamed to .txd),\n"
      "3 when it ends before its last record (the lines up to there are still listed) or when\n"
      "an archive's directory is damaged (its damaged entries are named on standard error).");
  list->callback([options] {
    if (const TExitStatus status = RunList(*options); status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
