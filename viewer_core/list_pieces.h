#pragma once
// Where a line of the texture list changes colour. The line is cut at its first blank, its
// first "[" and its first "|", each searched in the whole line, and the pieces are taken
// with the forgiving substring rule of the old run-time library, so that odd lines (a "|"
// before the first "[", say) still give the same pieces, overlaps included.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel {

struct TLinePiece {
  std::size_t Start = 0;   // counted from 0
  std::size_t Length = 0;  // 0: the piece draws nothing
  bool operator==(const TLinePiece&) const = default;
};

// The substring rule: start counted from 1; a start below 1 counts as 1; a start beyond
// the end or a negative count gives an empty piece; a count past the end stops there.
TLinePiece SubstringOf(std::size_t length, std::int64_t start, std::int64_t count);

// Pieces 1 to 4: number (blue), name part (green), mipmap count (red), size (grey).
std::array<TLinePiece, 4> CutListLine(std::string_view line);

}  // namespace quorbel
