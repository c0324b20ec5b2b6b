// quorbel-cli img ARCHIVE.img (-o OUT.img | --in-place | --compact | --create) [--add FILE...]...
// [--replace ENTRY=FILE]... [--remove ENTRY]...: an IMG archive made, or with entries added,
// replaced and removed, written to a new archive or in place, and never left half written.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "archive/img_edit.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"

namespace quorbel::cli {

namespace {

// Filled by the parser through references to its fields, then read by the run. The parser's
// exclusions keep Create apart from InPlace, Compact, Output, Replaces and Removes, and
// ChangeArchive relies on that.
struct TImgOptions {
  std::string Archive;
  std::string Output;
  bool InPlace = false;
  bool Compact = false;
  bool Create = false;
  int Version = 1;  // of a created archive
  std::vector<std::string> Adds;
  std::vector<std::string> Replaces;  // ENTRY=FILE
  std::vector<std::string> Removes;
};

// An empty argument is most likely an unset shell variable.
const CLI::Validator NotEmpty([](const std::string& text) { return text.empty() ? "an empty argument" : std::string(); },
                              "");

// ENTRY=FILE, split at its last "=": --add takes an entry's name from a file name, which
// may hold "=", and such an entry must be reachable.
const CLI::Validator EntryAndFile(
    [](const std::string& text) {
      const auto cut = text.rfind('=');
      // Both sides must be non-empty. "a=b.txd=c.txd" is cut at 7, giving the entry "a=b.txd" and
      // the file "c.txd"; "=f" fails with the cut at 0, and "e=" fails because 1 + 1 is not below
      // its size of 2.
      const bool sound = cut != std::string::npos && cut > 0 && cut + 1 < text.size();
      return sound ? std::string() : "\"" + text + "\" is not of the form ENTRY=FILE";
    },
    "");

// Turns the texts of the command line into the archive's edits; removals and additions pass
// through as given, and just the replacements need splitting.
TArchiveEdits Edits(const TImgOptions& options) {
  TArchiveEdits edits{.Removes = options.Removes, .Adds = options.Adds, .Compact = options.Compact};
  for (const std::string& replace : options.Replaces) {
    // EntryAndFile has already refused a text without "=", so the cut is a real position here.
    // Both must split at the same "=", or a text that passed the check would be taken apart
    // differently.
    const auto cut = replace.rfind('=');
    edits.Replaces.push_back({replace.substr(0, cut), replace.substr(cut + 1)});
  }
  return edits;
}

// The line printed on success, such as "a.img: version 2 archive of 1 entry (1 added, 0 replaced,
// 0 removed)". The part about unused space appears just when Freed is not zero.
std::string Described(const std::string& archive, const TEditSummary& summary) {
  const char* entries = summary.Entries == 1 ? " entry (" : " entries (";
  return archive + ": version " + (summary.Version == TArchiveVersion::One ? "1" : "2") + " archive of " +
         std::to_string(summary.Entries) + entries + std::to_string(summary.Added) + " added, " +
         std::to_string(summary.Replaced) + " replaced, " + std::to_string(summary.Removed) + " removed)" +
         (summary.Freed ? ", " + std::to_string(summary.Freed) + " bytes of unused space taken out" : "");
}

// Picks one of three ways to write: a new archive, a change in place, or a changed copy at Output.
// Compact is not a way of its own but travels inside the edits, so it works with the last two.
TEditSummary ChangeArchive(const TImgOptions& options) {
  // Creation comes first because it uses just the added files and the version; replacements and
  // removals are not handed on, which is why the parser refuses them together with --create.
  if (options.Create)
    return CreateArchive(options.Archive, options.Version == 2 ? TArchiveVersion::Two : TArchiveVersion::One,
                         options.Adds);
  const TArchiveEdits edits = Edits(options);
  // --compact alone changes the archive where it is.
  if (options.InPlace || options.Output.empty()) return EditArchiveInPlace(options.Archive, edits);
  return WriteEditedArchive(options.Archive, edits, options.Output);
}

TExitStatus RunImg(const TImgOptions& options) {
  // The path named in the success message: without an Output, both a change in place and a
  // creation write to Archive itself.
  const std::string written = options.Output.empty() ? options.Archive : options.Output;
  try {
    const TEditSummary summary = ChangeArchive(options);
    std::cout << ForOutput(Described(written, summary)) << '\n';
  } catch (const EDamagedArchive& e) {
    // Damage has a status of its own, so that a script can tell a damaged archive from a refused
    // change or a failed file, which end with ExitError below.
    ReportError(e.what());
    return ExitDamaged;
  } catch (const EQuorbelError& e) {
    ReportError(e.what());
    return ExitError;
  }
  return ExitSuccess;
}

}  // namespace

void AddImgCommand(CLI::App& app) {
  // The parser keeps references to these fields and fills them after this function has returned.
  // The callback's copy of the shared pointer keeps them alive until then.
  auto options = std::make_shared<TImgOptions>();
  CLI::App* img =
      app.add_subcommand("img", "Change an IMG archive: add, replace and remove entries, written to a new archive or in place.");
  img->add_option("ARCHIVE", options->Archive, "The archive (.img) to change, of version 1 (with its .dir) or 2.")
      ->required();
  CLI::Option* output = img->add_option("-o,--output", options->Output,
                                        "Write the changed archive to OUT.img (and, for version 1, OUT.dir beside it).")
                                ->type_name("OUT.img");
  CLI::Option* inPlace = img->add_flag("--in-place", options->InPlace, "Change ARCHIVE itself (see below).");
  // An exclusion in CLI11 works both ways, whichever option is given first, and the parser reports
  // it before the callback runs. --compact is left free to go with either -o or --in-place.
  output->excludes(inPlace);
  CLI::Option* compact = img->add_flag(
      "--compact", options->Compact,
      "Write a version 1 archive anew without the space no entry uses (what replaced and removed entries "
      "left), in place unless -o is given.");
  CLI::Option* create = img->add_flag("--create", options->Create, "Make ARCHIVE, a new archive of the files given to --add.");
  CLI::Option* version = img->add_option("--version", options->Version, "The version of a new archive: 1 (the default) or 2.")
                             ->check(CLI::IsMember({1, 2}));
  // Version is read just when an archive is created, so --version without --create is a command
  // line error and not silently ignored.
  version->needs(create);
  inPlace->excludes(create);
  output->excludes(create);
  compact->excludes(create);
  img->add_option("--add", options->Adds,
                  "Add the files FILE..., each as an entry named after its file name, at the end, in their order.")
      ->type_name("FILE ...")
      ->check(NotEmpty);
  // An option bound to a vector would take each following argument up to the next option. Without
  // extra arguments --replace takes one per use, and repeated uses add up in the vector; --remove
  // below works the same way, unlike --add.
  CLI::Option* replace =
      img->add_option("--replace", options->Replaces,
                      "Give the entry ENTRY the bytes of FILE: ENTRY=FILE, split at the last =.")
      ->type_name("ENTRY=FILE")
      ->allow_extra_args(false)
      ->check(EntryAndFile);
  CLI::Option* remove = img->add_option("--remove", options->Removes, "Remove the entry ENTRY.")
      ->type_name("ENTRY")
      ->allow_extra_args(false)
      ->check(NotEmpty);
  // A new archive has no entries yet to replace or remove.
  create->excludes(replace);
  create->excludes(remove);
  img->footer(
      "One of -o, --in-place, --compact and --create is required. ARCHIVE comes first: --add takes\n"
      "every name after it up to the next option. The changes apply in this order: removals,\n"
      "replacements, additions. Names are compared ignoring case; an added entry's name, its\n"
      "file name, holds at most 23 Latin-1 characters. Nothing is written unless every change\n"
      "can be made. Entries keep their order and their bytes; -o moves each up to the one before.\n"
      "In place, version 1 puts new data at the end of the archive and on the disk, then\n"
      "replaces the .dir in one step: until then the old .dir holds, and the old data of\n"
      "replaced and removed entries stay as unused space. Version 2 keeps its directory at the\n"
      "start of the archive: the whole changed archive is written beside it and renamed over\n"
      "it, which needs free space for a copy. --compact writes a version 1 archive whole beside it\n"
      "too, then renames it and its new .dir into place; a run killed between the two renames\n"
      "leaves the new .dir beside them, which the next run in place on the archive puts there.\n"
      "--create refuses an ARCHIVE (or, for version 1, its .dir) that exists.\n"
      "Exit status: 0 when the archive was written, 1 when a change was refused or a file could\n"
      "not be read or written, 2 for a wrong command line, 3 when the archive's directory is damaged.");
  // Runs after parsing, when the fields are filled and the exclusions checked. The option pointers
  // belong to the app and stay valid as long as it does.
  img->callback([options, output, inPlace, compact, create] {
    // The counts tell whether an option was given at all, which the exclusions cannot demand. With
    // --add alone the sum is 0 and the command is refused; --compact alone makes it 1 and is
    // enough.
    if (output->count() + inPlace->count() + compact->count() + create->count() == 0)
      throw CLI::RequiredError("-o OUT.img or --in-place");
    if (const TExitStatus status = RunImg(*options); status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
