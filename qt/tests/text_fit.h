#pragma once
// Measures the texts of controls against the room they are drawn in: a label's contents,
// the space a check box leaves beside its indicator, a button's face, the field of a
// closed drop-down list (for every line it holds). The room is cut by every enclosing
// widget, so a control that runs past the edge of its panel counts as clipped there.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <string>
#include <vector>

namespace quorbel::testing {

struct TTextFit {
  std::string Control;  // object name or class, and the text
  int TextWidth;
  int RoomWidth;
  int TextHeight;
  int RoomHeight;
  bool Fits() const { return TextWidth <= RoomWidth && TextHeight <= RoomHeight; }
};

inline std::ostream& operator<<(std::ostream& out, const TTextFit& fit) {
  return out << fit.Control << ": text " << fit.TextWidth << " x " << fit.TextHeight << " in room " << fit.RoomWidth
             << " x " << fit.RoomHeight;
}

// The part of rect (in control's coordinates) that every enclosing widget leaves visible.
inline QRect VisiblePart(const QWidget& control, QRect rect) {
  QPoint offset;
  for (const QWidget* at = &control; at->parentWidget() != nullptr && !at->isWindow(); at = at->parentWidget()) {
    offset += at->pos();
    const QRect parentRoom = at->parentWidget()->contentsRect().translated(-offset);
    rect &= parentRoom;
  }
  return rect;
}

// Buttons and check boxes show '&' as the underline of the next letter; other controls
// show it as it is.
inline TTextFit Measure(const QWidget& control, const QString& text, const QRect& room, int flags = 0) {
  const QSize size = control.fontMetrics().size(flags, text);
  const QRect visible = VisiblePart(control, room);
  return {(control.objectName().isEmpty() ? std::string(control.metaObject()->className())
                                          : control.objectName().toStdString()) +
              " \"" + text.toStdString() + "\"",
          size.width(), visible.width(), size.height(), visible.height()};
}

inline std::vector<TTextFit> TextFits(const QWidget& control) {
  const QStyle& style = *control.style();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return {Measure(control, label->text(), label->contentsRect())};
  if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
    std::vector<TTextFit> fits;
    for (int k = 0; k < combo->count(); ++k) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.currentText = combo->itemText(k);
      option.frame = combo->hasFrame();
      option.editable = combo->isEditable();
      // The closed list draws its line one pixel inside the field on either side.
      const QRect field = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      fits.push_back(Measure(control, option.currentText, field.adjusted(1, 0, -1, 0)));
    }
    return fits;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const auto element = qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    return {Measure(control, button->text(), style.subElementRect(element, &option, button), Qt::TextShowMnemonic)};
  }
  return {};
}

}  // namespace quorbel::testing
