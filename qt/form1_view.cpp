// The main window as the core's view: each call draws or answers at once.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>

#include "qt/form2.h"
#include "qt/elided_label.h"
#include "qt/form1.h"
#include "qt/image_view.h"
#include "qt/picture.h"
#include "qt/texture_list.h"

namespace quorbel {

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString TForm1::StatusText() const { return FStatusLabel->text(); }

const QImage& TForm1::Picture() const { return Image1->Picture(); }

void TForm1::SetTitle(const std::string& text) { setWindowTitle(Utf8(text)); }

void TForm1::SetStatusText(const std::string& text) { FStatusLabel->setText(Utf8(text)); }

void TForm1::ClearList() { lb->Clear(); }

void TForm1::AddListLine(const std::string& latin1) { lb->Add(latin1); }

void TForm1::FlushList() {
  lb->Flush();
  // Fitted after the flush, so that the column goes by the list as the flush leaves it.
  FitListColumn();
}

int TForm1::ListCount() const { return lb->Count(); }

int TForm1::ItemIndex() const { return lb->ItemIndex(); }

void TForm1::SetItemIndex(int index) { lb->SetItemIndex(index); }

void TForm1::SetDetails(const TDetailTexts& texts) {
  lblName->setText(Utf8(texts.Name));
  lblDimensions->setText(Utf8(texts.Dimensions));
  lblFormat->SetFullText(Utf8(texts.Format));
}

// Rebuilt without reporting a change: a line selected here is not the user's choice.
void TForm1::SetMipMapLines(const std::vector<std::string>& lines, int selected) {
  const QSignalBlocker quiet(cbxMipMap);
  cbxMipMap->clear();
  for (const std::string& line : lines) cbxMipMap->addItem(Utf8(line));
  cbxMipMap->setCurrentIndex(selected);
}

// -1 while no line is selected, as in an empty box.
int TForm1::MipMapIndex() const { return cbxMipMap->currentIndex(); }

int TForm1::MipMapCount() const { return cbxMipMap->count(); }

bool TForm1::AlphaChecked() const { return cbxAlpha->isChecked(); }

void TForm1::SetChoosersEnabled(bool alpha, bool mipMap) {
  cbxAlpha->setEnabled(alpha);
  cbxMipMap->setEnabled(mipMap);
}

// The picture is built before the view is touched: if PictureFromGrid throws for lack of memory,
// the old picture stays. An empty grid gives a null picture, which draws nothing.
void TForm1::ShowPicture(const TPixelGrid& grid, bool alphaView) { Image1->SetPicture(PictureFromGrid(grid, alphaView)); }

void TForm1::ClearPicture() { Image1->ClearPicture(); }

bool TForm1::StretchChecked() const { return Stretch1->isChecked(); }

// Sets both, since StretchChecked answers from the tick while the drawing goes by the view's own
// flag.
void TForm1::SetStretch(bool stretch) {
  Stretch1->setChecked(stretch);
  Image1->SetStretch(stretch);
}

bool TForm1::AllFormatsChecked() const { return DecodeAllFormats1->isChecked(); }

void TForm1::SetAllFormatsChecked(bool checked) { DecodeAllFormats1->setChecked(checked); }

void TForm1::SetUndoEnabled(bool enabled) { Undo1->setEnabled(enabled); }

// Handlers of waiting events run inside this call, so the caller's state may have changed when it
// returns.
void TForm1::ProcessMessages() { QCoreApplication::processEvents(); }

void TForm1::CloseWindow() { close(); }

// Queued, so the window is maximised when events are next processed, not within this call.
void TForm1::PostMaximize() { QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection); }

// The dialog has this window as its Qt parent but belongs to the returned pointer. Deleting it
// takes it off the parent's list of children, so the pointer must be released before the window is
// destroyed, or the dialog would be deleted twice.
std::unique_ptr<TBatchDialogView> TForm1::CreateBatchDialog() {
  return std::make_unique<TForm2>(this, FCore.Dialogs(), FCore.FExportDir, FCore.FSubDirName);
}

std::string TForm1::DecimalSeparator() const { return QLocale().decimalPoint().toStdString(); }

// Qt gives '/' on every platform; the Windows command line wants the native separator.
std::string TForm1::ProgramPath() const {
  return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace quorbel
