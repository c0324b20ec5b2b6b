#pragma once
// The temporary files that writers keep beside their targets until they are complete.
// When SIGINT, SIGTERM or SIGHUP ends the process, every one still registered is removed
// before the signal takes its default course, so an interrupted run leaves no
// .quorbel-XXXXXX files behind. Writers on several threads may register at once.
#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

namespace quorbel {

// Installs the handlers that remove the temporaries (only for signals whose action is
// still the default, so that a program's own handling stays as it is), and ignores
// SIGPIPE and SIGXFSZ where their action is still the default: a write to a closed pipe
// or beyond the file size limit (ulimit -f) then fails with EPIPE or EFBIG and is
// reported like any other failed write, instead of ending the process silently with
// its temporaries in place. The first TTemporaryCreation calls it; a program calls it
// at its start, so that its own output is covered from the first write on.
void InstallSignalHandling();

// Held while a temporary is created and registered. The signals above are blocked on
// this thread meanwhile, and a handler that runs on another thread waits until the
// creation is done, so that it never misses a temporary that exists but is not yet
// registered. Once a handler has begun, a new creation waits for the end of the process
// instead of making a file that would outlive it.
class TTemporaryCreation {
public:
  TTemporaryCreation();
  ~TTemporaryCreation();
  TTemporaryCreation(const TTemporaryCreation&) = delete;
  TTemporaryCreation& operator=(const TTemporaryCreation&) = delete;

private:
#ifndef _WIN32
  sigset_t FPrevious;  // this thread's mask before
#endif
};

// Registers path; called inside a TTemporaryCreation, right after the file is created.
// Returns a ticket for UnregisterTemporary, or -1 when the path could not be kept (too
// long, or more live temporaries than the registry holds); such a file is then only
// removed by its writer.
int RegisterTemporary(const std::string& path);

// The file of the ticket has been renamed into place or removed. -1 is ignored.
void UnregisterTemporary(int ticket);

// How many temporaries the registry holds at once.
inline constexpr int MaxRegisteredTemporaries = 64;

}  // namespace quorbel
