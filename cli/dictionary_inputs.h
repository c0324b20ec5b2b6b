#pragma once
// The dictionaries that the inputs of an extract name, in the order of the inputs and of
// what each holds: a dictionary file, a dictionary inside an archive, every dictionary of
// an archive, every dictionary and archive below a folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/img_directory.h"
#include "dictionary/dictionary_source.h"

namespace quorbel::cli {

// Little is held per dictionary, since an archive may hold a million entries: an entry
// of an archive is its directory's number and its own place, and its source is made when
// its turn comes.
struct TDictionaryInput {
  std::string Path;    // as messages name it: the input, a path below a folder; empty for an archive's entry
  std::string Folder;  // its own folder below the destination, parts joined by '/', distinct in the run
  // A file or a member named by its address. Empty for an archive's entry, and for
  // standard input, a pipe, a FIFO or a device: its bytes are read into memory only when
  // its turn comes, so that the inputs of a run never take more memory together than one
  // of them alone.
  std::shared_ptr<const TDictionarySource> Source;
  static constexpr std::uint32_t NoArchive = ~std::uint32_t{0};
  std::uint32_t Archive = NoArchive;  // the place of its directory in TGatheredInputs::Archives
  std::uint32_t Entry = 0;            // the place of its entry in that directory
  bool ReadAtItsTurn() const { return Source == nullptr && Archive == NoArchive; }
};

struct TGatheredInputs {
  std::vector<TDictionaryInput> Dictionaries;
  std::vector<std::shared_ptr<const TArchiveDirectory>> Archives;  // of the archives' entries among them
  // What could not be read, each already reported naming its path: an input that names
  // nothing, a folder that cannot be read, an archive whose directory cannot be read or is
  // damaged, a damaged dictionary entry.
  std::size_t Problems = 0;
};

// Reports each problem through report as it is met, in the order of the inputs.
TGatheredInputs GatherDictionaries(const std::vector<std::string>& inputs,
                                   const std::function<void(const std::string&)>& report);

// The path by which messages name the input.
std::string ShownPath(const TGatheredInputs& gathered, const TDictionaryInput& input);

// The input's source: the one gathered, one made for an archive's entry, or for one read
// at its turn its bytes, read now and held as long as the source lives. Throws
// EFileOpenError as InputSource does.
std::shared_ptr<const TDictionarySource> InputBytes(const TGatheredInputs& gathered, const TDictionaryInput& input);

// Whether an extract writes each dictionary into a folder of its own: with more than one
// input, or an input that is an archive or a folder. With one dictionary named alone the
// files go into DIR itself, as they always did.
bool ExtractsMany(const std::vector<std::string>& inputs);

}  // namespace quorbel::cli
