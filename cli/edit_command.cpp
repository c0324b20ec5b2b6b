// quorbel-cli edit FILE.txd and quorbel-cli build OUT.txd: dictionaries changed or made
// from images, written only where the user said, and only whole.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "encode/image_textures.h"
#include "encode/target_game.h"
#include "cli/input_source.h"
#include "cli/replace_argument.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "dictionary/folders.h"
#include "dictionary/records.h"
#include "dictionary/write_lock.h"
#include "encode/image_textures.h"
#include "encode/texture_replacement.h"
#include "import/extract_names.h"
#include "model/model_errors.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"

namespace quorbel::cli {

namespace {

struct TEditOptions {
  std::string Path;
  std::string Output;
  bool InPlace = false;
  bool Force = false;  // build: write OUT whatever its name and what it is
  std::vector<std::string> Adds;
  std::vector<std::string> Replaces;  // NAME=IMAGE or NAME=IMAGE:CHOICES
  std::vector<std::string> Renames;   // OLD=NEW
  std::vector<std::string> Removes;
  TImageChoice Choice;
  std::string Mipmaps;  // empty when not given
  std::string Quality = "fast";
  std::string Game = "vc";  // build: the game the dictionary is made for
};

// A side that is no power of two has no halving chain, and cards of the game's time may
// draw such a texture badly or not at all: said, never refused.
void WarnOfSidesNotPowersOfTwo(const TTextureRecord& texture, const std::string& image, const TImageChoice& choice) {
  const TTextureFields& fields = texture.Fields;
  if (PowerOfTwoSides(fields.Width, fields.Height)) return;
  std::string text = "warning: " + image + " is " + std::to_string(fields.Width) + " x " +
                     std::to_string(fields.Height) + " pixels, a side not a power of two, which the game may draw badly";
  if (texture.Levels.size() == 1 && !choice.Mipmaps) text += "; it has no mipmaps (--mipmaps full makes them)";
  ReportError(text + ".");
}

TTextureRecord TextureOfImage(const TTextureDictionary& dictionary, const std::string& image,
                              const std::string& latin1Name, const TImageChoice& choice,
                              const TTextureRecord* replaced = nullptr) {
  TTextureRecord texture = TextureFromImage(dictionary, image, latin1Name, choice, replaced);
  WarnOfSidesNotPowersOfTwo(texture, image, choice);
  return texture;
}

// The texture typed names: as extract names its file (NAME_2 for the second of a name),
// or else by its name.
std::size_t AddressedTexture(const TTextureDictionary& dictionary, const std::string& typed) {
  const std::optional<std::size_t> at = FindAddressedTexture(dictionary, typed);
  if (!at) throw EEditRefused("No texture is named \"" + typed + "\".");
  return *at;
}

// The texture named in the argument made anew from its image, keeping what it was not asked
// to change; what changed unasked goes to standard error.
void Replace(TTextureDictionary& dictionary, const std::string& argument, const TImageChoice& command) {
  const TReplaceArgument replace = ParseReplaceArgument(argument, command);
  const std::size_t at = AddressedTexture(dictionary, replace.Name);
  TReplacement replacement = ReplacementFromImage(dictionary, at, replace.Image, replace.Choice);
  for (const std::string& note : replacement.Notes) ReportError(note);
  ReplaceTextureAt(dictionary, at, std::move(replacement.Record));
}

// The operations in a fixed order, so that one run can remove a texture and add another of
// its name: removals, renames, replacements, additions.
void ApplyEdits(TTextureDictionary& dictionary, const TEditOptions& options) {
  for (const std::string& typed : options.Removes) RemoveTextureAt(dictionary, AddressedTexture(dictionary, typed));
  for (const std::string& rename : options.Renames) {
    const auto [from, to] = SplitPair(rename, "OLD=NEW");
    RenameTextureAt(dictionary, AddressedTexture(dictionary, from), TypedTextureName(to));
  }
  for (const std::string& replace : options.Replaces) Replace(dictionary, replace, options.Choice);
  for (const std::string& image : options.Adds)
    AddTexture(dictionary, TextureOfImage(dictionary, image, TextureNameOfImage(image), options.Choice));
}

// "-" is standard output, as for level; a file is written whole or not at all.
void WriteDictionary(const TTextureDictionary& dictionary, const std::string& output) {
  if (output != "-") {
    SaveTextureDictionary(dictionary, output);
    return;
  }
  TStandardOutputSink sink;
  WriteTextureDictionary(dictionary, sink);
}

void RefuseTerminalOutput(const std::string& output) {
  if (output == "-" && OutputIsTerminal())
    throw EEditRefused("A dictionary is not written to a terminal; send standard output to a file or a pipe.");
}

TExitStatus Report(const EQuorbelError& error) {
  ReportError(error.what());
  return dynamic_cast<const EDamagedDictionary*>(&error) ? ExitDamaged : ExitError;
}

TExitStatus RunEdit(const TEditOptions& options) {
  try {
    if (!options.InPlace) RefuseTerminalOutput(options.Output);
    // Taken before the file is opened and held until the new one is in place, so that a
    // second edit cannot read what this one is about to replace.
    std::optional<TWriteLock> lock;
    if (options.InPlace && options.Path != "-" && PathExists(options.Path)) lock.emplace(options.Path);
    const std::unique_ptr<TDictionarySource> source = InputSource(options.Path);
    // Standard input or an archive member can be read, but only `img --replace` writes
    // into an archive.
    if (options.InPlace && (options.Path == "-" || !PathExists(options.Path)))
      throw EEditRefused(options.Path + " is not a dictionary file of its own: write it with -o, then put it "
                                        "into its archive with quorbel-cli img --replace.");
    TTextureDictionary dictionary = ReadTextureDictionary(*source);
    ApplyEdits(dictionary, options);
    WriteDictionary(dictionary, options.InPlace ? options.Path : options.Output);
  } catch (const EQuorbelError& error) {
    return Report(error);
  }
  return ExitSuccess;
}

bool IsDictionaryFile(const std::string& path) {
  TFileStream stream(path);
  std::uint8_t id[4] = {};
  return stream.Read(id, sizeof id) == sizeof id &&
         (id[0] | id[1] << 8 | id[2] << 16 | std::uint32_t{id[3]} << 24) == DictionaryChunkId;
}

// `build *.png` hands the shell's first picture to OUT: without --force only a name of a
// dictionary is written, and only over a dictionary.
void RefuseOutputUnlessDictionary(const std::string& output) {
  std::string extension = output.size() >= 4 ? output.substr(output.size() - 4) : std::string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (extension != ".txd")
    throw EEditRefused("The output \"" + output + "\" does not end in .txd; give --force to write a dictionary there "
                       "all the same.");
  if (PathExists(output) && !IsDictionaryFile(output))
    throw EEditRefused("The output \"" + output + "\" exists and is no texture dictionary; give --force to replace it.");
}

TExitStatus RunBuild(const TEditOptions& options) {
  const std::string& output = options.Output;
  try {
    RefuseTerminalOutput(output);
    if (!options.Force && output != "-") RefuseOutputUnlessDictionary(output);
    const TTargetGame& game = TargetGame(options.Game);
    TTextureDictionary dictionary = NewDictionaryFor(game);
    for (const std::string& image : options.Adds) {
      TTextureRecord texture = TextureOfImage(dictionary, image, TextureNameOfImage(image), options.Choice);
      StoreInPlatform(texture, game.Platform);
      AddTexture(dictionary, std::move(texture));
    }
    WriteDictionary(dictionary, output);
  } catch (const EQuorbelError& error) {
    return Report(error);
  }
  return ExitSuccess;
}

// --format, --mipmaps and --quality, shared by both commands.
void AddImageOptions(CLI::App& command, TEditOptions& options) {
  command
      .add_option_function<std::string>(
          "--format", [&options](const std::string& format) { options.Choice.Format = format; },
          "The format of textures made from images: auto (DXT1 when every alpha is 0 or 255, DXT3 "
          "otherwise, 8888 when a side is no multiple of 4), dxt1, dxt3, dxt5, 8888, 888, 565, 1555, 4444, 555, lum8, or a8 and a8l8 (Direct3D 9 "
          "textures only). A replaced texture keeps its own format unless this is given (see --replace).")
      // The names are in the text above; listed beside TEXT they would make a line longer
      // than a manual page can set.
      ->check(CLI::IsMember({"auto", "dxt1", "dxt3", "dxt5", "8888", "888", "565", "1555", "4444", "555", "lum8", "a8",
                             "a8l8"},
                            CLI::ignore_case)
                  .description(""));
  command
      .add_option("--mipmaps", options.Mipmaps,
                  "full (every level down to 1 x 1; a DDS file gives the levels it holds) or none (level 0 "
                  "alone). By default a new texture gets the full chain where both sides are powers of two and "
                  "none otherwise, and a replaced one the count it had.")
      ->check(CLI::IsMember({"full", "none"}));
  command.add_option("--quality", options.Quality, "DXT compression: fast (the default) or best.")
      ->check(CLI::IsMember({"fast", "best"}));
}

void TakeImageOptions(TEditOptions& options) {
  if (!options.Mipmaps.empty()) options.Choice.Mipmaps = options.Mipmaps == "full" ? TMipmaps::Full : TMipmaps::None;
  options.Choice.Best = options.Quality == "best";
}

}  // namespace

void AddEditCommand(CLI::App& app) {
  auto options = std::make_shared<TEditOptions>();
  CLI::App* edit = app.add_subcommand(
      "edit", "Change a texture dictionary: add, replace, rename and remove textures, written to a new file or in place.");
  edit->add_option("FILE", options->Path,
                   "The dictionary (.txd) to change: a file, or ARCHIVE.img/ENTRY.txd to read one from an archive.")
      ->required();
  CLI::Option* output =
      edit->add_option("-o,--output", options->Output, "Write the changed dictionary to OUT.txd, or with - to standard output.");
  CLI::Option* inPlace = edit->add_flag("--in-place", options->InPlace, "Replace FILE itself, in one step.");
  output->excludes(inPlace);
  edit->add_option("--add", options->Adds, "Add the image IMAGE as a texture named after its file name.");
  edit->add_option("--replace", options->Replaces,
                   "Replace the texture NAME with the image IMAGE: NAME=IMAGE, split at the last =, or "
                   "NAME=IMAGE:CHOICES with choices of its own, e.g. wall=wall.png:dxt5,mipmaps=none (a format, "
                   "format=F, mipmaps=full|none; they win over --format and --mipmaps). The texture keeps its "
                   "platform, level count, filtering, alpha name and format unless asked; a BMP takes its alpha "
                   "from ALPHANAME.bmp beside it. A DDS image's blocks and levels go in as they are.");
  edit->add_flag("--strict", options->Choice.Strict,
                 "Refuse a replacement whose image the texture's format cannot hold (alpha, or colours in a grey "
                 "format), rather than store it in the nearest format that can.");
  edit->add_option("--rename", options->Renames, "Rename the texture OLD to NEW: OLD=NEW, split at the last =.");
  edit->add_option("--remove", options->Removes, "Remove the texture NAME.");
  AddImageOptions(*edit, *options);
  edit->footer(
      "One of -o and --in-place is required. The changes apply in this order: removals, renames,\n"
      "replacements, additions. Names are compared ignoring case. A texture is also found by the name\n"
      "extract gives its file: NAME_2 for the second texture named NAME, and so on, counted in the\n"
      "dictionary as each change finds it. With no change the output holds the same bytes as FILE.\n"
      "Nothing is written unless every change succeeds.\n"
      "Exit status: 0 when the dictionary was written, 1 when a change or the write failed,\n"
      "2 for a wrong command line, 3 when FILE is damaged.");
  edit->callback([options, output, inPlace] {
    if (output->count() == 0 && inPlace->count() == 0)
      throw CLI::RequiredError("-o OUT.txd or --in-place");
    TakeImageOptions(*options);
    const TExitStatus status = RunEdit(*options);
    if (status != ExitSuccess) FinishWith(status);
  });
}

void AddBuildCommand(CLI::App& app) {
  auto options = std::make_shared<TEditOptions>();
  CLI::App* build = app.add_subcommand("build", "Make a new texture dictionary from images.");
  build->add_option("OUT", options->Output, "The dictionary (.txd) to write, or - for standard output.")->required();
  build->add_option("IMAGE", options->Adds, "PNG, JPEG, BMP, TGA or DDS images, one texture each, named "
                                            "after their file names. A DDS file's blocks and levels go in as "
                                            "they are.")
      ->required();
  AddImageOptions(*build, *options);
  build->add_option("--game", options->Game,
                    "The game the dictionary is for: gta3, vc (the default) or sa. It sets the version stamp "
                    "of every chunk; sa also stores Direct3D 9 records, as San Andreas' own files hold.")
      ->check(CLI::IsMember({"gta3", "vc", "sa"}, CLI::ignore_case));
  build->add_flag("--force", options->Force,
                  "Write OUT even when its name does not end in .txd or it is a file other than a dictionary.");
  build->footer("OUT is refused, unless --force is given, when its name does not end in .txd or when it\n"
                "exists and is no dictionary: `build *.png` would otherwise turn the first picture into one.\n"
                "Exit status: 0 when the dictionary was written, 1 when an image or OUT was refused or the\n"
                "write failed, 2 for a wrong command line.");
  build->callback([options] {
    TakeImageOptions(*options);
    const TExitStatus status = RunBuild(*options);
    if (status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
