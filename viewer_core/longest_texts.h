#pragma once
// The longest texts the detail panel and the mipmap chooser can show, so that a window
// can give its labels room for any texture before it shows one.
#include <string>
#include <vector>

#include "dictionary/records.h"

namespace quorbel {

// An entry whose detail texts and chooser lines are the longest there can be: every number
// as large as the texture header's field that holds it.
TTXDImage LongestEntry(std::uint8_t compression);

// The texts the dimensions and format labels make room for, at those numbers, in either
// decoding, refused ones included: the design's texts and the label of every raster
// format of a Direct3D 8 record. The longer labels of the other layouts, with their
// platform named, end in an ellipsis where the room ends and show whole as the label's tip.
std::vector<std::string> DetailValueTexts();

}  // namespace quorbel
