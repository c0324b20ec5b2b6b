#pragma once
// quorbel-cli extract over many dictionaries: each into a folder of its own below DIR,
// several at once, one that fails never stopping the others.
#include "cli/commands.h"
#include "cli/extract_options.h"

namespace quorbel::cli {

// Reports each failure on standard error with its path, in the order of the inputs, and
// the summary on standard output. The status is the worst that happened: ExitError when
// an input, a dictionary or a file could not be read or written, else ExitDamaged when a
// dictionary ended before its last record, else ExitSuccess.
TExitStatus ExtractMany(const TExtractOptions& options);

}  // namespace quorbel::cli
