/*
 * Runs message boxes, prompts and file pickers modally and hands their outcome back in plain C++
 * types, with text passing as UTF-8 both ways. Each dialog method sets up a TFocusReturn before
 * its dialog, directly or through ShowBox, so that the active window is noted before the dialog
 * takes the focus. A cancelled choice comes back as an empty optional, as TAnswer::Cancel or, for
 * a folder, as an empty string. FParent is read at each call, so SetParent affects the dialogs
 * opened after it.
 */
#include "qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

#include "qt/archive_chooser.h"
#include "platform/file_filter.h"

namespace quorbel {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QStringList NameFilters(const std::string& filter) {
  QStringList filters;
  for (const std::string& entry : NameFiltersFromPairs(filter)) filters << FromUtf8(entry);
  return filters;
}

// "*.bmp" -> "bmp"; the default extension stands in the same form as the filter's patterns.
QString Suffix(const std::string& pattern) { return FromUtf8(ExtensionOfPattern(pattern)); }

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const std::string& text,
            QMessageBox::StandardButtons buttons) {
  // Declared before the box, so it is destroyed after it: the old window is activated once the box
  // is gone.
  const TFocusReturn focus(parent);
  QMessageBox box(icon, title, BoxText(text), buttons, parent);
  // By default Qt guesses the format, and a text that looks like HTML would be shown as markup.
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

// Takes the first pattern in the last parentheses: "Pictures (*.bmp *.dib)" gives "*.bmp *.dib",
// then "*.bmp", then "bmp". A filter that does not end in parentheses, or whose pattern yields no
// extension, leaves the suffix as it was.
void TakeSuffixOfFilter(QFileDialog& dialog, const QString& filter) {
  const qsizetype open = filter.lastIndexOf('(');
  if (open < 0 || !filter.endsWith(')')) return;
  const QString patterns = filter.mid(open + 1).chopped(1);
  const QString suffix = Suffix(ToUtf8(patterns.section(' ', 0, 0)));
  if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
}

// The suffix appended to a typed name follows the file type chosen, as on Windows.
void FollowFilterWithSuffix(QFileDialog& dialog, const QString& initialFilter) {
  // filterSelected reports only later choices, so the filter shown at the start is applied by
  // hand.
  TakeSuffixOfFilter(dialog, initialFilter);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { TakeSuffixOfFilter(dialog, filter); });
}

}  // namespace

// activeWindow is null when none of the program's windows is active; only then does the fallback's
// window count.
TFocusReturn::TFocusReturn(QWidget* fallback) : FWindow(QApplication::activeWindow()) {
  if (FWindow.isNull() && fallback != nullptr) FWindow = fallback->window();
}

TFocusReturn::~TFocusReturn() {
  // The QPointer turns null if the window was destroyed while the dialog ran; a hidden window is
  // left alone.
  if (!FWindow.isNull() && FWindow->isVisible()) FWindow->activateWindow();
}

QString BoxText(const std::string& text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

void TQtDialogs::ShowMessage(const std::string& text) {
  ShowBox(FParent, QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok);
}

bool TQtDialogs::AskYesNo(const std::string& text, const std::string& caption) {
  return ShowBox(FParent, QMessageBox::Question, FromUtf8(caption), text,
                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TAnswer TQtDialogs::AskYesNoCancel(const std::string& text, const std::string& caption) {
  switch (ShowBox(FParent, QMessageBox::Question, FromUtf8(caption), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    default: return TAnswer::Cancel;  // Esc and the close box as well
  }
}

std::optional<std::string> TQtDialogs::AskText(const std::string& caption, const std::string& prompt,
                                               const std::string& initial) {
  const TFocusReturn focus(FParent);
  QInputDialog dialog(FParent);
  dialog.setWindowTitle(FromUtf8(caption));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(initial));
  // Room for the caption and a name of 31 characters, which the box's own size cuts; the
  // box sizes itself to its line.
  if (auto* line = dialog.findChild<QLineEdit*>())
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('n'))));
  // Cancelling gives no value, while an accepted empty line gives an empty string; callers can
  // tell the two apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToUtf8(dialog.textValue());
}

void TQtDialogs::ShowError(const std::string& text) {
  ShowBox(FParent, QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok);
}

std::optional<std::string> TQtDialogs::ChooseFileToOpen(const TOpenRequest& request) {
  const TFocusReturn focus(FParent);
  QFileDialog dialog(FParent, QString(), FromUtf8(request.InitialDir));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);  // the path and the file must exist
  const QStringList filters = NameFilters(request.Filter);
  dialog.setNameFilters(filters);
  // Stands with at most one filter; with more, the first filter's own extension replaces it, if it
  // has one.
  dialog.setDefaultSuffix(Suffix(request.DefaultExt));
  // A name typed without extension takes that of the type shown: .img once archives are.
  if (filters.size() > 1) FollowFilterWithSuffix(dialog, filters.front());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToUtf8(dialog.selectedFiles().front());
}

std::optional<TSaveChoice> TQtDialogs::ChooseFileToSave(const TSaveRequest& request) {
  const TFocusReturn focus(FParent);
  QFileDialog dialog(FParent, QString(), FromUtf8(request.InitialDir));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFilters(request.Filter);
  dialog.setNameFilters(filters);
  // Filter numbers count from 1. With three filters, 3 is kept, while 0 or 4 becomes 1. With no
  // filters the index is still 1, so each use of it as a list position is guarded by isEmpty.
  const int index = request.FilterIndex >= 1 && request.FilterIndex <= filters.size() ? request.FilterIndex : 1;
  if (!filters.isEmpty()) dialog.selectNameFilter(filters[index - 1]);
  // Set before FollowFilterWithSuffix, which replaces it with the extension of the chosen filter;
  // the other way round, DefaultExt would win until the user changed the type.
  dialog.setDefaultSuffix(Suffix(request.DefaultExt));
  if (!filters.isEmpty()) FollowFilterWithSuffix(dialog, filters[index - 1]);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
  if (!request.Title.empty()) dialog.setWindowTitle(FromUtf8(request.Title));
  dialog.selectFile(FromUtf8(request.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  TSaveChoice choice;
  choice.FileName = ToUtf8(dialog.selectedFiles().front());
  // Back to counting from 1: the first filter gives 0 + 1. A filter not in the list gives -1 + 1 =
  // 0, and the requested one is reported instead.
  choice.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (choice.FilterIndex < 1) choice.FilterIndex = index;
  return choice;
}

std::string TQtDialogs::BrowseForFolder(const std::string& title, const std::string& startFolder) {
  const TFocusReturn focus(FParent);
  const QString folder = QFileDialog::getExistingDirectory(FParent, FromUtf8(title), FromUtf8(startFolder),
                                                           QFileDialog::ShowDirsOnly);
  // Empty when the user cancels, as getExistingDirectory then returns a null string.
  return ToUtf8(folder);
}

std::optional<std::size_t> TQtDialogs::ChooseArchiveMember(const std::string& archiveName,
                                                           const std::vector<std::string>& names) {
  const TFocusReturn focus(FParent);
  QStringList lines;
  for (const std::string& name : names) lines << FromUtf8(name);
  TArchiveChooser chooser(FParent, FromUtf8(archiveName), lines);
  // A negative index means no line was chosen; it must be caught here, as the cast to size_t would
  // turn -1 into a huge position.
  if (chooser.exec() != QDialog::Accepted || chooser.ChosenIndex() < 0) return std::nullopt;
  return static_cast<std::size_t>(chooser.ChosenIndex());
}

}  // namespace quorbel
