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

class TGathering {
public:
  void AddInput(const std::string& input) {
    if (input != "-" && NamesFolder(input)) {
      AddFolder(input);
    } else if (input != "-" && NamesArchive(input)) {
      AddArchive(input, FileNamePart(input));
    } else {
      AddDictionary(input);
    }
  }

  TGatheredInputs Result() { return std::move(FResult); }

private:
  void AddFolder(const std::string& folder) {
    TFolderSearch search = SearchFolder(folder);
    for (std::string& problem : search.Problems) FResult.Problems.push_back(std::move(problem));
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
      FResult.Problems.push_back(error.what());
      return;
    }
    const TArchiveDirectory& directory = *read;
    if (!directory.Problem.empty()) FResult.Problems.push_back(directory.Problem);
    for (const TArchiveEntry& entry : directory.Entries) {
      if (!HasExtension(entry.Name, ".txd")) continue;
      if (!entry.Usable()) {
        FResult.Problems.push_back(DamageText(directory, entry));
        continue;
      }
      auto source = std::make_shared<TArchiveMemberSource>(directory, entry);
      const std::string shown = source->Path();
      Add(shown, MirrorFolder(below, entry.Name), std::move(source));
    }
  }

  // A file, a member named by its address, or standard input or a pipe, read at its turn.
  void AddDictionary(const std::string& input) {
    std::shared_ptr<const TDictionarySource> source;
    try {
      if (!ReadsIntoMemory(input)) source = InputSource(input);
    } catch (const EQuorbelError& error) {
      FResult.Problems.push_back(error.what());
      return;
    }
    std::string folder = input == "-" ? "stdin" : MirrorFolder(FileNamePart(input));
    if (const auto* member = dynamic_cast<const TArchiveMemberSource*>(source.get()))
      folder = MirrorFolder(FileNamePart(member->ArchivePath()), member->EntryName());
    Add(input, folder, std::move(source));
  }

  void Add(const std::string& path, const std::string& folder, std::shared_ptr<const TDictionarySource> source) {
    FResult.Dictionaries.push_back({path, FFolders.Take(folder), std::move(source)});
  }

  TGatheredInputs FResult;
  TDistinctFolders FFolders;
};

}  // namespace

TGatheredInputs GatherDictionaries(const std::vector<std::string>& inputs) {
  TGathering gathering;
  for (const std::string& input : inputs) gathering.AddInput(input);
  return gathering.Result();
}

std::shared_ptr<const TDictionarySource> InputBytes(const TDictionaryInput& input) {
  if (!input.ReadAtItsTurn()) return input.Source;
  return InputSource(input.Path);
}

bool ExtractsMany(const std::vector<std::string>& inputs) {
  if (inputs.size() != 1) return true;
  const std::string& input = inputs.front();
  return input != "-" && (NamesFolder(input) || NamesArchive(input));
}

}  // namespace quorbel::cli
