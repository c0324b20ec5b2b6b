#include "folders.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include "errors.h"
#include "native_path.h"
#endif

namespace quorbel {

#ifdef _WIN32
namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesW(SystemPath(path).c_str()); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the parts below a network share begin ("\\server\share\"), 0 for any other path:
// a drive and a root are folders that exist, a server is not one.
std::size_t ShareLength(const std::string& path) {
  if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
  std::size_t end = 2;
  for (int parts = 0; parts < 2; ++parts) {
    end = path.find_first_of("\\/", end);
    if (end == std::string::npos) return path.size();
    ++end;
  }
  return end;
}

}  // namespace

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsTakenByNonFolder(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A link (a reparse point) is taken for what it leads to only when it leads to a file,
// as the POSIX branch does; a device name is neither.
std::string ListFolder(const std::string& folder, std::vector<TFolderItem>& items) {
  std::wstring pattern = SystemPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':') pattern += L'\\';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW((pattern + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND && IsFolder(folder) ? "" : WindowsErrorText(error);  // an empty root
  }
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    const bool folderItem = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    items.push_back({WideToUtf8(name), folderItem && !link, !folderItem});
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? "" : WindowsErrorText(error);
}

// Each missing folder from the root down; one that another program makes meanwhile counts.
std::string CreateFoldersProblem(const std::string& path) {
  for (std::size_t cut = ShareLength(path); cut <= path.size(); ++cut) {
    if (cut < path.size() && !IsSeparator(path[cut])) continue;
    const std::string part = path.substr(0, cut);
    if (part.empty() || IsSeparator(part.back()) || IsFolder(part)) continue;
    if (!CreateDirectoryW(SystemPath(part).c_str(), nullptr)) {
      const DWORD error = GetLastError();
      if (!IsFolder(part)) return WindowsErrorText(error);
    }
  }
  return IsFolder(path) ? "" : WindowsErrorText(ERROR_DIRECTORY);
}
#else
bool PathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool IsTakenByNonFolder(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string CreateFoldersProblem(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return error ? std::strerror(error.value()) : "";
}

namespace {

// A link whose target is missing, or that leads round in a circle.
bool LeadsNowhere(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::too_many_symbolic_link_levels;
}

TFolderItem Examine(const std::filesystem::directory_entry& entry) {
  namespace fs = std::filesystem;
  TFolderItem item{entry.path().filename().string()};
  std::error_code error;
  const fs::file_status own = entry.symlink_status(error);
  if (error) {
    item.Problem = error.message();
    return item;
  }
  item.Folder = fs::is_directory(own);
  if (!fs::is_symlink(own)) {
    item.File = fs::is_regular_file(own);
    return item;
  }
  // A link to what cannot be examined counts as a file: opening it then says why.
  const fs::file_status target = entry.status(error);
  item.File = error ? !LeadsNowhere(error) : fs::is_regular_file(target);
  return item;
}

}  // namespace

std::string ListFolder(const std::string& folder, std::vector<TFolderItem>& items) {
  std::error_code error;
  std::filesystem::directory_iterator item(folder, error), end;
  for (; !error && item != end; item.increment(error)) items.push_back(Examine(*item));
  return error ? error.message() : "";
}
#endif

bool CreateFolders(const std::string& path) { return CreateFoldersProblem(path).empty(); }

}  // namespace quorbel
