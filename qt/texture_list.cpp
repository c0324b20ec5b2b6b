#include "texture_list.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "viewer_core/list_colours.h"
#include "viewer_core/list_pieces.h"

namespace quorbel {

namespace {

QColor ToQColor(TRgb colour) { return {colour.R, colour.G, colour.B}; }

// Calls draw(piece, text, x) for each piece that draws something, x its left edge from
// the line's; returns where the last piece ends.
template <typename TDraw>
int ForEachPiece(const QFontMetrics& metrics, const std::string& line, TDraw draw) {
  int x = TListLineDelegate::TextLeft;
  const auto pieces = CutListLine(line);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k].Length == 0) continue;
    const QString text = QString::fromLatin1(line.data() + pieces[k].Start, static_cast<qsizetype>(pieces[k].Length));
    draw(k, text, x);
    x += metrics.horizontalAdvance(text);
  }
  return x;
}

}  // namespace

int TListLines::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FLines.size());
}

QVariant TListLines::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(FLines.size())) return {};
  if (role != Qt::DisplayRole) return {};
  const std::string& line = FLines[static_cast<std::size_t>(index.row())];
  return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

void TListLines::Clear() {
  beginResetModel();
  FLines.clear();
  FPending.clear();
  endResetModel();
}

void TListLines::Add(std::string line) { FPending.push_back(std::move(line)); }

void TListLines::Flush() {
  if (FPending.empty()) return;
  const int first = static_cast<int>(FLines.size());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(FPending.size()) - 1);
  FLines.insert(FLines.end(), std::make_move_iterator(FPending.begin()), std::make_move_iterator(FPending.end()));
  FPending.clear();
  endInsertRows();
}

const std::string& TListLines::Line(int index) const {
  const auto k = static_cast<std::size_t>(index);
  return k < FLines.size() ? FLines[k] : FPending.at(k - FLines.size());
}

int DrawnLineWidth(const QFontMetrics& metrics, const std::string& line) {
  return ForEachPiece(metrics, line, [](std::size_t, const QString&, int) {}) + TListLineDelegate::TextLeft;
}

TLineWidthBound::TLineWidthBound(const QFont& font) {
  const QFontMetricsF metrics(font);
  for (std::size_t c = 0; c < FAdvances.size(); ++c) FAdvances[c] = metrics.horizontalAdvance(QChar(char16_t(c)));
}

// The delegate moves on by each piece's advance rounded; the sum of the characters'
// advances, rounded up, is at least that.
int TLineWidthBound::Of(const std::string& line) const {
  int width = 2 * TListLineDelegate::TextLeft;
  for (const TLinePiece& piece : CutListLine(line)) {
    double advance = 0;
    for (std::size_t k = piece.Start; k < piece.Start + piece.Length; ++k)
      advance += FAdvances[static_cast<unsigned char>(line[k])];
    width += static_cast<int>(std::ceil(advance));
  }
  return width;
}

void TListLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const TLineColours colours = ListLineColours(selected);
  const QColor background = colours.OwnBackground ? ToQColor(colours.Background) : option.palette.base().color();
  painter->save();
  painter->fillRect(option.rect, background);
  const auto* lines = static_cast<const TListLines*>(index.model());
  painter->setFont(option.font);
  const QFontMetrics metrics(option.font);
  const int baseline = option.rect.top() + metrics.ascent();
  ForEachPiece(metrics, lines->Line(index.row()), [&](std::size_t k, const QString& text, int x) {
    painter->setPen(ToQColor(colours.Pieces[k]));
    painter->drawText(QPoint(option.rect.left() + x, baseline), text);
  });
  painter->restore();
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = background;
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

// Every line as wide as the widest, which the list measured when the lines came.
QSize TListLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const auto* list = qobject_cast<const TTextureList*>(option.widget);
  return {list ? list->WidestLineWidth() : 0, LineHeight};
}

TTextureList::TTextureList(QWidget* parent) : QListView(parent), FLines(new TListLines(this)) {
  setModel(FLines);
  setItemDelegate(new TListLineDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// Measured before the lines are inserted, so that the layout the insertion brings about
// already has their width.
void TTextureList::Flush() {
  const TLineWidthBound widths(font());
  for (const std::string& line : FLines->Pending()) FWidestLine = std::max(FWidestLine, widths.Of(line));
  FLines->Flush();
}

void TTextureList::Clear() {
  FSelectingFromCode = true;
  FWidestLine = 0;
  FLines->Clear();
  FSelectingFromCode = false;
}

int TTextureList::ItemIndex() const {
  const QModelIndexList selected = selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void TTextureList::SetItemIndex(int index) {
  FSelectingFromCode = true;
  if (index < 0 || index >= FLines->rowCount()) {
    selectionModel()->clear();
  } else {
    const QModelIndex at = FLines->index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
  }
  FSelectingFromCode = false;
}

// The selection, not the current line, decides: a mouse click moves the current line
// before it selects, and only a selected line is shown.
void TTextureList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  if (!FSelectingFromCode && !selected.isEmpty()) {
    ++FUserSelections;
    emit UserSelected();
  }
}

// A click on the line that is already selected counts as a selection too, as it always
// did: it shows that texture again from level 0.
void TTextureList::mousePressEvent(QMouseEvent* event) {
  const int before = FUserSelections;
  QListView::mousePressEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  if (FUserSelections == before && at.isValid() && event->button() == Qt::LeftButton && at.row() == ItemIndex())
    emit UserSelected();
}

}  // namespace quorbel
