/*
 * Turns a dictionary's path into a folder path and keeps such folders apart within one run.
 * MirrorFolder cleans and joins the parts without any state, while TDistinctFolders::Take settles
 * a path from left to right against what earlier calls recorded, so its results depend on the
 * order of the calls.
 */
#include "dictionary_folders.h"

#include "dictionary/latin1.h"

namespace quorbel {

namespace {

std::string WithoutExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string SafePart(std::string part) {
  for (char& c : part)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
  if (part.empty() || part == "." || part == "..") return "_";
  return part;
}

std::string SmallLetters(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::size_t Hash(const std::string& text) { return std::hash<std::string>{}(text); }

}  // namespace

std::string MirrorFolder(const std::string& below, const std::string& entry) {
  std::string folder;
  std::size_t start = 0;
  // With <= an empty path, or one ending in '/', still yields a last empty part, which becomes
  // "_": "a/" gives "a/_". Empty parts before the last are dropped.
  while (start <= below.size()) {
    std::size_t end = below.find('/', start);
    if (end == std::string::npos) end = below.size();
    const std::string part = below.substr(start, end - start);
    const bool fileName = end == below.size();
    if (!part.empty() || fileName) {
      if (!folder.empty()) folder += '/';
      folder += SafePart(fileName ? WithoutExtension(part) : part);
    }
    start = end + 1;
  }
  if (!entry.empty()) folder += '/' + SafePart(WithoutExtension(Latin1ToUtf8(entry)));
  return folder;
}

bool TDistinctFolders::IsTaken(const std::string& small) const {
  return FOwn.contains(Hash(small)) || FBetween.contains(small) || FMoved.contains(small);
}

// Small letters of FOLDER_k are those of FOLDER and "_k".
std::string TDistinctFolders::FreeFolder(const std::string& folder) {
  const std::string small = SmallLetters(folder);
  if (!IsTaken(small)) return folder;
  // An existing entry keeps its number, so the search resumes there: with a and a_2 taken, a_3 is
  // returned and 4 stored.
  int& next = FNextNumber.try_emplace(small, 2).first->second;
  while (IsTaken(small + "_" + std::to_string(next))) ++next;
  return folder + "_" + std::to_string(next++);
}

std::string TDistinctFolders::Take(const std::string& folder) {
  std::string way;  // the folders handed out on the way so far, joined by '/'
  std::size_t start = 0;
  for (std::size_t end = folder.find('/'); end != std::string::npos; end = folder.find('/', start)) {
    std::string part = way.empty() ? folder.substr(0, end) : way + "/" + folder.substr(start, end - start);
    const std::string small = SmallLetters(part);
    // FMoved is asked before FOwn because the old name stays in FOwn: asked the other way round,
    // each later way would get a new number. Once game/a is handed out, game/a/x becomes
    // game/a_2/x and game/a/y becomes game/a_2/y.
    if (const auto moved = FMoved.find(small); moved != FMoved.end()) {
      part = moved->second;
    } else if (FOwn.contains(Hash(small))) {
      part = FreeFolder(part);
      FMoved.emplace(small, part);
    }
    FBetween.insert(SmallLetters(part));
    way = std::move(part);
    start = end + 1;
  }
  const std::string own = FreeFolder(way.empty() ? folder : way + "/" + folder.substr(start));
  FOwn.insert(Hash(SmallLetters(own)));
  return own;
}

}  // namespace quorbel
