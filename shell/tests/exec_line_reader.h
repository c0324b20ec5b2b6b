#pragma once
// Reads an Exec value back the way a launcher does, written from the Desktop Entry
// Specification independently of the code that writes it: string escapes first, then
// quoting, then field codes. Fails the calling test on anything malformed.
#include <string>
#include <vector>

namespace quorbel::fixtures {

std::vector<std::string> ReadExecValue(const std::string& value, const std::string& openedFile);

// The value of key in a desktop entry text ("" when absent).
std::string EntryValue(const std::string& entry, const std::string& key);

}  // namespace quorbel::fixtures
