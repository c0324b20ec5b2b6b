#include "form2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "qt/qt_dialogs.h"
#include "qt/text_room.h"
#include "qt/texture_list.h"
#include "qt/window_font.h"
#include "viewer_core/captions.h"

namespace quorbel {

namespace {

constexpr int LineHeight = 13;

// The form description's places, for the old narrower font. The list and its buttons
// make the left column, the destination and options the right one; ArrangeControls
// widens a column only where a text needs it and moves what lies right of it.
constexpr int ClientHeight = 189;
constexpr int ListWidth = 201;
constexpr int Label1Width = 190;
constexpr int TickButtonWidth = 65;
constexpr int ButtonGap = 3;
constexpr int ColumnGap = 7;           // list to right column: 201 to 208
constexpr int RightWidth = 225;        // 208 to 433
constexpr int RightMargin = 1;         // 433 to the client width of 434
constexpr int Label2Width = 99;
constexpr int BrowseButtonWidth = 25;
constexpr int BrowseButtonGap = 7;     // edtPath ends 7 pixels before "..."
constexpr int Label3Width = 53;
constexpr int FormatOffset = 56;       // cmbx starts 56 pixels into the right column
constexpr int FormatWidth = 169;
constexpr int CloseButtonWidth = 75;

TForm2::TModalRunner& ModalRunner() {
  static TForm2::TModalRunner runner;
  return runner;
}

template <typename TControl>
TControl* Place(TControl* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const char* caption) { return new QLabel(QString::fromLatin1(caption), parent); }

QPushButton* MakeButton(QWidget* parent, const char* caption, int height) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->resize(button->width(), height);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* caption, bool checked) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->resize(box->width(), 17);
  box->setChecked(checked);
  return box;
}

int TextWidth(const QLabel& label) { return label.fontMetrics().size(0, label.text()).width(); }

// The lines of clb, each as wide as the widest one needs with its check box, so that the
// list scrolls sideways as far as that line goes; the height is fixed.
class TBatchLineDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int LineWidth = 0;
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {LineWidth, LineHeight}; }

  // The width every line fits in as the style draws it, check box and margins included:
  // the style's room around the text of the widest line by the fast bound, and that bound,
  // which no line's text exceeds.
  static int WidestLineWidth(const QListWidget& list) {
    const TLineWidthBound bound(list.font());
    int widest = -1;
    int widestBound = -1;
    for (int row = 0; row < list.count(); ++row) {
      const int width = bound.Of(list.item(row)->text().toLatin1().toStdString());
      if (width > widestBound) {
        widest = row;
        widestBound = width;
      }
    }
    if (widest < 0) return 0;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.widget = &list;
    const int drawn = QStyledItemDelegate().sizeHint(option, list.model()->index(widest, 0)).width();
    return drawn - list.fontMetrics().horizontalAdvance(list.item(widest)->text()) + widestBound;
  }
};

int WidestLine(const QComboBox& combo) {
  int widest = 0;
  for (int k = 0; k < combo.count(); ++k)
    widest = std::max(widest, combo.fontMetrics().size(0, combo.itemText(k)).width());
  return widest;
}

}  // namespace

TForm2::TForm2(QWidget* owner, TDialogs& dialogs, std::string& exportDir, const std::string& subDirName)
    : QDialog(owner), FOwnHandlers(*this, dialogs, exportDir, subDirName) {
  // A fixed tool window whose only title-bar button is the close box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(WindowFont());
  CreateControls();
  ArrangeControls();
  SetTabOrder();
  ConnectEvents();
}

void TForm2::CreateControls() {
  namespace batch = captions::batch;
  Label1 = MakeLabel(this, batch::Label1);
  clb = new QListWidget(this);
  clb->setUniformItemSizes(true);
  clb->setItemDelegate(new TBatchLineDelegate(clb));
  clb->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  Button1 = MakeButton(this, batch::Button1, 17);
  Button2 = MakeButton(this, batch::Button2, 17);
  Button3 = MakeButton(this, batch::Button3, 17);
  Label2 = MakeLabel(this, batch::Label2);
  edtPath = new QLineEdit(this);
  Button4 = MakeButton(this, batch::Button4, 21);
  cbx1 = MakeCheckBox(this, batch::cbx1, batch::cbx1Checked);
  cbx2 = MakeCheckBox(this, batch::cbx2, batch::cbx2Checked);
  cbx3 = MakeCheckBox(this, batch::cbx3, batch::cbx3Checked);
  Label4 = MakeLabel(this, batch::Label4);
  Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3 = MakeLabel(this, batch::Label3);
  cmbx = new QComboBox(this);
  cmbx->setEditable(false);
  for (const char* line : batch::cmbx) cmbx->addItem(QString::fromLatin1(line));
  cmbx->setCurrentIndex(0);
  Button6 = MakeButton(this, batch::Button6, 25);
  Button5 = MakeButton(this, batch::Button5, 25);
  Button5->setDefault(true);  // Enter; Esc is the dialog's own cancel
}

