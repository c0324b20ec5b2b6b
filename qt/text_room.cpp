#include "text_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace quorbel {

namespace {

// Styles add margins and indicators in their own ways; rather than restate them, widen
// from the least width until the style's own room for the text holds it.
template <typename TRoom>
int WidthGiving(int least, int need, TRoom room) {
  int width = least;
  while (room(width) < need && width < least + need + 1000) ++width;
  return width;
}

int TextWidth(const QFontMetrics& metrics, const QString& caption) {
  return metrics.size(Qt::TextShowMnemonic, caption).width();
}

}  // namespace

int WidestDigitsWidth(const QFontMetrics& metrics, const QString& text) {
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit)
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
  QString widened = text;
  for (QChar& character : widened)
    if (character.isDigit()) character = widest;
  return metrics.size(0, widened).width();
}

// The closed list draws its text one pixel inside the edit field on either side.
int ComboBoxWidthFor(const QComboBox& combo, int textWidth, int least) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = false;
  option.frame = true;
  return WidthGiving(least, textWidth + 2, [&](int width) {
    option.rect = QRect(0, 0, width, std::max(combo.height(), 1));
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
  });
}

int CheckBoxWidthFor(const QCheckBox& box, int least) {
  QStyleOptionButton option;
  option.initFrom(&box);
  option.text = box.text();
  return WidthGiving(least, TextWidth(box.fontMetrics(), box.text()), [&](int width) {
    option.rect = QRect(0, 0, width, std::max(box.height(), 1));
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).width();
  });
}

int ButtonWidthFor(const QPushButton& button, int least) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return WidthGiving(least, TextWidth(button.fontMetrics(), button.text()), [&](int width) {
    option.rect = QRect(0, 0, width, std::max(button.height(), 1));
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
  });
}

}  // namespace quorbel
