// quorbel-cli extract INPUT... DIR: level 0 of every block-compressed texture (with
// --all-formats: of every texture) into image files, the batch export of the window with
// every texture ticked. One dictionary goes as it always went; many go through
// extract_many.cpp.
#include <algorithm>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/dictionary_inputs.h"
#include "cli/extract_many.h"
#include "cli/extract_options.h"
#include "cli/input_source.h"
#include "cli/load_report.h"
#include "cli/terminal_text.h"
#include "dictionary/errors.h"
#include "dictionary/folders.h"
#include "dictionary/latin1.h"
#include "export/batch_export.h"
#include "export/destination.h"
#include "export/export_summary.h"
#include "platform/tick_count.h"

namespace quorbel::cli {

namespace {

// The empty text when DIR may be used; an unset shell variable gives an empty DIR, which
// would otherwise stand for the file system's root.
std::string RefuseEmptyDirectory(const std::string& dir) {
  return TrimControls(dir).empty() ? "DIR is empty" : std::string();
}

std::string TextureName(const TCatalogue& textures, std::size_t index) {
  return "texture " + std::to_string(index + 1) + " (" + Latin1ToUtf8(textures[index].Name) + ")";
}

void SayOnErrors(const std::string& text) { ReportError(text); }

// What the header says of a texture the default run leaves out, so that none disappears
// without a word: "DXT5", "DXT1 at 32 bits", "uncompressed, 32 bits".
std::string StoredKind(const TTXDImage& entry) {
  const std::string bits = std::to_string(entry.Depth) + " bits";
  if (entry.Compression == CompressionNone) return "uncompressed, " + bits;
  if (entry.Compression > 5) return "compression " + std::to_string(entry.Compression) + ", " + bits;
  const std::string name = "DXT" + std::to_string(entry.Compression);
  return IsBlockCompressed(entry) || entry.Depth == 16 ? name : name + " at " + bits;
}

// INPUT takes every positional argument, since CLI11 cannot leave the last one to DIR
// while options may follow; the command takes DIR from the end itself. Its usage still
// shows DIR as the argument it is.
class TUsageFormatter final : public CLI::Formatter {
public:
  std::string make_option_usage(const CLI::Option* option) const override {
    return option->get_name() == "DIR" ? "DIR" : CLI::Formatter::make_option_usage(option);
  }
};

void TakeDirectoryFromTheEnd(TExtractOptions& options) {
  if (options.Inputs.size() < 2) throw CLI::RequiredError("DIR");
  options.Dir = options.Inputs.back();
  options.Inputs.pop_back();
  if (const std::string refused = RefuseEmptyDirectory(options.Dir); !refused.empty())
    throw CLI::ValidationError("DIR", refused);
}

std::string Destination(const TExtractOptions& options) {
  const std::string dir = ExportDirectory(options.Dir, options.SubDir, SubDirName(options.Inputs.front()));
  if (!DirectoryExists(dir))
    if (const std::string problem = CreateFoldersProblem(dir); !problem.empty())
      throw EFileCreateError("Cannot create directory \"" + dir + "\". " + problem);
  if (!DirectoryExists(dir)) throw EFileCreateError("\"" + dir + "\" is not a directory.");
  return dir;
}

// As the window does after an error in the middle of a dictionary, the textures listed
// before it are exported; the error is reported first and still makes the status 1.
TExitStatus RunExtract(const TExtractOptions& options) {
  TCatalogue textures;
  TExportFlags flags;
  TLoadReport report;
  std::unique_ptr<TDictionarySource> source;
  bool loadFailed = false;
  try {
    source = InputSource(options.Inputs.front());
    LoadDictionary(*source, textures, flags, report, ListWalk(options.AllFormats));
  } catch (const EQuorbelError& error) {
    loadFailed = true;
    ReportError(report.DescribeError(error.what()));
    if (report.Listed() == 0) return ExitError;
  }
  // The empty places behind a damaged record or an error are passed over by the run.
  flags.assign(flags.size(), true);
  bool refused = false;
  try {
    TExportSettings settings;
    settings.ExportAlphas = !options.NoAlphas;
    settings.Overwrite = !options.NoOverwrite;
    settings.Format = ExportFormatNumber(options.Format);
    settings.AllFormats = options.AllFormats;
    settings.Dir = Destination(options);
    TCommandLineDialogs dialogs;
    TPixelGrid pixels;
    TTextureHeader header;
    const std::uint32_t start = GetTickCount();
    const std::uint32_t count =
        ExportTextures(settings, flags, textures, *source, pixels, header, dialogs,
                       TextureEvents(textures, SayOnErrors, [&refused] { refused = true; }));
    const std::uint32_t elapsed = ElapsedTicks(start, GetTickCount());
    std::cout << ForOutput(ExportSummary(count, report.Listed(), elapsed, settings.Dir)) << '\n' << std::flush;
  } catch (const EQuorbelError& error) {
    ReportError(error.what());
    return ExitError;
  }
  return loadFailed || refused ? ExitError : StatusAfterLoad(report);
}

}  // namespace

std::uint8_t ExportFormatNumber(const std::string& name) {
  const auto found = std::find(ExportFormatNames.begin(), ExportFormatNames.end(), name);
  return static_cast<std::uint8_t>(found - ExportFormatNames.begin());
}

void TCommandLineDialogs::ShowMessage(const std::string& text) { SayOnErrors(text); }

void TCommandLineDialogs::ShowError(const std::string& text) { SayOnErrors(text); }

TExportEvents TextureEvents(const TCatalogue& textures, std::function<void(const std::string&)> say,
                            std::function<void()> refused) {
  TExportEvents events;
  // The reader's message names the texture itself.
  events.Refused = [say, refused](std::size_t, const std::string& message) {
    say(message);
    if (refused) refused();
  };
  events.NotBlockCompressed = [&textures, say](std::size_t index) {
    say(Latin1ToUtf8(textures[index].Name) + ": " + StoredKind(textures[index]) + ", shown with --all-formats");
  };
  events.PassedOver = [&textures, say](std::size_t index, const std::string& path) {
    say(TextureName(textures, index) + " passed over: " + path + " already exists.");
  };
  events.Renamed = [&textures, say](std::size_t index, const std::string& wanted, const std::string& written) {
    say(TextureName(textures, index) + ": " + wanted + " was written earlier in this run; written as " + written +
        " instead.");
  };
  return events;
}

void AddExtractCommand(CLI::App& app) {
  auto options = std::make_shared<TExtractOptions>();
  CLI::App* extract = app.add_subcommand(
      "extract", "Write level 0 of every block-compressed texture (with --all-formats: of every texture) into DIR "
                 "as image files (dds: every level, as stored).");
  extract
      ->add_option("INPUT", options->Inputs,
                   "What to read: a texture dictionary (.txd), ARCHIVE.img/ENTRY.txd for one inside an IMG "
                   "archive, an archive (all its dictionaries), a folder (every .txd and .img below it), or - "
                   "for standard input.")
      ->required();
  extract->add_option("DIR", options->Dir, "The destination directory; created when missing.");
  extract->formatter(std::make_shared<TUsageFormatter>());
  // The names as text: a transformer to the format numbers would print them as raw bytes
  // in the help.
  extract
      ->add_option("--format", options->Format,
                   "bmp: 24-bit Windows bitmap (default); jpg: JPEG at quality 100; "
                   "tga: 32-bit Targa with the alpha channel; png: PNG with the alpha channel; "
                   "dds: DirectDraw Surface holding the stored blocks and every mipmap level unchanged, "
                   "nothing decoded (with --all-formats also the uncompressed textures, as DDS pixel "
                   "formats; paletted ones are passed over).")
      ->transform(CLI::IsMember(ExportFormatNames, CLI::ignore_case));
  extract->add_flag("--all-formats", options->AllFormats,
                    "Read and decode every texture as the game does: every raster format (paletted, "
                    "32-bit, 16-bit, grey, DXT1 to DXT5) with exact rounding. A texture that cannot be "
                    "decoded so is passed over and named on standard error.");
  extract->add_flag("--no-alphas", options->NoAlphas,
                    "Do not write the grey alpha image (NAME.bmp / NAME.jpg under the alpha name) of "
                    "textures with an alpha channel; tga, png and dds keep the alpha in the file.");
  extract->add_flag("--no-overwrite", options->NoOverwrite,
                    "Leave existing files alone: a texture with an existing file is passed over and "
                    "named on standard error.");
  extract->add_flag("--subdir", options->SubDir,
                    "Write into DIR/NAME/, NAME being the dictionary's file name up to its first dot; "
                    "created when missing. With many dictionaries each has its folder anyway.");
  extract
      ->add_option("--jobs", options->Jobs,
                   "Dictionaries exported at once (default: the number of cores). The files written are "
                   "the same whatever N is.")
      ->option_text("N")
      ->check(CLI::Range(1u, 1024u));
  extract->footer(
      "Files are named after the textures: NAME.bmp, NAME.jpg, NAME.tga, NAME.png or NAME.dds. A name this\n"
      "run has written already gets a distinct one (NAME_2.bmp, NAME_3.bmp...), named on\n"
      "standard error. Existing files are replaced unless --no-overwrite is given.\n"
      "A missing DIR is created with its parents.\n"
      "With one dictionary its files go into DIR. With more inputs, or an archive or a folder,\n"
      "each dictionary's files go into a folder of its own below DIR that mirrors where it came\n"
      "from: its path below the folder, or the archive's name and the entry's name, without\n"
      "extensions (models/gta3.img/cars.txd gives DIR/gta3/cars/); a folder name that comes\n"
      "twice gets _2, _3... A dictionary that fails is named on standard error, the others go on.\n"
      "Without --all-formats a texture other than DXT1 or DXT3 of 16 bits is left out, as the window\n"
      "leaves it out, and named on standard error (NAME: DXT5, shown with --all-formats).\n"
      "A texture whose picture the format cannot hold (jpg and png: no pixels; jpg: a side\n"
      "beyond 65500 pixels; dds: a palette or a cube map) is passed over and named on standard error.\n"
      "Exit status: 0 on success, 1 when a dictionary or an input cannot be read, has an error\n"
      "(the textures listed before it are still exported), a file cannot be written, a texture\n"
      "was passed over as above or, with --all-formats, cannot be decoded (the others are still\n"
      "exported), 2 for a wrong command line, 3 when a dictionary ends before its last record\n"
      "(the textures listed up to there are still exported) and nothing worse happened.");
  extract->callback([options] {
    TakeDirectoryFromTheEnd(*options);
    const TExitStatus status = ExtractsMany(options->Inputs) ? ExtractMany(*options) : RunExtract(*options);
    if (status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
