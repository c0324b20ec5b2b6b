// quorbel-cli: the texture list and the block decoder of Quorbel from the command line.
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>

#include "dictionary/native_path.h"
#endif

#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "dictionary/temporary_files.h"

namespace quorbel::cli {

[[noreturn]] void FinishWith(TExitStatus status) { throw CLI::RuntimeError(status); }

namespace {

// The usage line of the command that was being parsed, or of the program.
std::string UsageLine(const CLI::App& app) {
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  const auto formatter =
      std::dynamic_pointer_cast<CLI::Formatter>((chosen.empty() ? &app : chosen.front())->get_formatter());
  if (!formatter) return "Usage: quorbel-cli SUBCOMMAND\n";
  if (chosen.empty()) return formatter->make_usage(&app, "quorbel-cli");
  return formatter->make_usage(chosen.front(), "quorbel-cli " + chosen.front()->get_name());
}

// Every command's output is checked once, at its end: a full disk or a closed pipe must
// not pass for success.
int CheckedOutput(int status) {
  const std::string failure = StandardOutputFailure();
  if (failure.empty()) return status;
  ReportError(failure);
  return ExitError;
}

// What the commands print goes out byte for byte, as on Linux: a text-mode stream would
// turn every line feed into CR LF, and the CR LF of the failure text into CR CR LF.
void UseBinaryStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

int ReportUsageError(const CLI::App& app, const CLI::ParseError& error) {
  ReportError(error.what());
  std::cerr << UsageLine(app) << "Run with --help for more information.\n";
  return ExitUsage;
}

int Run(int argc, const char* const* argv) {
  // From the first write on: a closed pipe or the file size limit makes a write fail and
  // be reported, instead of ending the run silently with its unfinished files in place.
  InstallSignalHandling();
  // Fractional seconds in the summary use the user's decimal separator, as the window's do.
  std::setlocale(LC_NUMERIC, "");
  UseBinaryStandardStreams();
  const TStandardOutput output;
  CLI::App app{"Quorbel lists GTA Vice City texture dictionaries (.txd) and decodes their textures.",
               "quorbel-cli"};
  // Options begin with "-" alone: on Windows CLI11 would also read "/x" as an option, and
  // "/games/gta3.txd" is a path. The subcommands take this setting from the app.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "quorbel-cli " QUORBEL_VERSION);
  app.require_subcommand(1);
  AddListCommand(app);
  AddLevelCommand(app);
  AddExtractCommand(app);
  AddImgCommand(app);
  AddEditCommand(app);
  AddBuildCommand(app);
  AddImportCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::RuntimeError& finished) {
    return CheckedOutput(finished.get_exit_code());  // a command's own status, already reported
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
      return CheckedOutput(app.exit(error));  // --help, --version
    return ReportUsageError(app, error);
  } catch (const std::exception& error) {
    // Commands report their own errors; this is what they did not foresee (memory).
    ReportError(error.what());
    return CheckedOutput(ExitError);
  }
  return CheckedOutput(ExitSuccess);
}

}  // namespace

}  // namespace quorbel::cli

#ifdef _WIN32
// The arguments as Windows holds them, in UTF-16, so that a path outside the code page
// arrives whole; inside, every path is UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int k = 0; k < argc; ++k) arguments.push_back(quorbel::WideToUtf8(argv[k]));
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return quorbel::cli::Run(argc, pointers.data());
}
#else
int main(int argc, char** argv) { return quorbel::cli::Run(argc, argv); }
#endif
