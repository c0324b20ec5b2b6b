#pragma once
// Runs a program to its end and keeps what it printed and its exit status.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorbel::cli {

struct TRunResult {
  int Status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string Out;  // with OnTerminal: standard output and standard error together
  std::string Err;
  // POSIX only: the most memory the program (or a child it waited for) held at once, in
  // KiB, as the system counts it (ru_maxrss); 0 elsewhere.
  std::uint64_t PeakKilobytes = 0;
};

// The program starts with the default actions of SIGPIPE and SIGXFSZ, as from a shell,
// whatever this process does with them.
struct TRunOptions {
  std::optional<std::string> Input;       // sent through a pipe as standard input (else /dev/null)
  std::optional<std::string> OutputPath;  // standard output goes there instead of being kept
  bool OnTerminal = false;                // standard output and error on a pseudo-terminal
  // POSIX only: standard error is a pipe that no one reads any more (Err stays empty),
  // and no file the program writes may grow beyond FileSizeLimit bytes (ulimit -f).
  bool ErrorsUnread = false;
  std::optional<std::uint64_t> FileSizeLimit;
};

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const TRunOptions& options = {});

// OnTerminal needs a pseudo-terminal; Windows offers none that a test could read.
#ifdef _WIN32
inline constexpr bool HasPseudoTerminal = false;
#else
inline constexpr bool HasPseudoTerminal = true;
#endif
// PeakKilobytes says what the program itself takes only where it is measured and no
// sanitizer holds freed memory back in quarantine.
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool MeasuresPeakMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool MeasuresPeakMemory = false;
#else
inline constexpr bool MeasuresPeakMemory = true;
#endif
#else
inline constexpr bool MeasuresPeakMemory = true;
#endif
inline constexpr const char* NoPeakMemory = "the peak memory is measured only on POSIX systems, without sanitizers";

inline constexpr const char* NoPseudoTerminal = "needs a pseudo-terminal to read what a terminal shows, and Windows has none";

}  // namespace quorbel::cli
