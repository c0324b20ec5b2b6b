#pragma once
// Quorbel keeps every path as UTF-8 text. Windows' file API takes UTF-16, and its
// narrow ("A") calls would read the text in the user's code page instead: every call that
// hands a path to Windows goes through SystemPath. Elsewhere these are the identity.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorbel {

#ifdef _WIN32
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// The path as the wide file API takes it. A path whose full form is too long for the
// classic limit of 260 characters becomes that full form with the \\?\ prefix, which
// lifts the limit; a shorter one is passed on as it is (so "NUL" stays the device and a
// relative path stays relative).
std::wstring SystemPath(const std::string& path);
#endif

// A std::filesystem path of a UTF-8 path, and back. On Windows the library would take a
// narrow string in the code page, and refuse to give back a name the code page lacks.
std::filesystem::path FileSystemPath(const std::string& path);
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace quorbel
