#pragma once
// The main window's fixed measures and its least size, one rule for both windows. Lengths
// are pixels at 96 dpi; a window scales them to its own pixels.
#include <functional>

namespace quorbel {

namespace window_size {
inline constexpr int BorderWidth = 2;       // around the list, the splitter and the picture
inline constexpr int SplitterWidth = 3;
inline constexpr int Panel3Height = 44;     // the alpha box and the mipmap chooser
inline constexpr int Panel2Height = 52;     // the name, dimensions and format
inline constexpr int ListLineHeight = 13;
inline constexpr int LeastListLines = 4;    // the list never shrinks below these
inline constexpr int LeastPictureWidth = 16;
}  // namespace window_size

struct TAreaSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TAreaSize&) const = default;
};

// The least room between the menu bar and the status bar, in the window's pixels: the left
// column at its least width (leastColumn, the room the detail panel needs in the window's
// font, in the window's pixels) beside a strip of picture, and a list of a few lines above
// the two panels. scale turns a length at 96 dpi into the window's pixels. Smaller, the list
// would run under the alpha box.
TAreaSize LeastPanelArea(int leastColumn, const std::function<int(int)>& scale);

}  // namespace quorbel
