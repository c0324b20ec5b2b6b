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

}  // namespace

std::string MirrorFolder(const std::string& below, const std::string& entry) {
  std::string folder;
  std::size_t start = 0;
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

std::string TDistinctFolders::Take(const std::string& folder) {
  const std::string small = SmallLetters(folder);
  if (FTaken.insert(small).second) return folder;
  // Small letters of FOLDER_k are those of FOLDER and "_k".
  int& next = FNextNumber.try_emplace(small, 2).first->second;
  while (!FTaken.insert(small + "_" + std::to_string(next)).second) ++next;
  return folder + "_" + std::to_string(next++);
}

}  // namespace quorbel
