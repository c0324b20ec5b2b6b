/*
 * Turns the counts of a run into one line of text and redraws it in place on standard error. Show
 * fits the line to one column less than the terminal, writes it after a carriage return and keeps
 * its length in FDrawn. The next Show and Clear use that length to wipe what is left on the
 * screen; Clear, which the destructor calls too, leaves the cursor at the start of the blanked
 * line.
 */
#include "progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace quorbel::cli {

namespace {

constexpr std::size_t LeastBar = 10;
constexpr std::size_t MostBar = 30;

std::string Clock(double seconds) {
  // Rounded before it is split, so that 59.6 seconds give 1:00 and not 0:60.
  const auto whole = static_cast<long long>(std::llround(seconds));
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string Counts(const TProgress& progress) {
  const double rate = progress.Seconds > 0 ? progress.Done / progress.Seconds : 0;
  char text[160];
  // The counts keep their width as they grow, so that the bar does not jump about.
  const int totalDigits = static_cast<int>(std::to_string(progress.Total).size());
  std::snprintf(text, sizeof text, "  %*zu/%zu dictionaries  %llu textures  %6.1f/s  %5s left", totalDigits,
                progress.Done, progress.Total, static_cast<unsigned long long>(progress.Textures), rate,
                progress.Done == 0 || rate <= 0 ? "--:--" : Clock((progress.Total - progress.Done) / rate).c_str());
  return text;
}

std::string Bar(const TProgress& progress, std::size_t width) {
  // Multiplied before it is divided, in whole numbers: 312 of 800 in 30 columns fill 11. A run of
  // no dictionaries counts as full.
  const std::size_t filled = progress.Total == 0 ? width : width * progress.Done / progress.Total;
  return "[" + std::string(filled, '#') + std::string(width - filled, ' ') + "]";
}

}  // namespace

std::string ProgressLine(const TProgress& progress, std::size_t width) {
  std::string counts = Counts(progress);
  if (counts.size() + 2 + LeastBar <= width)
    return Bar(progress, std::min(MostBar, width - counts.size() - 2)) + counts;
  counts.erase(0, 2);  // no room for the bar
  return counts.substr(0, width);
}

TProgressBar::TProgressBar(bool enabled) : FEnabled(enabled) {}

TProgressBar::~TProgressBar() { Clear(); }

void TProgressBar::Show(const TProgress& progress, bool force) {
  if (!FEnabled) return;
  const auto now = std::chrono::steady_clock::now();
  // FDrawn is 0 before the first line and after Clear, so the line then comes at once, whatever
  // the time since the last.
  if (!force && FDrawn > 0 && now - FLastDraw < std::chrono::milliseconds(100)) return;
  FLastDraw = now;
  // One column short of the edge: a terminal that wraps at the last column would start a
  // new line, and the carriage return would then redraw only the second one.
  const std::string line = ProgressLine(progress, TerminalColumns() - 1);
  // A line shorter than the last is padded over its tail: 70 columns after 74 take 4 blanks.
  const std::size_t blank = FDrawn > line.size() ? FDrawn - line.size() : 0;
  std::fprintf(stderr, "\r%s%s", line.c_str(), std::string(blank, ' ').c_str());
  std::fflush(stderr);
  FDrawn = line.size();
}

void TProgressBar::Clear() {
  if (!FEnabled || FDrawn == 0) return;
  std::fprintf(stderr, "\r%s\r", std::string(FDrawn, ' ').c_str());
  std::fflush(stderr);
  FDrawn = 0;
}

std::size_t TerminalColumns() {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
    return static_cast<std::size_t>(std::max<SHORT>(20, info.srWindow.Right - info.srWindow.Left + 1));
#else
  winsize size{};
  // A reported width below 20, such as 0, is not believed and gives 80, so Show can take one
  // column off.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) return size.ws_col;
#endif
  return 80;
}

}  // namespace quorbel::cli
