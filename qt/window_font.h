#pragma once
// The window's font. The old form font ("MS Sans Serif", 8 points: characters 11 pixels
// high) is not found on Linux; the platform's UI font at that character height stands in.
#include <QFont>

namespace quorbel {

inline constexpr int CharacterHeight = 11;

QFont WindowFont();

}  // namespace quorbel
