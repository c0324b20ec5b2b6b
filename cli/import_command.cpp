// quorbel-cli import DIR FILE.txd (-o OUT.txd | --in-place) [--add-new]: a folder of images,
// as extract wrote them and the user changed some, put back into the dictionary. Only the
// changed images are encoded; every other texture keeps its stored bytes. A dictionary
// inside an archive goes back into the archive through the archive's own writer.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "archive/archive_edits.h"
#include "archive/img_edit.h"
#include "archive/input_address.h"
#include "cli/commands.h"
#include "cli/input_source.h"
#include "cli/terminal_text.h"
#include "dictionary/byte_sink.h"
#include "dictionary/errors.h"
#include "dictionary/folders.h"
#include "dictionary/write_lock.h"
#include "import/folder_import.h"
#include "model/model_errors.h"
#include "model/model_reader.h"
#include "model/model_writer.h"

namespace quorbel::cli {

namespace {

// The parser fills these fields before the callback runs. Output and InPlace are alternatives: the
// command line is refused when both options or neither are given.
struct TImportCommandOptions {
  std::string Dir;
  std::string Path;
  std::string Output;
  bool InPlace = false;
  bool AddNew = false;
  std::string Quality = "fast";
};

// Into the archive the dictionary came from, as `img --in-place --replace` puts a file.
void WriteIntoArchive(const TTextureDictionary& dictionary, const TInput& input) {
  // The dictionary is built whole in memory before the edit of the archive starts, so an exception
  // while it is being built leaves the archive as it was.
  TMemorySink sink;
  WriteTextureDictionary(dictionary, sink);
  // Shared constant bytes: copying the replacement into the edit's list copies a pointer, not the
  // whole dictionary.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(sink.Bytes());
  EditArchiveInPlace(input.ArchivePath, {.Replaces = {{input.EntryName, input.Path, std::move(bytes)}}});
}

// Identifies the path to choose the writer. An entry goes through the archive's writer, a plain
// dictionary file is saved over itself, and any other kind is refused before a byte is written.
void WriteInPlace(const TTextureDictionary& dictionary, const std::string& path) {
  const TInput input = IdentifyInput(path);
  if (input.Kind == TInputKind::ArchiveMember)
    WriteIntoArchive(dictionary, input);
  else if (input.Kind == TInputKind::Dictionary)
    SaveTextureDictionary(dictionary, path);
  else
    throw EEditRefused(path + " is neither a dictionary file nor one inside an archive: write it with -o.");
}

// With 2 images changed and 5 left alone this gives "OUT.txd: 2 replaced, 5 kept, 0 added."
std::string Summary(const std::string& written, const TImportReport& report) {
  return written + ": " + std::to_string(report.Replaced) + " replaced, " + std::to_string(report.Kept) + " kept, " +
         std::to_string(report.Added) + " added.";
}

// Unmatched images are only reported: they do not change the exit status. With --add-new there is
// nothing to say, since such images become new textures.
void ReportUnmatched(const TImportReport& report, const TImportCommandOptions& options) {
  if (options.AddNew) return;
  for (const std::string& image : report.Unmatched)
    ReportError(image + " names no texture of " + options.Path + "; left out (--add-new adds it as a new texture).");
}

// The order matters: lock, read, import, release the source, then write. Nothing is written until
// ImportFolder has returned, so an image that makes it throw leaves the target untouched.
TExitStatus RunImport(const TImportCommandOptions& options) {
  try {
    // Held from before the read until the new file is in place, as edit holds it.
    std::optional<TWriteLock> lock;
    // Declared outside the condition so that the lock lives to the end of the try block, past the
    // write. With -o the path is only read and needs no lock; ARCHIVE.img/ENTRY.txd names no file
    // on the disk, so none is taken here for an entry.
    if (options.InPlace && PathExists(options.Path)) lock.emplace(options.Path);
    std::unique_ptr<TDictionarySource> source = InputSource(options.Path);
    TTextureDictionary dictionary = ReadTextureDictionary(*source);
    // The option's check admits only "fast" and "best", so a false Best means fast.
    const TImportOptions importOptions{.AddNew = options.AddNew, .Choice = {.Best = options.Quality == "best"}};
    // The import still reads from the source, so the source must stay open until this returns.
    const TImportReport report = ImportFolder(dictionary, *source, options.Dir, importOptions);
    // Both ways of writing come after this release, so the dictionary must by now hold all that
    // its writer needs.
    source.reset();  // an archive is replaced in place below; nothing may hold it open
    for (const std::string& note : report.Notes) ReportError(note);
    ReportUnmatched(report, options);
    // With -o the file is written even when nothing changed, so OUT.txd exists after every
    // success. In place, 0 replaced and 0 added skips the write, whatever the number kept; the
    // summary is printed all the same.
    if (!options.InPlace)
      SaveTextureDictionary(dictionary, options.Output);
    else if (report.Replaced + report.Added > 0)
      WriteInPlace(dictionary, options.Path);
    // Reached only when no step above threw, so a failed write never prints a summary.
    std::cout << ForOutput(Summary(options.InPlace ? options.Path : options.Output, report)) << '\n';
  } catch (const EQuorbelError& error) {
    ReportError(error.what());
    // The pointer form of dynamic_cast yields null for another type instead of throwing, so this
    // tests for either kind of damage. Every other EQuorbelError ends in the general error status.
    const bool damaged = dynamic_cast<const EDamagedDictionary*>(&error) || dynamic_cast<const EDamagedArchive*>(&error);
    return damaged ? ExitDamaged : ExitError;
  }
  return ExitSuccess;
}

// A CLI11 validator returns an empty string to accept the text and a message to refuse it.
const CLI::Validator NotEmpty([](const std::string& text) { return text.empty() ? "an empty argument" : std::string(); },
                              "");

// Standard output carries the report, so the dictionary cannot go there as well.
const CLI::Validator NotStandardOutput(
    [](const std::string& text) { return text == "-" ? "import writes a file; standard output carries its report" : std::string(); },
    "");

}  // namespace

// The options are bound by reference to the fields of a shared object. The callback's copy of the
// pointer keeps that object alive after this function returns, when the command line is parsed.
void AddImportCommand(CLI::App& app) {
  auto options = std::make_shared<TImportCommandOptions>();
  CLI::App* import = app.add_subcommand(
      "import", "Put a folder of images, as extract wrote them, back into the dictionary: changed images replace "
                "their textures, the others keep their stored bytes.");
  import->add_option("DIR", options->Dir, "The folder of images.")->required()->check(NotEmpty);
  import
      ->add_option("FILE", options->Path,
                   "The dictionary (.txd) the images came from: a file, or ARCHIVE.img/ENTRY.txd for one inside "
                   "an archive.")
      ->required();
  CLI::Option* output = import->add_option("-o,--output", options->Output, "Write the changed dictionary to OUT.txd.")
                            ->type_name("OUT.txd")
                            ->check(NotEmpty)
                            ->check(NotStandardOutput);
  CLI::Option* inPlace =
      import->add_flag("--in-place", options->InPlace, "Replace FILE itself, in one step; inside an archive, the entry.");
  // This forbids giving both; that one of them is given is checked in the callback.
  output->excludes(inPlace);
  import->add_flag("--add-new", options->AddNew, "Add each image that names no texture as a new texture.");
  import->add_option("--quality", options->Quality, "DXT compression of changed images: fast (the default) or best.")
      ->check(CLI::IsMember({"fast", "best"}));
  import->footer(
      "An image counts when its name is one extract gives a texture's file: NAME.bmp, .jpg, .tga,\n"
      ".png or .dds, NAME_2 for the second texture of a name, and so on; a bitmap's or JPEG's alpha\n"
      "image (ALPHANAME.bmp) goes with its texture. An image that holds what extract wrote, in its\n"
      "default mode or with --all-formats (PNG and TGA: the same pixels; BMP: the same colours and\n"
      "alpha image; JPEG: the same bytes; DDS: the same stored levels), leaves its texture as it was,\n"
      "byte for byte. A changed image replaces its texture as edit --replace does. Images that name no\n"
      "texture are named on standard error and left out unless --add-new is given.\n"
      "With --in-place and nothing changed, FILE is not written. Standard output says how many\n"
      "textures were replaced, kept and added.\n"
      "Exit status: 0 when the dictionary was written, 1 when an image or the write failed,\n"
      "2 for a wrong command line, 3 when FILE or its archive is damaged.");
  import->callback([options, output, inPlace] {
    // Thrown before RunImport, so a command line that names no target is refused before any file
    // is touched.
    if (output->count() == 0 && inPlace->count() == 0) throw CLI::RequiredError("-o OUT.txd or --in-place");
    if (const TExitStatus status = RunImport(*options); status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
