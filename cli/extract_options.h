#pragma once
// What quorbel-cli extract shares between its run over one dictionary and its run over
// many: the options, the dialogs that answer every question No, and the messages about
// single textures.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "export/batch_export.h"
#include "export/parallel_runner.h"
#include "platform/dialogs.h"

namespace quorbel::cli {

struct TExtractOptions {
  std::vector<std::string> Inputs;
  std::string Dir;
  std::string Format = "bmp";  // one of ExportFormatNames
  bool NoAlphas = false;
  bool NoOverwrite = false;
  bool SubDir = false;
  bool AllFormats = false;  // every raster format, decoded as the game does
  unsigned Jobs = CoreCount();
};

// The names --format takes, in the order of the batch dialog's list: the position is the
// format's number (TExportSettings::Format).
inline const std::vector<std::string> ExportFormatNames = {"bmp", "jpg", "tga", "png", "dds"};
std::uint8_t ExportFormatNumber(const std::string& name);

// The batch run asks about existing files only with --no-overwrite; every such question
// is answered No. Each worker of a run over many dictionaries has its own.
class TCommandLineDialogs final : public TDialogs {
public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest&) override { return std::nullopt; }
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest&) override { return std::nullopt; }
  std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
};

// The run's reports about single textures (passed over, written under another name, with
// --all-formats refused by the reader), each handed to say as a text without the program's
// prefix; a refusal also calls refused, since it makes the exit status 1.
TExportEvents TextureEvents(const TCatalogue& textures, std::function<void(const std::string&)> say,
                            std::function<void()> refused = {});

}  // namespace quorbel::cli
