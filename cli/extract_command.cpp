// quorbel-cli extract FILE DIR: level 0 of every block-compressed texture into image files,
// the batch export of the window with every texture ticked.
#include <iostream>
#include <map>
#include <memory>

#include "cli/commands.h"
#include "cli/input_source.h"
#include "cli/load_report.h"
#include "cli/terminal_text.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"
#include "export/batch_export.h"
#include "export/destination.h"
#include "platform/number_format.h"
#include "platform/tick_count.h"

namespace quorbel::cli {

namespace {

struct TExtractOptions {
  std::string Path;
  std::string Dir;
  std::uint8_t Format = 0;
  bool NoAlphas = false;
  bool NoOverwrite = false;
  bool SubDir = false;
};

// The batch run asks about existing files only with --no-overwrite; every such question
// is answered No.
class TCommandLineDialogs final : public TDialogs {
public:
  void ShowMessage(const std::string& text) override { std::cerr << "quorbel-cli: " << ForErrors(text) << '\n'; }
  void ShowError(const std::string& text) override { std::cerr << "quorbel-cli: " << ForErrors(text) << '\n'; }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest&) override { return std::nullopt; }
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest&) override { return std::nullopt; }
  std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
};

// The empty text when DIR may be used; an unset shell variable gives an empty DIR, which
// would otherwise stand for the file system's root.
std::string RefuseEmptyDirectory(const std::string& dir) {
  return TrimControls(dir).empty() ? "DIR is empty" : std::string();
}

std::string TextureName(const TCatalogue& textures, std::size_t index) {
  return "texture " + std::to_string(index + 1) + " (" + Latin1ToUtf8(textures[index].Name) + ")";
}

TExportEvents ReportedEvents(const TCatalogue& textures) {
  TExportEvents events;
  events.PassedOver = [&textures](std::size_t index, const std::string& path) {
    std::cerr << "quorbel-cli: " << ForErrors(TextureName(textures, index) + " passed over: " + path + " already exists.")
              << '\n';
  };
  events.Renamed = [&textures](std::size_t index, const std::string& wanted, const std::string& written) {
    std::cerr << "quorbel-cli: " << ForErrors(TextureName(textures, index) + ": " + wanted +
                                              " was written earlier in this run; written as " + written + " instead.")
              << '\n';
  };
  return events;
}

std::string Destination(const TExtractOptions& options) {
  const std::string dir = ExportDirectory(options.Dir, options.SubDir, SubDirName(options.Path));
  if (!DirectoryExists(dir) && !ForceDirectories(dir))
    throw EFileCreateError("Cannot create directory \"" + dir + "\".");
  if (!DirectoryExists(dir)) throw EFileCreateError("\"" + dir + "\" is not a directory.");
  return dir;
}

std::string Summary(std::uint32_t count, std::size_t listed, std::uint32_t elapsed, const std::string& dir) {
  return std::to_string(count) + " of " + std::to_string(listed) + " texture(s) exported within " +
         FormatFloat("0.00##", elapsed / 1000.0) + " seconds to " + dir + ".";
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
    source = InputSource(options.Path);
    LoadDictionary(*source, textures, flags, report);
  } catch (const EQuorbelError& error) {
    loadFailed = true;
    std::cerr << "quorbel-cli: " << ForErrors(report.DescribeError(error.what())) << '\n';
    if (report.Listed() == 0) return ExitError;
  }
  // The empty places behind a damaged record or an error are passed over by the run.
  flags.assign(flags.size(), true);
  try {
    TExportSettings settings;
    settings.ExportAlphas = !options.NoAlphas;
    settings.Overwrite = !options.NoOverwrite;
    settings.Format = options.Format;
    settings.Dir = Destination(options);
    TCommandLineDialogs dialogs;
    TPixelGrid pixels;
    TTextureHeader header;
    const std::uint32_t start = GetTickCount();
    const std::uint32_t count =
        ExportTextures(settings, flags, textures, *source, pixels, header, dialogs, ReportedEvents(textures));
    const std::uint32_t elapsed = ElapsedTicks(start, GetTickCount());
    std::cout << ForOutput(Summary(count, report.Listed(), elapsed, settings.Dir)) << '\n' << std::flush;
  } catch (const EQuorbelError& error) {
    std::cerr << "quorbel-cli: " << ForErrors(error.what()) << '\n';
    return ExitError;
  }
  return loadFailed ? ExitError : StatusAfterLoad(report);
}

}  // namespace

void AddExtractCommand(CLI::App& app) {
  auto options = std::make_shared<TExtractOptions>();
  CLI::App* extract = app.add_subcommand(
      "extract", "Write level 0 of every block-compressed texture into DIR as image files.");
  extract->add_option("FILE", options->Path, "The texture dictionary (.txd) to read; - reads standard input.")
      ->required();
  extract->add_option("DIR", options->Dir, "The destination directory; created when missing.")
      ->required()
      ->check(CLI::Validator(RefuseEmptyDirectory, "DIR"));
  const std::map<std::string, std::uint8_t> formats = {{"bmp", 0}, {"jpg", 1}, {"tga", 2}};
  extract
      ->add_option("--format", options->Format,
                   "bmp: 24-bit Windows bitmap (default); jpg: JPEG at quality 100; "
                   "tga: 32-bit Targa with the alpha channel.")
      ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case));
  extract->add_flag("--no-alphas", options->NoAlphas,
                    "Do not write the grey alpha image (NAME.bmp / NAME.jpg under the alpha name) of "
                    "textures with an alpha channel.");
  extract->add_flag("--no-overwrite", options->NoOverwrite,
                    "Leave existing files alone: a texture with an existing file is passed over and "
                    "named on standard error.");
  extract->add_flag("--subdir", options->SubDir,
                    "Write into DIR/NAME/, NAME being the dictionary's file name up to its first dot; "
                    "created when missing.");
  extract->footer(
      "Files are named after the textures: NAME.bmp, NAME.jpg or NAME.tga. A name this run has\n"
      "written already gets a distinct one (NAME_2.bmp, NAME_3.bmp...), named on standard error.\n"
      "Existing files are replaced unless --no-overwrite is given. A missing DIR is created with\n"
      "its parents.\n"
      "Exit status: 0 on success, 1 when the dictionary cannot be read, has an error (the\n"
      "textures listed before it are still exported) or a file cannot be written, 2 for a wrong\n"
      "command line, 3 when the dictionary ends before its last record (the textures listed up\n"
      "to there are still exported).");
  extract->callback([options] {
    if (const TExitStatus status = RunExtract(*options); status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
