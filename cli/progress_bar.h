#pragma once
// The progress of a many-dictionary extract, drawn on standard error when that is a
// terminal: one line, redrawn in place, cleared before any other text and at the end.
#include <chrono>
#include <cstdint>
#include <string>

namespace quorbel::cli {

struct TProgress {
  std::size_t Done = 0;   // dictionaries done
  std::size_t Total = 0;  // dictionaries in the run
  std::uint64_t Textures = 0;  // textures exported so far
  double Seconds = 0;          // since the run began
};

// "[#########           ]  312/800 dictionaries  1093 textures  104.2/s  0:05 left",
// no wider than width columns (the bar gives way first). The time left is the
// dictionaries still to do at the rate so far; "--:--" before the first is done.
std::string ProgressLine(const TProgress& progress, std::size_t width);

class TProgressBar {
public:
  // Draws nothing unless enabled (standard error is a terminal).
  explicit TProgressBar(bool enabled);
  ~TProgressBar();
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;

  // Redraws the line, at most ten times a second unless force.
  void Show(const TProgress& progress, bool force = false);
  // Blanks the line, so that a message can take its place; the next Show draws it again.
  void Clear();

private:
  bool FEnabled;
  std::size_t FDrawn = 0;  // columns of the line on the screen
  std::chrono::steady_clock::time_point FLastDraw{};
};

// The columns of the terminal on standard error; 80 when it cannot be told.
std::size_t TerminalColumns();

}  // namespace quorbel::cli
