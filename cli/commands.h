#pragma once
// The commands of quorbel-cli. Each Add...Command registers one subcommand on the app;
// main.cpp calls them in the order they appear in the help.
#include <CLI/CLI.hpp>

namespace quorbel::cli {

// Exit statuses shared by every command.
enum TExitStatus : int {
  ExitSuccess = 0,
  ExitError = 1,    // a file that cannot be read or written, or a request the file cannot meet
  ExitUsage = 2,    // the command line itself is wrong
  ExitDamaged = 3,  // the dictionary ends before its last record, or an archive's directory is damaged
};

// quorbel-cli list [--json] FILE|ARCHIVE.img (list_command.cpp)
void AddListCommand(CLI::App& app);

// quorbel-cli level FILE INDEX LEVEL OUT.tga (level_command.cpp)
void AddLevelCommand(CLI::App& app);

// quorbel-cli extract [--format bmp|jpg|tga] [--no-alphas] [--no-overwrite] [--subdir]
// [--jobs N] INPUT... DIR (extract_command.cpp, extract_many.cpp)
void AddExtractCommand(CLI::App& app);

// quorbel-cli img ARCHIVE.img (-o OUT.img | --in-place) [--add FILE]... [--replace ENTRY=FILE]...
// [--remove ENTRY]... (img_command.cpp)
void AddImgCommand(CLI::App& app);

// quorbel-cli edit FILE.txd (-o OUT.txd | --in-place) [--add IMAGE]... [--replace NAME=IMAGE]...
// [--rename OLD=NEW]... [--remove NAME]... and quorbel-cli build OUT.txd IMAGE...
// (edit_command.cpp)
void AddEditCommand(CLI::App& app);
void AddBuildCommand(CLI::App& app);

// quorbel-cli import DIR FILE.txd (-o OUT.txd | --in-place) [--add-new] [--quality fast|best]
// (import_command.cpp)
void AddImportCommand(CLI::App& app);

// Ends the running command with a status other than success. The status travels to main
// as a CLI::RuntimeError, the library's own way to leave a callback with an exit code.
[[noreturn]] void FinishWith(TExitStatus status);

}  // namespace quorbel::cli
