#include "archive_list.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "archive/img_directory.h"
#include "cli/terminal_text.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"

namespace quorbel::cli {

namespace {

// The document is written entry by entry in the layout of nlohmann's dump with an indent
// of 2: a directory of a million damaged entries would take a gigabyte as one document.
class TArchiveJson {
public:
  TArchiveJson(std::ostream& out, bool forTerminal) : FOut(out), FForTerminal(forTerminal) {}

  void Write(const TArchiveDirectory& directory) {
    FOut << "{\n  \"archive\": " << Text(directory.Path)
         << ",\n  \"version\": " << (directory.Version == TArchiveVersion::One ? 1 : 2)
         << ",\n  \"size\": " << directory.ArchiveSize << ",\n  \"problem\": " << TextOrNull(directory.Problem)
         << ",\n  \"entries\": ";
    if (directory.Entries.empty()) {
      FOut << "[]\n}";
      return;
    }
    FOut << "[\n";
    for (std::size_t k = 0; k < directory.Entries.size() && FOut; ++k) {
      const TArchiveEntry& entry = directory.Entries[k];
      if (k != 0) FOut << ",\n";
      FOut << "    {\n      \"Name\": " << Text(Latin1ToUtf8(entry.Name)) << ",\n      \"Offset\": " << entry.Offset
           << ",\n      \"Size\": " << entry.Size << ",\n      \"Damage\": " << TextOrNull(DamageText(directory, entry))
           << "\n    }";
    }
    FOut << "\n  ]\n}";
  }

private:
  std::string Text(const std::string& utf8) const {
    const std::string quoted =
        nlohmann::ordered_json(utf8).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return FForTerminal ? EscapeJsonForTerminal(quoted) : quoted;
  }
  std::string TextOrNull(const std::string& utf8) const { return utf8.empty() ? "null" : Text(utf8); }

  std::ostream& FOut;
  bool FForTerminal;
};

// Every message about the directory, one at a time.
void ReportProblems(const TArchiveDirectory& directory, bool& any) {
  if (!directory.Problem.empty()) {
    ReportError(directory.Problem);
    any = true;
  }
  for (const TArchiveEntry& entry : directory.Entries) {
    if (entry.Usable()) continue;
    ReportError(DamageText(directory, entry));
    any = true;
  }
}

// A tab or a line break in a name would make a column or a line of its own for whatever
// reads the list, so the name column shows them as \t and \n wherever the list goes; a
// terminal sees every control escaped.
std::string NameColumn(const std::string& latin1Name) {
  const std::string name = Latin1ToUtf8(latin1Name);
  if (OutputIsTerminal()) return EscapeControls(name);
  std::string column;
  for (const char c : name) {
    if (c == '\t')
      column += "\\t";
    else if (c == '\n')
      column += "\\n";
    else
      column += c;
  }
  return column;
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
    TArchiveJson(std::cout, OutputIsTerminal()).Write(directory);
    std::cout << '\n';
  } else {
    for (const TArchiveEntry& entry : directory.Entries)
      std::cout << NameColumn(entry.Name) << '\t' << entry.Size << '\n';
  }
  std::cout.flush();
  bool damaged = false;
  ReportProblems(directory, damaged);
  return damaged ? ExitDamaged : ExitSuccess;
}

}  // namespace quorbel::cli
