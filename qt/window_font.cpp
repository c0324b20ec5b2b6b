/*
 * Copies the application font at a pixel height, independent of screen DPI.
 */
#include "window_font.h"

#include <QApplication>

namespace quorbel {

QFont WindowFont() {
  QFont font = QApplication::font();
  font.setPixelSize(CharacterHeight);
  return font;
}

}  // namespace quorbel