void TForm2::ArrangeControls() {
  int tick = TickButtonWidth;
  for (const QPushButton* button : {Button1, Button2, Button3}) tick = ButtonWidthFor(*button, tick);
  // The list as wide as its widest line, up to what the screen leaves beside the right
  // column; beyond that it scrolls sideways.
  auto* lines = static_cast<TBatchLineDelegate*>(clb->itemDelegate());
  lines->LineWidth = TBatchLineDelegate::WidestLineWidth(*clb);
  clb->doItemsLayout();  // the view keeps the size of its lines until it lays them out again
  const int scrollBar = clb->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, clb);
  int whole = lines->LineWidth + 2 * clb->frameWidth() + scrollBar;
  if (const QScreen* shown = screen())
    whole = std::min(whole, shown->availableGeometry().width() - ColumnGap - RightWidth - RightMargin);
  const int left = std::max({ListWidth, TextWidth(*Label1), 3 * tick + 2 * ButtonGap, whole});
  tick = (left - 2 * ButtonGap) / 3;
  Place(Label1, 0, 0, std::max(Label1Width, TextWidth(*Label1)), LineHeight);
  Place(clb, 0, 16, left, 153);
  Place(Button1, 0, 171, tick, 17);
  Place(Button2, tick + ButtonGap, 171, tick, 17);
  Place(Button3, 2 * (tick + ButtonGap), 171, left - 2 * (tick + ButtonGap), 17);

  const int x = left + ColumnGap;
  const int browse = ButtonWidthFor(*Button4, BrowseButtonWidth);
  const int caption = std::max(Label3Width, TextWidth(*Label3));
  const int formatLeft = std::max(FormatOffset, caption + ButtonGap);
  const int format = ComboBoxWidthFor(*cmbx, WidestLine(*cmbx), FormatWidth);
  const int close = ButtonWidthFor(*Button6, ButtonWidthFor(*Button5, CloseButtonWidth));
  int right = std::max({RightWidth, TextWidth(*Label2), TextWidth(*Label4), formatLeft + format,
                        2 * close + ButtonGap});
  for (const QCheckBox* box : {cbx1, cbx2, cbx3}) right = CheckBoxWidthFor(*box, right);
  // A sub-directory name too long for the screen is cut rather than the dialog.
  if (const QScreen* shown = screen())
    right = std::min(right, std::max(RightWidth, shown->availableGeometry().width() - x - RightMargin));

  Place(Label2, x, 0, std::max(Label2Width, TextWidth(*Label2)), LineHeight);
  Place(edtPath, x, 16, right - browse - BrowseButtonGap, 21);
  Place(Button4, x + right - browse, 16, browse, 21);
  Place(cbx1, x, 40, right, 17);
  Place(cbx2, x, 64, right, 17);
  Place(cbx3, x, 88, right, 17);
  Place(Label4, x, 114, right, LineHeight);
  Place(Label3, x, 139, caption, LineHeight);
  Place(cmbx, x + formatLeft, 136, right - formatLeft, 21);
  Place(Button6, x + right - 2 * close - ButtonGap, 163, close, 25);
  Place(Button5, x + right - close, 163, close, 25);
  setFixedSize(x + right + RightMargin, ClientHeight);
}

void TForm2::SetTabOrder() {
  QWidget* const order[] = {clb, Button1, Button2, Button3, edtPath, Button4, Button5, Button6, cbx1, cbx2, cbx3, cmbx};
  for (std::size_t k = 0; k + 1 < std::size(order); ++k) setTabOrder(order[k], order[k + 1]);
}

void TForm2::ConnectEvents() {
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm2::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm2::SetCaption(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

void TForm2::AddLine(const std::string& latin1) {
  auto* item = new QListWidgetItem(QString::fromLatin1(latin1), clb);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
}

int TForm2::LineCount() const { return clb->count(); }

bool TForm2::Checked(int line) const { return clb->item(line)->checkState() == Qt::Checked; }

void TForm2::SetChecked(int line, bool checked) { clb->item(line)->setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

std::string TForm2::PathText() const { return edtPath->text().toStdString(); }

void TForm2::SetPathText(const std::string& text) { edtPath->setText(QString::fromStdString(text)); }

void TForm2::SetSubDirCaption(const std::string& text) { cbx1->setText(QString::fromStdString(text)); }

bool TForm2::SubDirChecked() const { return cbx1->isChecked(); }

bool TForm2::AlphasChecked() const { return cbx2->isChecked(); }

bool TForm2::OverwriteChecked() const { return cbx3->isChecked(); }

int TForm2::FormatIndex() const { return cmbx->currentIndex(); }

void TForm2::SetFormatIndex(int index) { cmbx->setCurrentIndex(index); }

bool TForm2::ShowModal(TBatchDialog& dialog) {
  FHandlers = &dialog;
  const int result = ShowModal();
  FHandlers = &FOwnHandlers;
  return result == QDialog::Accepted;
}

void TForm2::SetModalRunner(TModalRunner runner) { ModalRunner() = std::move(runner); }

int TForm2::ShowModal() {
  const TFocusReturn focus(parentWidget());
  ArrangeControls();  // for the sub-directory caption, set after creation
  if (ModalRunner()) return ModalRunner()(*this);
  return exec();
}

}  // namespace quorbel
