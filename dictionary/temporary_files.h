#pragma once
// The temporary files that writers keep beside their targets until they are complete.
// When SIGINT, SIGTERM or SIGHUP ends the process, every one still registered is removed
// before the signal takes its default course, so an interrupted run leaves no
// .quorbel-XXXXXX files behind. Writers on several threads may register at once.
#include <string>

namespace quorbel {

// Registers path, and on first use installs the signal handlers (only for signals whose
// action is still the default, so that a program's own handling stays as it is). Returns
// a ticket for UnregisterTemporary, or -1 when the path could not be kept (too long, or
// more live temporaries than the registry holds); such a file is then only removed by
// its writer.
int RegisterTemporary(const std::string& path);

// The file of the ticket has been renamed into place or removed. -1 is ignored.
void UnregisterTemporary(int ticket);

// How many temporaries the registry holds at once.
inline constexpr int MaxRegisteredTemporaries = 64;

}  // namespace quorbel
