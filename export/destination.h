#pragma once
// The destination folder rules of the batch extract, shared by the dialog and the
// command-line tool.
#include <string>

namespace quorbel {

// The folder part of a dictionary path: everything before the last path separator; that
// separator is kept only when it stands for the root (or follows another separator or a
// drive's colon). On Windows "/" is a separator too and a drive's colon ends the folder
// part and stays: "C:a.txd" gives "C:". A bare file name gives "".
std::string DirectoryPart(const std::string& path);

// The dictionary's file name up to its first dot; "" when the name has no dot or begins
// with one.
std::string SubDirName(const std::string& path);

// Removes leading and trailing characters with codes 32 and below.
std::string TrimControls(const std::string& text);

// The folder the files go to: typed (already trimmed, not empty) with a trailing
// separator unless it ends in one already, then subDirName and a separator when withSubDir.
std::string ExportDirectory(const std::string& typed, bool withSubDir, const std::string& subDirName);

// The check box caption: Create sub directory "/cars/" (with the platform's separator).
std::string SubDirCaption(const std::string& subDirName);

bool DirectoryExists(const std::string& path);
// Creates path with every missing parent; false when that fails. Callers test the
// folder again afterwards rather than trusting the report.
bool ForceDirectories(const std::string& path);

}  // namespace quorbel
