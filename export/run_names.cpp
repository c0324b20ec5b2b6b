#include "run_names.h"

#include "file_names.h"

namespace quorbel {

namespace {

// Two paths that the file system takes for one file give one key.
std::string NameKey(const std::string& path) {
#ifdef _WIN32
  return FoldCase(path);
#else
  return path;
#endif
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string folded(utf8);
  for (std::size_t k = 0; k < folded.size(); ++k) {
    auto& c = reinterpret_cast<unsigned char&>(folded[k]);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    // U+00C0 to U+00DE, the multiplication sign U+00D7 apart, are C3 80 to C3 9E; their
    // small letters lie 0x20 above.
    if (c == 0xC3 && k + 1 < folded.size()) {
      auto& next = reinterpret_cast<unsigned char&>(folded[++k]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) next += 0x20;
    }
  }
  return folded;
}

std::string TRunNames::Choose(const std::string& dir, const std::string& name, std::string_view extension,
                              const std::string& besides) const {
  const std::string besidesKey = besides.empty() ? std::string() : NameKey(besides);
  const auto taken = [&](const std::string& path) {
    const std::string key = NameKey(path);
    return FKeys.contains(key) || key == besidesKey;
  };
  std::string path = ExportFileName(dir, name, extension);
  if (!taken(path)) return path;
  const auto numbered = [&](std::size_t n) { return ExportFileName(dir, name + "_" + std::to_string(n), extension); };
  // Kept by the name itself, not by the file name it gives: on Windows "CON" and "CON_"
  // both give CON_.bmp, but CON_2.bmp and CON__2.bmp once numbered.
  std::size_t& next = FNextNumber.try_emplace(dir + '\0' + name + '\0' + std::string(extension), 2).first->second;
  while (FKeys.contains(NameKey(path = numbered(next)))) ++next;
  // besides belongs to this call alone: a number it takes is passed over, not remembered.
  for (std::size_t n = next + 1; taken(path); ++n) path = numbered(n);
  return path;
}

void TRunNames::Add(const std::string& path) {
  if (FKeys.insert(NameKey(path)).second) FWritten.push_back(path);
}

}  // namespace quorbel
