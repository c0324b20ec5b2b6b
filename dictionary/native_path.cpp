#include "native_path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorbel {

#ifdef _WIN32
namespace {

// CreateDirectoryW stops 12 characters short of MAX_PATH (room for an 8.3 name), so the
// prefix is used from there on for every call alike.
constexpr std::size_t LongPathFrom = MAX_PATH - 12;

std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;  // left to the call itself to refuse
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// The prefix turns off Windows' own normalising, so the full form (separators turned to
// "\", "." and ".." resolved) is made first.
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Utf8ToWide(path);
  if (wide.starts_with(L"\\\\?\\")) return wide;
  const std::wstring full = FullPath(wide);
  if (full.size() < LongPathFrom) return wide;
  if (full.starts_with(L"\\\\.\\")) return wide;  // a device
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::filesystem::path FileSystemPath(const std::string& path) { return std::filesystem::path(Utf8ToWide(path)); }
std::string Utf8Path(const std::filesystem::path& path) { return WideToUtf8(path.native()); }
#else
std::filesystem::path FileSystemPath(const std::string& path) { return std::filesystem::path(path); }
std::string Utf8Path(const std::filesystem::path& path) { return path.native(); }
#endif

}  // namespace quorbel
