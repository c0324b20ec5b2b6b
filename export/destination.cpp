#include "destination.h"

#include "dictionary/folders.h"
#include "file_names.h"

namespace quorbel {

namespace {

// Windows takes "/" as a separator as well as "\\".
bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// Where a folder part ends: a separator, or on Windows the colon of a drive ("C:cars.txd").
bool IsDelimiter(char c) {
#ifdef _WIN32
  return IsSeparator(c) || c == ':';
#else
  return IsSeparator(c);
#endif
}

std::size_t LastDelimiter(const std::string& path) {
  for (std::size_t k = path.size(); k-- > 0;)
    if (IsDelimiter(path[k])) return k;
  return std::string::npos;
}

}  // namespace

std::string DirectoryPart(const std::string& path) {
  const std::size_t cut = LastDelimiter(path);
  if (cut == std::string::npos) return {};
  // A drive's colon always stays: "C:" is the drive's current folder, "C" would be a file.
  const bool keep = cut == 0 || path[cut] == ':' || IsDelimiter(path[cut - 1]) || path[cut - 1] == ':';
  return path.substr(0, keep ? cut + 1 : cut);
}

std::string SubDirName(const std::string& path) {
  const std::size_t cut = LastDelimiter(path);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string TrimControls(const std::string& text) {
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isControl(text[first])) ++first;
  while (last > first && isControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string ExportDirectory(const std::string& typed, bool withSubDir, const std::string& subDirName) {
  std::string dir = typed;
  if (dir.empty() || !IsSeparator(dir.back())) dir += PathSeparator;
  if (withSubDir) dir += subDirName + PathSeparator;
  return dir;
}

std::string SubDirCaption(const std::string& subDirName) {
  return std::string("Create sub directory \"") + PathSeparator + subDirName + PathSeparator + "\"";
}

bool DirectoryExists(const std::string& path) { return IsFolder(path); }

bool ForceDirectories(const std::string& path) { return CreateFolders(path); }

}  // namespace quorbel
