#pragma once
// The dictionaries that the inputs of an extract name, in the order of the inputs and of
// what each holds: a dictionary file, a dictionary inside an archive, every dictionary of
// an archive, every dictionary and archive below a folder.
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary_source.h"

namespace quorbel::cli {

struct TDictionaryInput {
  std::string Path;    // as messages name it: the input, a path below a folder, ARCHIVE.img/ENTRY.txd
  std::string Folder;  // its own folder below the destination, parts joined by '/', distinct in the run
  // Empty for standard input, a pipe, a FIFO or a device: its bytes are read into memory
  // only when its turn comes (ReadInput), so that the inputs of a run never take more
  // memory together than one of them alone.
  std::shared_ptr<const TDictionarySource> Source;
  bool ReadAtItsTurn() const { return Source == nullptr; }
};

struct TGatheredInputs {
  std::vector<TDictionaryInput> Dictionaries;
  // What cannot be read, each message naming its path: an input that names nothing, a
  // folder that cannot be read, an archive whose directory cannot be read or is damaged,
  // a damaged dictionary entry.
  std::vector<std::string> Problems;
};

TGatheredInputs GatherDictionaries(const std::vector<std::string>& inputs);

// The input's source: the one gathered, or for one read at its turn its bytes, read now
// and held as long as the source lives. Throws EFileOpenError as InputSource does.
std::shared_ptr<const TDictionarySource> InputBytes(const TDictionaryInput& input);

// Whether an extract writes each dictionary into a folder of its own: with more than one
// input, or an input that is an archive or a folder. With one dictionary named alone the
// files go into DIR itself, as they always did.
bool ExtractsMany(const std::vector<std::string>& inputs);

}  // namespace quorbel::cli
