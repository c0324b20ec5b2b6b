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

std::string JsonText(const TJson& json, bool forTerminal) {
  const std::string text = json.dump(2, ' ', false, TJson::error_handler_t::replace);
  return forTerminal ? EscapeJsonForTerminal(text) : text;
}

}  // namespace

TExitStatus ListArchive(const std::string& path, bool json) {
  TArchiveDirectory directory;
  try {
    directory = ReadArchiveDirectory(path);
  } catch (const EQuorbelError& error) {
    ReportError(error.what());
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
  for (const std::string& problem : problems) ReportError(problem);
  return problems.empty() ? ExitSuccess : ExitDamaged;
}

}  // namespace quorbel::cli
