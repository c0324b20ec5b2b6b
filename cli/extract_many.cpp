#include "extract_many.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>

#include "cli/dictionary_inputs.h"
#include "cli/load_report.h"
#include "cli/progress_bar.h"
#include "cli/terminal_text.h"
#include "dictionary/byte_sink.h"
#include "dictionary/errors.h"
#include "dictionary/folders.h"
#include "dictionary/latin1.h"
#include "export/destination.h"
#include "export/export_summary.h"
#include "export/file_names.h"
#include "platform/tick_count.h"

namespace quorbel::cli {

namespace {

// What one dictionary's run leaves for the calling thread to report. Filled by the worker
// that ran it and read only after it has ended.
struct TDictionaryOutcome {
  std::size_t Listed = 0;
  std::uint32_t Exported = 0;
  std::optional<std::string> Unreadable;   // why the input could not be read at its turn
  std::optional<std::string> FailureText;  // the records ended early (Latin-1)
  std::vector<std::string> Errors;         // a load or a write that failed
  std::vector<std::string> Messages;       // about single textures
  std::vector<std::string> Written;        // to be put on the disk at the end of the run
  bool Refused = false;                    // with --all-formats, a texture the reader refused
};

std::string CreatedFolder(const std::string& dir) {
  if (!DirectoryExists(dir))
    if (const std::string problem = CreateFoldersProblem(dir); !problem.empty())
      throw EFileCreateError("Cannot create directory \"" + dir + "\". " + problem);
  if (!DirectoryExists(dir)) throw EFileCreateError("\"" + dir + "\" is not a directory.");
  return dir;
}

// Inputs read into memory are worked on one at a time, so that the bound on what is read
// from a pipe bounds the run, whatever the number of pipes.
std::mutex InMemoryTurn;

// The whole work of one dictionary, on a worker thread: everything it touches is its own
// or read only (the input, the settings).
TDictionaryOutcome ExtractDictionary(const TGatheredInputs& gathered, const TDictionaryInput& input,
                                     const TExportSettings& common) {
  TDictionaryOutcome outcome;
  std::unique_lock<std::mutex> turn(InMemoryTurn, std::defer_lock);
  if (input.ReadAtItsTurn()) turn.lock();
  std::shared_ptr<const TDictionarySource> source;
  try {
    source = InputBytes(gathered, input);
  } catch (const EQuorbelError& error) {
    outcome.Unreadable = error.what();
    return outcome;
  }
  TCatalogue textures;
  TExportFlags flags;
  TLoadReport report;
  try {
    LoadDictionary(*source, textures, flags, report, ListWalk(common.AllFormats));
  } catch (const EQuorbelError& error) {
    outcome.Errors.push_back(report.DescribeError(error.what()));
  }
  outcome.Listed = report.Listed();
  outcome.FailureText = report.FailureText();
  if (outcome.Listed == 0) return outcome;
  // As with one dictionary: the listed textures are exported after a damage or an error.
  flags.assign(flags.size(), true);
  try {
    TExportSettings settings = common;
    settings.Dir = CreatedFolder(common.Dir + input.Folder + PathSeparator);
    TCommandLineDialogs dialogs;
    TPixelGrid pixels;
    TTextureHeader header;
    TExportEvents events = TextureEvents(
        textures, [&](const std::string& text) { outcome.Messages.push_back(text); }, [&] { outcome.Refused = true; });
    events.Written = [&](const std::vector<std::string>& paths) { outcome.Written = paths; };
    outcome.Exported = ExportTextures(settings, flags, textures, *source, pixels, header, dialogs, events);
  } catch (const EQuorbelError& error) {
    outcome.Errors.push_back(error.what());
  }
  return outcome;
}

TExitStatus Worse(TExitStatus a, TExitStatus b) {
  auto rank = [](TExitStatus status) { return status == ExitError ? 2 : status == ExitDamaged ? 1 : 0; };
  return rank(b) > rank(a) ? b : a;
}

void Say(const std::string& text) { ReportError(text); }

class TManyRun {
public:
  TManyRun(const TExtractOptions& options, TGatheredInputs gathered, std::uint32_t startTick)
      : FOptions(options), FStartTick(startTick), FInputs(std::move(gathered)), FOutcomes(FInputs.Dictionaries.size()),
        FBar(ErrorsAreTerminal()) {
    FSettings.ExportAlphas = !options.NoAlphas;
    FSettings.Overwrite = !options.NoOverwrite;
    FSettings.Format = ExportFormatNumber(options.Format);
    FSettings.AllFormats = options.AllFormats;
    FSettings.Dir = ExportDirectory(options.Dir, false, {});
    FProgress.Total = FOutcomes.size();
  }

