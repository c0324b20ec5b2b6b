#pragma once
// The picture of the display area: centred at its own size and cut off at the edges (no
// scrolling), or stretched to the area without keeping its proportions.
#include <QImage>
#include <QWidget>

namespace quorbel {

class TImageView final : public QWidget {
  Q_OBJECT

public:
  explicit TImageView(QWidget* parent = nullptr);

  const QImage& Picture() const { return FPicture; }
  void SetPicture(QImage picture);
  void ClearPicture();
  bool Stretch() const { return FStretch; }
  void SetStretch(bool stretch);
  // Where the picture is drawn within the widget.
  QRect PictureRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage FPicture;
  bool FStretch = false;
};

}  // namespace quorbel
