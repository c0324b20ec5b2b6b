/*
 * Sums the least panel area from separately scaled parts.
 */
#include "window_size.h"

namespace quorbel {

TAreaSize LeastPanelArea(int leastColumn, const std::function<int(int)>& scale) {
  using namespace window_size;
  // leastColumn already is in window pixels, so it stays unscaled.
  const int width = 2 * scale(BorderWidth) + leastColumn + scale(SplitterWidth) + scale(LeastPictureWidth);
  // Scaled before multiplying: at 150 per cent 13 rounds to 20, giving 80, not 78.
  const int height =
      2 * scale(BorderWidth) + LeastListLines * scale(ListLineHeight) + scale(Panel3Height) + scale(Panel2Height);
  return {width, height};
}

}  // namespace quorbel
