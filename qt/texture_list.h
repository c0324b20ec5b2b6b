#pragma once
// The texture list: a view over a model of plain lines, one per catalogue entry, drawn in
// four colours by a delegate. No widget per line, so a dictionary of 100,000 textures
// loads and scrolls at once.
#include <QAbstractListModel>
#include <QListView>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <array>
#include <string>
#include <vector>

namespace quorbel {

// The lines as the load delivered them: the file's 8-bit (Latin-1) characters. Lines
// added one by one are shown in one insertion when Flush is called, which keeps a large
// load from updating the view 100,000 times.
class TListLines final : public QAbstractListModel {
  Q_OBJECT

public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void Clear();
  void Add(std::string line);
  void Flush();
  // Every line added so far, shown or not yet.
  int Count() const { return static_cast<int>(FLines.size() + FPending.size()); }
  const std::string& Line(int index) const;
  // The lines added since the last Flush.
  const std::vector<std::string>& Pending() const { return FPending; }

private:
  std::vector<std::string> FLines;
  std::vector<std::string> FPending;
};

// The width a line takes as the delegate draws it: its pieces one after another from 2
// pixels in, and as much room again after them.
int DrawnLineWidth(const QFontMetrics& metrics, const std::string& line);

// A bound, never below DrawnLineWidth but for a font's rare widening kerning, found from a
// table of the advances of the 256 Latin-1 characters: fast enough to measure every line
// of a load of 100,000 textures, which shaping each piece is not.
class TLineWidthBound {
public:
  explicit TLineWidthBound(const QFont& font);
  int Of(const std::string& line) const;

private:
  std::array<double, 256> FAdvances{};
};

// Draws a line in its four colours, 2 pixels from the left edge, on the list's background;
// the selected line in the darker shades on the light selection colour of ListLineColours,
// which both windows share. The line height is fixed; the focus frame is the style's.
class TListLineDelegate final : public QStyledItemDelegate {
  Q_OBJECT

public:
  static constexpr int LineHeight = 13;
  static constexpr int TextLeft = 2;
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TTextureList final : public QListView {
  Q_OBJECT

public:
  explicit TTextureList(QWidget* parent = nullptr);

  int Count() const { return FLines->Count(); }
  const std::string& Line(int index) const { return FLines->Line(index); }
  void Add(std::string line) { FLines->Add(std::move(line)); }
  void Flush();
  void Clear();
  // The drawn width of the widest line shown: every line has this width, so that the list
  // scrolls sideways as far as the widest needs.
  int WidestLineWidth() const { return FWidestLine; }
  // The selected line, -1 when none.
  int ItemIndex() const;
  // Selection from code: does not count as the user's selection.
  void SetItemIndex(int index);

signals:
  // The user selected a line with the mouse or the keyboard.
  void UserSelected();

protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  TListLines* FLines;
  int FWidestLine = 0;
  bool FSelectingFromCode = false;
  int FUserSelections = 0;
};

}  // namespace quorbel
