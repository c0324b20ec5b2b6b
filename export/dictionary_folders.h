#pragma once
// When one extract writes many dictionaries, each gets a folder of its own below the
// destination that mirrors where it came from, so that the files of dictionaries of the
// same name never mix.
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace quorbel {

// The folder, below the destination, of a dictionary at below: its path below the folder
// it was found in (or its file name, when it was named itself), parts joined by '/'. For
// a dictionary inside an archive, below is the archive's path and entry the entry's name
// (Latin-1, as the archive holds it). The file names lose their extension (the text from
// the last dot on, unless that dot comes first). Each part is made safe: path separators
// and control characters become "_", and a part that is empty, "." or ".." becomes "_".
// The parts are joined by '/', which every platform takes as a separator.
std::string MirrorFolder(const std::string& below, const std::string& entry = {});

// Hands out each folder once per run, so that no two dictionaries' files can meet: a
// folder already handed out, ignoring the case of ASCII letters as Windows does, gets the
// first free one of FOLDER_2, FOLDER_3 and so on. Nor does a dictionary's folder ever hold
// another's: a folder on the way to one (a of a/x for game/a/x.bmp.txd) that a dictionary
// has as its own (game/a.txd) is given a number the same way, once, and every folder
// below it on later ways goes there too; a folder that lies on the way to others is never
// handed out as a dictionary's own.
class TDistinctFolders {
public:
  std::string Take(const std::string& folder);

private:
  std::string FreeFolder(const std::string& folder);
  bool IsTaken(const std::string& small) const;

  // Dictionaries' own folders, in small letters, by their hashes: an archive may hold a
  // million dictionaries. Two folders of one hash would only cost the second a number.
  std::unordered_set<std::size_t> FOwn;
  std::unordered_set<std::string> FBetween;  // folders on the way to them, in small letters
  // A folder on the way, in small letters, that a dictionary had as its own: where the
  // ways through it go instead.
  std::unordered_map<std::string, std::string> FMoved;
  // Per folder in small letters: the first k of FOLDER_k that may still be free; every
  // number below it is taken, so each is tried once however often a name comes.
  std::unordered_map<std::string, int> FNextNumber;
};

}  // namespace quorbel
