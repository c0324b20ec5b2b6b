#pragma once
// The path of the open dictionary, shared by the whole program. Empty at start; set just
// before each load and left as it is when the load fails. Native bytes on Linux (UTF-8 as
// a rule), UTF-8 on Windows (see dictionary/native_path.h); a name from the command line
// stays as it was given, relative or not. A dictionary inside an IMG archive is named by
// its address, ARCHIVE.img/ENTRY.txd.
#include <memory>
#include <string>

#include "dictionary/dictionary_source.h"

extern std::string CurrentFileName;

namespace quorbel {

// Where the bytes of the dictionary a path names come from, resolved anew for every
// operation as the file was opened anew: a member of an archive when the path names no
// file and is an address ARCHIVE.img/ENTRY; the file itself otherwise, so that a file that
// went missing gives the error it always gave.
std::unique_ptr<TDictionarySource> DictionarySourceOf(const std::string& path);

// The name the title and the status line give the dictionary, UTF-8: the file name part
// of a loose file's path; ARCHIVE.img/ENTRY.txd for a member, whose stored name is Latin-1.
std::string ShownFileName(const TDictionarySource& source);

// The file on disk that holds the dictionary: the archive for a member, the path itself
// otherwise. Folders proposed to the user start from it.
std::string FileOnDiskOf(const std::string& path);

// The folder part, with its trailing separator, of the full path name expands to
// against the current folder; empty when it cannot be expanded.
std::string FullFolderOf(const std::string& name);

// Something other than a folder has the name (a link only when it leads to one).
bool NamesExistingFile(const std::string& path);

// An existing file whose name ends in ".img" (any case): opening it means choosing one of
// its dictionaries.
bool NamesArchive(const std::string& path);

// A path that names no file but a usable dictionary inside an archive.
bool NamesArchiveMember(const std::string& path);

}  // namespace quorbel
