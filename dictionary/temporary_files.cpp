#include "temporary_files.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <windows.h>

#include "native_path.h"
#else
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quorbel {

namespace {

// A slot goes Free -> Filling (its path being copied) -> Live -> Free when its writer is
// done, or Live -> Removing when a signal handler takes it; a slot in Removing is never
// used again, since the process is ending.
enum TSlotState : int { Free, Filling, Live, Removing };

constexpr std::size_t PathCapacity = 4096;

// The path as the system's delete takes it, made before the signal comes.
#ifdef _WIN32
using TPathText = std::wstring;
TPathText SystemText(const std::string& path) { return SystemPath(path); }
#else
using TPathText = std::string;
TPathText SystemText(const std::string& path) { return path; }
#endif

struct TSlot {
  std::atomic<int> State{Free};
  TPathText::value_type Path[PathCapacity];
};

// The handler reads the slots while writers on other threads change them: only lock-free
// atomics may be touched there, and the paths live in fixed storage that is never freed.
static_assert(std::atomic<int>::is_always_lock_free);
std::array<TSlot, MaxRegisteredTemporaries> Slots;

// How many temporaries are being created and registered at this moment, and whether a
// handler has begun to remove them. Both are read by handlers, so they are lock-free.
std::atomic<int> Creating{0};
std::atomic<bool> Ending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Called by handlers: async-signal-safe.
#ifdef _WIN32
void PauseBriefly() { Sleep(1); }
#else
void PauseBriefly() { ::poll(nullptr, 0, 1); }
#endif

// Ends the creations of other threads before the registry is read: each is done within
// microseconds, and a thread that begins one now waits instead (see TTemporaryCreation).
// A creation stuck in the file system (a network share that hangs) is waited for two
// seconds at most, so that it cannot keep the process from ending.
void WaitForCreations() {
  Ending.store(true);
  for (int waited = 0; Creating.load() != 0 && waited < 2000; ++waited) PauseBriefly();
}

void RemoveLiveTemporaries() {
  for (TSlot& slot : Slots) {
    int live = Live;
    if (!slot.State.compare_exchange_strong(live, Removing)) continue;
#ifdef _WIN32
    DeleteFileW(slot.Path);
#else
    ::unlink(slot.Path);
#endif
  }
}

#ifdef _WIN32
// The C run-time resets the action to the default before it calls the handler (on a
// thread of its own for SIGINT), so raising again ends the process as the signal would.
extern "C" void RemoveTemporariesAndRaise(int signal) {
  WaitForCreations();
  RemoveLiveTemporaries();
  std::raise(signal);
}

void InstallHandlers() {
  for (const int signal : {SIGINT, SIGTERM, SIGBREAK}) {
    const auto previous = std::signal(signal, RemoveTemporariesAndRaise);
    if (previous != SIG_DFL) std::signal(signal, previous);  // a program's own handling stays
  }
}
#else
constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t HandledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : HandledSignals) sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls: atomics, poll, unlink and raise. SA_RESETHAND has
// restored the default action and the signal stays blocked until the handler returns, so
// the raised signal then ends the process with the status the signal itself would have
// given.
extern "C" void RemoveTemporariesAndRaise(int signal) {
  const int savedError = errno;
  WaitForCreations();
  RemoveLiveTemporaries();
  ::raise(signal);
  errno = savedError;
}

// Left alone: a signal the program handles itself, or one it was started ignoring
// (nohup, a background job).
bool HasDefaultAction(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == SIG_DFL;
}

void InstallHandlers() {
  for (const int signal : HandledSignals) {
    if (!HasDefaultAction(signal)) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndRaise;
    action.sa_mask = HandledSet();
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    if (!HasDefaultAction(signal)) continue;
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}
#endif

std::once_flag Installed;

}  // namespace

void InstallSignalHandling() { std::call_once(Installed, InstallHandlers); }

TTemporaryCreation::TTemporaryCreation() {
  InstallSignalHandling();
#ifndef _WIN32
  const sigset_t handled = HandledSet();
  ::pthread_sigmask(SIG_BLOCK, &handled, &FPrevious);
#endif
  Creating.fetch_add(1);
  if (!Ending.load()) return;
  // A handler is removing the temporaries and will end the process; a file made now would
  // outlive it.
  Creating.fetch_sub(1);
  for (;;) PauseBriefly();
}

// A signal that came meanwhile is taken when the mask is restored, with the temporary
// registered.
TTemporaryCreation::~TTemporaryCreation() {
  Creating.fetch_sub(1);
#ifndef _WIN32
  ::pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr);
#endif
}

int RegisterTemporary(const std::string& utf8Path) {
  const TPathText path = SystemText(utf8Path);
  if (path.size() >= PathCapacity) return -1;
  for (int ticket = 0; ticket < MaxRegisteredTemporaries; ++ticket) {
    TSlot& slot = Slots[static_cast<std::size_t>(ticket)];
    int free = Free;
    if (!slot.State.compare_exchange_strong(free, Filling)) continue;
    std::memcpy(slot.Path, path.c_str(), (path.size() + 1) * sizeof(TPathText::value_type));
    slot.State.store(Live);
    return ticket;
  }
  return -1;
}

void UnregisterTemporary(int ticket) {
  if (ticket < 0 || ticket >= MaxRegisteredTemporaries) return;
  int live = Live;
  // Fails only when a signal handler has taken the slot; it stays taken.
  Slots[static_cast<std::size_t>(ticket)].State.compare_exchange_strong(live, Free);
}

}  // namespace quorbel
