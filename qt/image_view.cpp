/*
 * Each setter stores its state and asks for a repaint; paintEvent later draws the picture into the
 * rectangle that PictureRect works out.
 */
#include "image_view.h"

#include <QPainter>

namespace quorbel {

TImageView::TImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMinimumSize(1, 1);
}

void TImageView::SetPicture(QImage picture) {
  FPicture = std::move(picture);
  update();
}

void TImageView::ClearPicture() {
  FPicture = QImage();
  update();
}

void TImageView::SetStretch(bool stretch) {
  FStretch = stretch;
  update();
}

QRect TImageView::PictureRect() const {
  if (FPicture.isNull()) return {};
  if (FStretch) return rect();
  const QSize size = FPicture.size();
  // A picture larger than the widget gets a negative corner: 300 pixels wide in 200 starts at -50
  // and loses 50 on each side.
  return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void TImageView::paintEvent(QPaintEvent*) {
  if (FPicture.isNull()) return;
  QPainter painter(this);
  painter.drawImage(PictureRect(), FPicture);
}

}  // namespace quorbel