  TExitStatus Run() {
    if (FInputs.Problems != 0) FStatus = ExitError;
    TParallelRun run;
    run.Work = [this](std::size_t i) {
      FOutcomes[i] = std::make_unique<TDictionaryOutcome>(ExtractDictionary(FInputs, FInputs.Dictionaries[i], FSettings));
    };
    run.Ended = [this](std::size_t i) { Ended(i); };
    run.Waiting = [this] { ShowProgress(); };
    run.Deliver = [this](std::size_t i) { Deliver(i); };
    RunInParallel(FOutcomes.size(), FOptions.Jobs, run);
    FBar.Clear();
    try {
      SyncWrittenFiles(FWritten);
    } catch (const EQuorbelError& error) {
      Say(error.what());
      FStatus = ExitError;
    }
    const std::uint32_t elapsed = ElapsedTicks(FStartTick, GetTickCount());
    std::cout << ForOutput(Summary(elapsed)) << '\n' << std::flush;
    return FStatus;
  }

private:
  void Ended(std::size_t i) {
    ++FProgress.Done;
    if (FOutcomes[i]) FProgress.Textures += FOutcomes[i]->Exported;  // none when its work threw
    ShowProgress();
  }

  void ShowProgress() {
    FProgress.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    FBar.Show(FProgress);
  }

  // In the order of the inputs, whatever order the work ended in.
  void Deliver(std::size_t i) {
    const TDictionaryOutcome outcome = std::move(*FOutcomes[i]);
    FOutcomes[i].reset();
    const std::string path = ShownPath(FInputs, FInputs.Dictionaries[i]);
    const bool speaks =
        !outcome.Messages.empty() || outcome.FailureText || !outcome.Errors.empty() || outcome.Unreadable;
    if (speaks) FBar.Clear();
    if (outcome.Unreadable) {
      Say(*outcome.Unreadable);
      FStatus = ExitError;
      FBar.Show(FProgress, true);
      return;
    }
    for (const std::string& message : outcome.Messages) Say(path + ": " + message);
    if (outcome.FailureText) {
      std::cerr << "quorbel-cli: " << ForErrors(path) << ": the dictionary ends before its last record:\n"
                << LinesForErrors(Latin1ToUtf8(*outcome.FailureText)) << '\n';
      FStatus = Worse(FStatus, ExitDamaged);
    }
    for (const std::string& error : outcome.Errors) Say(path + ": " + error);
    if (outcome.Errors.empty())
      ++FDictionariesDone;
    else
      FStatus = ExitError;
    if (outcome.Refused) FStatus = ExitError;
    FListed += outcome.Listed;
    FExported += outcome.Exported;
    FWritten.insert(FWritten.end(), outcome.Written.begin(), outcome.Written.end());
    if (speaks) FBar.Show(FProgress, true);
  }

  // Dictionaries that could not be read at all count among those that were to be done.
  std::string Summary(std::uint32_t elapsed) const {
    return std::to_string(FDictionariesDone) + " of " + std::to_string(FOutcomes.size() + FInputs.Problems) +
           " dictionaries, " + ExportSummary(FExported, FListed, elapsed, FSettings.Dir);
  }

  const TExtractOptions& FOptions;
  const std::uint32_t FStartTick;
  TGatheredInputs FInputs;
  std::vector<std::unique_ptr<TDictionaryOutcome>> FOutcomes;  // each from its end to its delivery
  TExportSettings FSettings;
  TProgressBar FBar;
  TProgress FProgress;
  std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
  TExitStatus FStatus = ExitSuccess;
  std::size_t FDictionariesDone = 0;
  std::uint64_t FListed = 0;
  std::uint64_t FExported = 0;
  std::vector<std::string> FWritten;
};

}  // namespace

// The time counts from before the search of folders and archives.
TExitStatus ExtractMany(const TExtractOptions& options) {
  const std::uint32_t startTick = GetTickCount();
  TManyRun run(options, GatherDictionaries(options.Inputs, Say), startTick);
  return run.Run();
}

}  // namespace quorbel::cli
