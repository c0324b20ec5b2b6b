#include "qt/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QShowEvent>

namespace quorbel {

void TElidedLabel::SetFullText(const QString& text) {
  FFullText = text;
  Fit();
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

void TElidedLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  Fit();
}

// A label not yet on screen has no width of its own: it holds the whole text until shown.
void TElidedLabel::Fit() {
  if (!isVisible()) {
    setText(FFullText);
    setToolTip(QString());
    return;
  }
  const QString shown = fontMetrics().elidedText(FFullText, Qt::ElideRight, contentsRect().width());
  setText(shown);
  setToolTip(shown == FFullText ? QString() : FFullText);
}

}  // namespace quorbel
