#pragma once
// What a user asks of an IMG archive, and what an archive can refuse. The changes apply in
// a fixed order, removals, replacements, additions, so that one run can remove an entry
// and add another of its name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/errors.h"

namespace quorbel {

struct TEntryReplacement {
  std::string Entry;  // the entry's name as the user typed it (UTF-8)
  std::string File;   // the file whose bytes it takes; with Bytes, what names them in messages
  // When set, the bytes it takes, made in memory (a dictionary that import changed), so
  // that no file of them has to be left anywhere while the archive is written.
  std::shared_ptr<const std::vector<std::uint8_t>> Bytes;
};

struct TArchiveEdits {
  std::vector<std::string> Removes;  // entry names (UTF-8)
  std::vector<TEntryReplacement> Replaces;
  std::vector<std::string> Adds;  // files, each an entry named after its file name, at the end
  // In place, version 1: write the archive anew without the space no entry uses, rather
  // than adding at its end. (A new archive and version 2 in place never keep such space.)
  bool Compact = false;
};

// A change the archive cannot take: a name too long, beyond Latin-1 or taken already, an
// entry that is not there, a file too large for its entry, an output that is the archive
// itself.
class EArchiveEditRefused : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// An archive whose directory is damaged where the edit would have to keep it (an entry
// beyond the archive's end or without a name, a directory cut short): written again, it
// would lose or misplace members. The message is the reader's own.
class EDamagedArchive : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

}  // namespace quorbel
