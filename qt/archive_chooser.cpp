/*
 * Lets the user pick one name from a list that a typed text narrows. Filtering hides rows and does
 * not remove them, so a row's stored index stays valid throughout. The current row of the list is
 * the choice: typing, arrow keys and clicks all act on it, and the Open button is enabled from it.
 * The caller reads ChosenIndex for the result, which counts a hidden row as no choice.
 */
#include "archive_chooser.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "viewer_core/captions.h"
#include "viewer_core/name_filter.h"

namespace quorbel {

namespace {

namespace chooser = captions::chooser;

constexpr int IndexRole = Qt::UserRole;

// Keys that move through the list while the filter field has the focus.
bool MovesInList(int key) {
  // Left, Right, Home and End are not here, so they still move the cursor within the typed text.
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}  // namespace

TArchiveChooser::TArchiveChooser(QWidget* parent, const QString& archiveName, const QStringList& names)
    : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(chooser::Caption));
  CreateControls(archiveName, names);
  ArrangeControls();
  ConnectEvents();
  if (lst->count() > 0) lst->setCurrentRow(0);
  // An empty list sets no current row and sends no signal, so Open is disabled by this call.
  UpdateOpenButton();
  edtFilter->setFocus();
}

void TArchiveChooser::CreateControls(const QString& archiveName, const QStringList& names) {
  Label1 = new QLabel(QString::fromUtf8(chooser::LabelBefore) + archiveName + QString::fromUtf8(chooser::LabelAfter),
                      this);
  // An archive name that looks like markup is shown as it is written.
  Label1->setTextFormat(Qt::PlainText);
  edtFilter = new QLineEdit(this);
  edtFilter->setPlaceholderText(QString::fromUtf8(chooser::FilterHint));
  edtFilter->setClearButtonEnabled(true);
  Label1->setBuddy(edtFilter);
  lst = new QListWidget(this);
  lst->setUniformItemSizes(true);
  for (int k = 0; k < names.size(); ++k) {
    auto* item = new QListWidgetItem(names[k], lst);
    // The index in names travels with the row, so two equal names can still be told apart by the
    // caller.
    item->setData(IndexRole, k);
  }
  btnOpen = new QPushButton(QString::fromUtf8(chooser::Open), this);
  btnOpen->setDefault(true);
  btnCancel = new QPushButton(QString::fromUtf8(chooser::Cancel), this);
  // Otherwise Qt would make Cancel the default button while it has the focus, and Enter would
  // press it.
  btnCancel->setAutoDefault(false);
}

void TArchiveChooser::ArrangeControls() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOpen);
  buttons->addWidget(btnCancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Label1);
  column->addWidget(edtFilter);
  column->addWidget(lst, 1);
  column->addLayout(buttons);
  // Room for a name of the 24 characters an archive allows, and a screenful of lines.
  const int nameWidth = lst->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('W')));
  resize(std::max(sizeHint().width(), nameWidth + 40), 18 * lst->fontMetrics().height() + 120);
}

void TArchiveChooser::ConnectEvents() {
  connect(edtFilter, &QLineEdit::textChanged, this, &TArchiveChooser::edtFilterChange);
  connect(lst, &QListWidget::itemDoubleClicked, this, &TArchiveChooser::lstDoubleClick);
  connect(lst, &QListWidget::currentRowChanged, this, [this] { UpdateOpenButton(); });
  connect(btnOpen, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edtFilter->installEventFilter(this);
  lst->installEventFilter(this);
}

// Shows the lines that hold the typed text by the rule both windows share; the current
// line moves to the first one shown when the filter hides it.
void TArchiveChooser::edtFilterChange(const QString& text) {
  const std::string typed = text.toStdString();
  QListWidgetItem* firstShown = nullptr;
  for (int row = 0; row < lst->count(); ++row) {
    QListWidgetItem* item = lst->item(row);
    const bool shown = MatchesFilter(item->text().toStdString(), typed);
    item->setHidden(!shown);
    if (shown && firstShown == nullptr) firstShown = item;
  }
  QListWidgetItem* current = lst->currentItem();
  // With no match firstShown is still null; ChosenIndex then gives -1 and Open is disabled.
  if (current == nullptr || current->isHidden()) lst->setCurrentItem(firstShown);
  UpdateOpenButton();
}

void TArchiveChooser::lstDoubleClick(QListWidgetItem* item) {
  // This accepts the dialog directly, without going through the Open button.
  if (item != nullptr && !item->isHidden()) accept();
}

void TArchiveChooser::UpdateOpenButton() { btnOpen->setEnabled(ChosenIndex() >= 0); }

int TArchiveChooser::ChosenIndex() const {
  const QListWidgetItem* item = lst->currentItem();
  // A row can be current and hidden at once, so both are tested; otherwise Open could return a
  // name the user does not see.
  if (item == nullptr || item->isHidden()) return -1;
  return item->data(IndexRole).toInt();
}

int TArchiveChooser::VisibleCount() const {
  int count = 0;
  for (int row = 0; row < lst->count(); ++row) count += !lst->item(row)->isHidden();
  return count;
}

// The arrow keys in the filter field move through the list, and letters typed in the list
// go on to the filter, so the user types and chooses without changing the focus.
bool TArchiveChooser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == edtFilter && MovesInList(key->key())) {
    // The copy passes through this filter again, now with lst as the watched object. An arrow key
    // carries no printable text, so it goes on to the list and is not sent back.
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(lst, &copy);
    return true;
  }
  // Enter and Backspace carry control characters, which are not printable, so they stay with the
  // list, as do Ctrl and Alt combinations. A space counts as typed text.
  const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (watched == lst && typed) {
    // The focus moves first, so the letters that follow go straight to the field; this one is
    // delivered by the copy below.
    edtFilter->setFocus();
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(edtFilter, &copy);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quorbel
