/*
 * Clamps a measured width; the lower bound comes last, so it beats the cap.
 */
#include "list_column.h"

#include <algorithm>

namespace quorbel {

int ListColumnWidth(int least, int longestLine, int windowWidth) {
  return std::max(least, std::min(longestLine, windowWidth / 3));
}

}  // namespace quorbel
