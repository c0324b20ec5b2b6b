#include "file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "dictionary/latin1.h"

namespace quorbel {

namespace {

#ifdef _WIN32
// Windows refuses these in a file name, and every control character.
constexpr std::string_view RefusedCharacters = "<>:\"/\\|?*";

bool IsRefused(char c) { return static_cast<unsigned char>(c) < 32 || RefusedCharacters.find(c) != std::string_view::npos; }

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 open a device instead of a file,
// whatever extension follows and in any case. Windows counts the superscript digits of
// Latin-1 (B9, B2, B3) as digits, and newer ones reserve the console's CONIN$ and CONOUT$.
bool IsDeviceName(std::string_view stem) {
  std::string upper(stem);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 6> Plain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::find(Plain.begin(), Plain.end(), upper) != Plain.end()) return true;
  if (upper.size() != 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) return false;
  const auto digit = static_cast<unsigned char>(upper[3]);
  return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

// Replaces what Windows refuses, so that every texture gets a file of its own inside the
// folder: the refused characters, and trailing dots and blanks (which Windows would drop)
// become "_"; a device name gets a "_" behind it (CON.bmp becomes CON_.bmp).
std::string SafeFileName(std::string name) {
  std::replace_if(name.begin(), name.end(), IsRefused, '_');
  for (std::size_t k = name.size(); k-- > 0 && (name[k] == '.' || name[k] == ' ');) name[k] = '_';
  std::size_t stemEnd = std::min(name.find('.'), name.size());
  // "CON .bmp" is the device as well: blanks before the extension do not count.
  std::size_t deviceEnd = stemEnd;
  while (deviceEnd > 0 && name[deviceEnd - 1] == ' ') --deviceEnd;
  if (IsDeviceName(std::string_view(name).substr(0, deviceEnd))) name.insert(deviceEnd, 1, '_');
  return name;
}
#else
// Only "/" is refused here (besides the zero byte, which names never hold).
std::string SafeFileName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}
#endif

}  // namespace

std::string ExportFileName(const std::string& dir, const std::string& name, std::string_view extension) {
  return dir + Latin1ToUtf8(SafeFileName(name + std::string(extension)));
}

}  // namespace quorbel
