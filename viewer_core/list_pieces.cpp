/*
 * Turns the 1-based positions of three separators into start and count pairs, which SubstringOf
 * clamps to 0-based ranges inside the line.
 */
#include "list_pieces.h"

namespace quorbel {

namespace {

// Position of the first c counted from 1, or 0 when there is none.
std::int64_t PositionOf(std::string_view line, char c) {
  const auto found = line.find(c);
  return found == std::string_view::npos ? 0 : static_cast<std::int64_t>(found) + 1;
}

}  // namespace

TLinePiece SubstringOf(std::size_t length, std::int64_t start, std::int64_t count) {
  const auto size = static_cast<std::int64_t>(length);
  if (start < 1) start = 1;
  if (start > size || count <= 0) return {};
  if (count > size - start + 1) count = size - start + 1;
  return {static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)};
}

std::array<TLinePiece, 4> CutListLine(std::string_view line) {
  const std::size_t length = line.size();
  const std::int64_t p1 = PositionOf(line, ' ');
  const std::int64_t p2 = PositionOf(line, '[');
  const std::int64_t p3 = PositionOf(line, '|');
  // "1. a [2] | 8" has its separators at 3, 6 and 10, giving ranges {0,3}, {3,2}, {5,4} and {9,3}.
  // Without a "|", p3 is 0: piece 3 is empty and piece 4 covers the whole line.
  return {SubstringOf(length, 1, p1), SubstringOf(length, p1 + 1, p2 - p1 - 1), SubstringOf(length, p2, p3 - p2),
          SubstringOf(length, p3, static_cast<std::int64_t>(length) - p3 + 1)};
}

}  // namespace quorbel
