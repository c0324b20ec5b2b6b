/*
 * Builds the batch extract dialog at fixed pixel positions, lets the user tick textures, and
 * settles the destination folder before it closes. The caller constructs it, adds one line per
 * texture, fills in the path and the sub-directory caption, and then runs it modally. The Export
 * button writes the chosen folder straight into a string owned by the main window and accepts only
 * once that folder exists. Ticks, options and format are not copied out, so the caller has to read
 * them from the controls before it destroys the dialog.
 */
#include "form2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "destination.h"
#include "viewer/current_file.h"
#include "viewer/window_font.h"

namespace quorbel {

namespace {

// The controls are laid out against this size: the rightmost end at x = 433 (264 + 169, 358 + 75)
// and the lowest buttons at y = 188 (163 + 25).
constexpr QSize ClientSize(434, 189);
constexpr int LineHeight = 13;

// One runner shared by all dialogs, created empty on first use; while it is empty, ShowModal uses
// the normal modal loop.
TForm2::TModalRunner& ModalRunner() {
  static TForm2::TModalRunner runner;
  return runner;
}

// Returns the control with its own type, so that creating, placing and storing it fit in one
// expression.
template <typename TControl>
TControl* Place(TControl* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top, int width, int height) {
  return Place(new QLabel(QString::fromLatin1(caption), parent), left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* caption, int left, int top, int width, int height) {
  auto* button = Place(new QPushButton(QString::fromLatin1(caption), parent), left, top, width, height);
  // Buttons in a QDialog are auto-default otherwise, and Enter would then press whichever one has
  // the focus instead of Export.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* caption, int top, bool checked) {
  auto* box = Place(new QCheckBox(QString::fromLatin1(caption), parent), 208, top, 225, 17);
  box->setChecked(checked);
  return box;
}

}  // namespace

// Both strings are kept as references and must outlive the dialog. The sub-directory name is read
// only when Export is pressed, so the caller may still set it after construction.
TForm2::TForm2(QWidget* owner, TDialogs& dialogs, std::string& exportDir, const std::string& subDirName)
    : QDialog(owner), FDialogs(dialogs), FExportDir(exportDir), FSubDirName(subDirName) {
  // A fixed tool window whose only title-bar button is the close box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(WindowFont());
  setFixedSize(ClientSize);
  // Must come first: the two calls after it use the control pointers, which are null until here.
  CreateControls();
  SetTabOrder();
  ConnectEvents();
}

void TForm2::CreateControls() {
  Label1 = MakeLabel(this, "Choose the textures you want to extract:", 0, 0, 190, 13);
  clb = Place(new QListWidget(this), 0, 16, 201, 153);
  // Lets the list measure one line for all of them, which holds because AddLine gives every line
  // the same size hint.
  clb->setUniformItemSizes(true);
  Button1 = MakeButton(this, "&All", 0, 171, 65, 17);
  Button2 = MakeButton(this, "&None", 68, 171, 65, 17);
  Button3 = MakeButton(this, "&Invert", 136, 171, 65, 17);
  Label2 = MakeLabel(this, "Destination directory:", 208, 0, 99, 13);
  edtPath = Place(new QLineEdit(this), 208, 16, 193, 21);
  Button4 = MakeButton(this, "...", 408, 16, 25, 21);
  cbx1 = MakeCheckBox(this, "Create sub directory", 40, false);
  cbx2 = MakeCheckBox(this, "Export alphas if available", 64, true);
  cbx3 = MakeCheckBox(this, "Overwrite existing files", 88, true);
  Label4 = MakeLabel(this, "(Only mipmaps level 0 are exported!)", 208, 114, 225, 13);
  Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3 = MakeLabel(this, "Export as...", 208, 139, 53, 13);
  cmbx = Place(new QComboBox(this), 264, 136, 169, 21);
  cmbx->setEditable(false);
  // The row number becomes the export format (0 bitmap, 1 JPEG, 2 Targa), so the order here must
  // match ExportExtensions.
  cmbx->addItems({"24bit Windows Bitmap (*.bmp)", "Compressed JPEG (*.jpg)", "32bit Targa Bitmap (*.tga)"});
  cmbx->setCurrentIndex(0);
  Button6 = MakeButton(this, "&Cancel", 280, 163, 75, 25);
  Button5 = MakeButton(this, "&Export", 358, 163, 75, 25);
  Button5->setDefault(true);  // Enter; Esc is the dialog's own cancel
}

void TForm2::SetTabOrder() {
  QWidget* const order[] = {clb, Button1, Button2, Button3, edtPath, Button4, Button5, Button6, cbx1, cbx2, cbx3, cmbx};
  // Links neighbours pairwise, so 12 controls take 11 calls and k + 1 stays inside the array.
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

void TForm2::AddLine(const QString& text) {
  // Constructing the item with the list as parent appends it and gives the list ownership. Line i
  // therefore stands for texture i as long as the caller adds them in order.
  auto* item = new QListWidgetItem(text, clb);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  item->setSizeHint(QSize(0, LineHeight));
}

// The line must be from 0 to count - 1, since item() returns null outside that range.
bool TForm2::Checked(int line) const { return clb->item(line)->checkState() == Qt::Checked; }

void TForm2::Button1Click() {
  for (int k = 0; k < clb->count(); ++k) clb->item(k)->setCheckState(Qt::Checked);
}

void TForm2::Button2Click() {
  for (int k = 0; k < clb->count(); ++k) clb->item(k)->setCheckState(Qt::Unchecked);
}

void TForm2::Button3Click() {
  for (int k = 0; k < clb->count(); ++k)
    clb->item(k)->setCheckState(Checked(k) ? Qt::Unchecked : Qt::Checked);
}

void TForm2::Button4Click() {
  const std::string typed = edtPath->text().toStdString();
  const std::string start = DirectoryExists(typed) ? typed : DirectoryPart(CurrentFileName);
  const std::string chosen = FDialogs.BrowseForFolder("Choose destination directory:", start);
  // An empty result leaves the typed path as it was.
  if (!chosen.empty()) edtPath->setText(QString::fromStdString(chosen));
}

void TForm2::Button5Click() {
  const std::string typed = TrimControls(edtPath->text().toStdString());
  if (typed.empty()) {
    FDialogs.ShowMessage("Please enter the destination directory.");
    return;
  }
  FExportDir = ExportDirectory(typed, cbx1->isChecked(), FSubDirName);
  // The operands run in order: the question appears only for a missing folder, creation is tried
  // only after a yes, and the message follows only a failed creation.
  if (!DirectoryExists(FExportDir) &&
      FDialogs.AskYesNo(FExportDir + "\r\ndoes not exist.\r\nDo you want to create it?", "Create Directory") &&
      !ForceDirectories(FExportDir))
    FDialogs.ShowMessage("Directory cannot be created!");
  // Asks the disk again instead of tracking the answers above, so after a no or a failure the
  // dialog stays open for another path.
  if (DirectoryExists(FExportDir)) accept();
}

// The runner stays in place for every later dialog; passing an empty one brings back exec().
void TForm2::SetModalRunner(TModalRunner runner) { ModalRunner() = std::move(runner); }

int TForm2::ShowModal() {
  if (ModalRunner()) return ModalRunner()(*this);
  return exec();
}

}  // namespace quorbel
