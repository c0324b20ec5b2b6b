#pragma once
// Room for texts in the stand-in font. The form descriptions place their controls for a
// narrower font; these find the width at which a control shows a text whole, as its
// style draws it, so that a control is widened only where its text needs it.
#include <QString>

class QCheckBox;
class QComboBox;
class QFontMetrics;
class QPushButton;

namespace quorbel {

// The width of text with every digit drawn as the font's widest digit, so that the room
// found for one number holds for every number of as many digits.
int WidestDigitsWidth(const QFontMetrics& metrics, const QString& text);

// The least width, never below least, at which each control shows a text of textWidth
// pixels whole: a closed drop-down list in its field, a check box beside its indicator,
// a button on its face.
int ComboBoxWidthFor(const QComboBox& combo, int textWidth, int least);
int CheckBoxWidthFor(const QCheckBox& box, int least);
int ButtonWidthFor(const QPushButton& button, int least);

}  // namespace quorbel
