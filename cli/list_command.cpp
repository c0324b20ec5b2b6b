// quorbel-cli list [--json] FILE: the texture list as the viewer would show it.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/commands.h"
#include "dictionary/latin1.h"
#include "cli/load_report.h"
#include "dictionary/errors.h"

namespace quorbel::cli {

namespace {

using TJson = nlohmann::ordered_json;

struct TListOptions {
  std::string Path;
  bool Json = false;
};

TJson EntryJson(const TTXDImage& entry) {
  TJson mipmaps = TJson::array();
  for (const TMipmapInfo& level : entry.Mipmaps)
    mipmaps.push_back({{"DataOffset", level.DataOffset},
                       {"DataSize", level.DataSize},
                       {"Width", level.Width},
                       {"Height", level.Height}});
  return {{"Name", Latin1ToUtf8(entry.Name)},
          {"AlphaName", Latin1ToUtf8(entry.AlphaName)},
          {"ListText", Latin1ToUtf8(entry.ListText)},
          {"HasAlpha", entry.HasAlpha},
          {"HeaderOffset", entry.HeaderOffset},
          {"MipCount", entry.MipCount},
          {"Depth", entry.Depth},
          {"Compression", entry.Compression},
          {"Width", entry.Width},
          {"Height", entry.Height},
          {"Mipmaps", std::move(mipmaps)}};
}

// Only the listed entries: behind a failure or an error the catalogue holds no data of
// this file.
TJson ListJson(const TLoadReport& report, const TCatalogue& textures, const std::optional<std::string>& error) {
  TJson listed = TJson::array();
  for (std::size_t i = 0; i < report.Listed() && i < textures.size(); ++i) listed.push_back(EntryJson(textures[i]));
  return {{"count", report.Count()},
          {"complete", report.Complete()},
          {"failure", report.FailureText() ? TJson(Latin1ToUtf8(*report.FailureText())) : TJson(nullptr)},
          {"error", error ? TJson(*error) : TJson(nullptr)},
          {"textures", std::move(listed)}};
}

TExitStatus RunList(const TListOptions& options) {
  TCatalogue textures;
  TExportFlags exportFlags;
  TLoadReport report;
  if (!options.Json) report.OnLine = [](const std::string& line) { std::cout << Latin1ToUtf8(line) << '\n'; };
  std::optional<std::string> error;
  try {
    LoadDictionary(options.Path, textures, exportFlags, report);
  } catch (const EQuorbelError& e) {
    error = report.DescribeError(e.what());
  }
  // Error messages carry paths as the user typed them; bytes that are not UTF-8 are
  // replaced rather than breaking the JSON.
  if (options.Json)
    std::cout << ListJson(report, textures, error).dump(2, ' ', false, TJson::error_handler_t::replace) << '\n';
  std::cout.flush();
  if (error) {
    std::cerr << "quorbel-cli: " << *error << '\n';
    return ExitError;
  }
  return StatusAfterLoad(report);
}

}  // namespace

void AddListCommand(CLI::App& app) {
  auto options = std::make_shared<TListOptions>();
  CLI::App* list = app.add_subcommand("list", "Print the texture list of a dictionary, one line per texture.");
  list->add_flag("--json", options->Json,
                 "Print one JSON object with the header's count, the outcome and every listed entry.");
  list->add_option("FILE", options->Path, "The texture dictionary (.txd) to read.")->required();
  list->footer(
      "Exit status: 0 when the whole dictionary was read, 1 when it cannot be read,\n"
      "3 when it ends before its last record (the lines up to there are still listed).");
  list->callback([options] {
    if (const TExitStatus status = RunList(*options); status != ExitSuccess) FinishWith(status);
  });
}

}  // namespace quorbel::cli
