#pragma once
// What a path given by the user names: a loose dictionary, a dictionary inside an IMG
// archive, a whole archive, a folder, or nothing that can be read.
//
// The addressing rule: an existing folder is a folder; an existing file is an archive when
// its name ends in ".img" (any case), otherwise a dictionary. A path that names no existing
// file, ARCHIVE.img/ENTRY, names the entry of an archive when a leading part of it is an
// existing .img file; the rest of the path is the entry's name, compared without regard
// to case.
#include <memory>
#include <string>

#include "dictionary/dictionary_source.h"
#include "img_directory.h"

namespace quorbel {

enum class TInputKind { Nothing, Dictionary, ArchiveMember, Archive, Folder };

struct TInput {
  TInputKind Kind = TInputKind::Nothing;
  std::string Path;  // as given
  // Dictionary and ArchiveMember: where the dictionary's bytes come from.
  std::unique_ptr<TDictionarySource> Source;
  // Archive and ArchiveMember: the archive's directory, read once.
  std::shared_ptr<const TArchiveDirectory> Directory;
  // ArchiveMember: the archive's path and the entry's name as the path gives them, for a
  // command that writes the member back.
  std::string ArchivePath;
  std::string EntryName;
  // Nothing: why, in a message that names the path (no such file, no such entry, a
  // damaged entry, an archive whose directory cannot be read).
  std::string Problem;
};

// Looks at the file system only; no dictionary is opened. Throws nothing of its own.
TInput IdentifyInput(const std::string& path);

}  // namespace quorbel
