#include "archive_list.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "archive/img_directory.h"
#include "cli/terminal_text.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"

namespace quorbel::cli {

namespace {

using TJson = nlohmann::ordered_json;

TJson TextOrNull(const std::string& text) { return text.empty() ? TJson(nullptr) : TJson(text); }

TJson ArchiveJson(const TArchiveDirectory& directory) {
  TJson entries = TJson::array();
  for (const TArchiveEntry& entry : directory.Entries)
    entries.push_back({{"Name", Latin1ToUtf8(entry.Name)},
                       {"Offset", entry.Offset},
                       {"Size", entry.Size},
                       {"Damage", TextOrNull(DamageText(directory, entry))}});
  return {{"archive", directory.Path},
          {"version", directory.Version == TArchiveVersion::One ? 1 : 2},
          {"size", directory.ArchiveSize},
          {"problem", TextOrNull(directory.Problem)},
          {"entries", std::move(entries)}};
}

// On a terminal every character beyond ASCII, and DEL, is written as a \u escape, so no
// name can reach the terminal as a control sequence.
std::string JsonText(const TJson& json, bool forTerminal) {
  std::string text = json.dump(2, ' ', forTerminal, TJson::error_handler_t::replace);
  if (!forTerminal) return text;
  std::string escaped;
  for (const char c : text) escaped += c == '\x7f' ? std::string("\\u007f") : std::string(1, c);
  return escaped;
}

}  // namespace

TExitStatus ListArchive(const std::string& path, bool json) {
  TArchiveDirectory directory;
  try {
    directory = ReadArchiveDirectory(path);
  } catch (const EQuorbelError& error) {
    std::cerr << "quorbel-cli: " << ForErrors(error.what()) << '\n';
    return ExitError;
  }
  if (json) {
    std::cout << JsonText(ArchiveJson(directory), OutputIsTerminal()) << '\n';
  } else {
    for (const TArchiveEntry& entry : directory.Entries)
      std::cout << ForOutput(Latin1ToUtf8(entry.Name)) << '\t' << entry.Size << '\n';
  }
  std::cout.flush();
  const std::vector<std::string> problems = DirectoryProblems(directory);
  for (const std::string& problem : problems) std::cerr << "quorbel-cli: " << ForErrors(problem) << '\n';
  return problems.empty() ? ExitSuccess : ExitDamaged;
}

}  // namespace quorbel::cli
