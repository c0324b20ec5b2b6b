#pragma once
// A value label that shows as much of its text as its width holds, ending in an ellipsis,
// with the whole text as its tip. The panel makes room for every text of the design's
// layout; the longer format labels of other layouts may still run past it.
#include <QLabel>
#include <QString>

namespace quorbel {

class TElidedLabel final : public QLabel {
public:
  using QLabel::QLabel;
  void SetFullText(const QString& text);
  const QString& FullText() const { return FFullText; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Fit();
  QString FFullText;
};

}  // namespace quorbel
