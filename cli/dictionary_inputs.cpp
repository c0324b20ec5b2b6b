/*
 * Turns the inputs of a command into one flat list of dictionaries, then resolves an item of that
 * list to a name or to its bytes. Gathering sorts each input into folder, archive or single
 * dictionary, and a folder's hits go through the same archive and add steps. An item carries
 * either a source, an archive and entry number, or just a path, and the lookups at the end tell
 * these apart. Numbers refer to the gathered result, so an item must be used with the result it
 * came from.
 */
#include "dictionary_inputs.h"

#include "archive/folder_search.h"
#include "archive/input_address.h"
#include "archive/member_source.h"
#include "cli/input_source.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/folders.h"
#include "export/dictionary_folders.h"

namespace quorbel::cli {

namespace {

bool NamesFolder(const std::string& path) { return IsFolder(path); }

// One object serves all inputs of a run, because the folder names already taken and the archive
// numbers must carry over from one input to the next. It keeps only a reference to the report
// function, which must outlive it.
class TGathering {
public:
  explicit TGathering(const std::function<void(const std::string&)>& report) : FReport(report) {}

  void AddInput(const std::string& input) {
    if (input != "-" && NamesFolder(input)) {
      AddFolder(input);
    } else if (input != "-" && NamesArchive(input)) {
      AddArchive(input, FileNamePart(input));
    } else {
      AddDictionary(input);
    }
  }

  // Moves the result out, so it is called once, after the last input.
  TGatheredInputs Result() { return std::move(FResult); }

private:
  void Problem(const std::string& text) {
    FReport(text);
    ++FResult.Problems;
  }

  void AddFolder(const std::string& folder) {
    TFolderSearch search = SearchFolder(folder);
    for (const std::string& problem : search.Problems) Problem(problem);
    for (const TFolderHit& hit : search.Hits) {
      if (hit.Archive)
        AddArchive(hit.Path, hit.Below, hit.DirectoryFile);
      else
        Add(hit.Path, MirrorFolder(hit.Below), std::make_shared<TFileSource>(hit.Path));
    }
  }

  // Every entry whose name ends in ".txd", damaged ones as problems. directoryFile is the
  // .dir file a folder's walk found beside it, empty to look for it.
  void AddArchive(const std::string& path, const std::string& below, const std::string& directoryFile = {}) {
    std::shared_ptr<const TArchiveDirectory> read;
    try {
      read = std::make_shared<const TArchiveDirectory>(ReadArchiveDirectory(path, directoryFile));
    } catch (const EQuorbelError& error) {
      Problem(error.what());
      return;
    }
    // Stays valid after the pointer is moved below, since the list of archives then owns the same
    // directory.
    const TArchiveDirectory& directory = *read;
    // A damaged directory is counted but not abandoned: its usable entries are still gathered.
    if (!directory.Problem.empty()) Problem(directory.Problem);
    // Taken before the push, so it is the index the directory is about to get.
    const auto archive = static_cast<std::uint32_t>(FResult.Archives.size());
    FResult.Archives.push_back(std::move(read));
    FResult.Dictionaries.reserve(FResult.Dictionaries.size() + directory.Entries.size());
    for (const TArchiveEntry& entry : directory.Entries) {
      if (!HasExtension(entry.Name, ".txd")) continue;
      // Comes after the extension test, so damaged entries of other kinds are not reported here.
      if (!entry.Usable()) {
        Problem(DamageText(directory, entry));
        continue;
      }
      FResult.Dictionaries.push_back({{}, FFolders.Take(MirrorFolder(below, entry.Name)), nullptr, archive, entry.Index});
    }
    // The reservation counted every entry; with 1,000 entries and 10 dictionaries, 990 places
    // would be left over.
    FResult.Dictionaries.shrink_to_fit();
  }

  // A file, a member named by its address, or standard input or a pipe, read at its turn.
  void AddDictionary(const std::string& input) {
    std::shared_ptr<const TDictionarySource> source;
    try {
      // Otherwise the source stays null and InputBytes opens the path later, so a failure then is
      // thrown there instead of being counted here.
      if (!ReadsIntoMemory(input)) source = InputSource(input);
    } catch (const EQuorbelError& error) {
      Problem(error.what());
      return;
    }
    std::string folder = input == "-" ? "stdin" : MirrorFolder(FileNamePart(input));
    // A null source gives a null cast and keeps the folder chosen above. A member gets its
    // archive's file name and its entry name, the same parts AddArchive uses.
    if (const auto* member = dynamic_cast<const TArchiveMemberSource*>(source.get()))
      folder = MirrorFolder(FileNamePart(member->ArchivePath()), member->EntryName());
    Add(input, folder, std::move(source));
  }

  void Add(const std::string& path, const std::string& folder, std::shared_ptr<const TDictionarySource> source) {
    FResult.Dictionaries.push_back({path, FFolders.Take(folder), std::move(source)});
  }

  const std::function<void(const std::string&)>& FReport;
  TGatheredInputs FResult;
  TDistinctFolders FFolders;
};

}  // namespace

TGatheredInputs GatherDictionaries(const std::vector<std::string>& inputs,
                                   const std::function<void(const std::string&)>& report) {
  TGathering gathering(report);
  for (const std::string& input : inputs) gathering.AddInput(input);
  return gathering.Result();
}

std::string ShownPath(const TGatheredInputs& gathered, const TDictionaryInput& input) {
  if (input.Archive == TDictionaryInput::NoArchive) return input.Path;
  const TArchiveDirectory& directory = *gathered.Archives[input.Archive];
  return directory.Path + "/" + directory.Entries[input.Entry].Name;
}

std::shared_ptr<const TDictionarySource> InputBytes(const TGatheredInputs& gathered, const TDictionaryInput& input) {
  // Tested first, since an item with a source has no archive number. An archive entry gets a new
  // source on each call, as nothing is stored back.
  if (input.Source) return input.Source;
  if (input.Archive != TDictionaryInput::NoArchive) {
    const TArchiveDirectory& directory = *gathered.Archives[input.Archive];
    return std::make_shared<TArchiveMemberSource>(directory, directory.Entries[input.Entry]);
  }
  return InputSource(input.Path);
}

bool ExtractsMany(const std::vector<std::string>& inputs) {
  // An empty list also gives true, which keeps front() below from being called on it.
  if (inputs.size() != 1) return true;
  const std::string& input = inputs.front();
  return input != "-" && (NamesFolder(input) || NamesArchive(input));
}

}  // namespace quorbel::cli
