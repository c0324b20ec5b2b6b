// Start-up and the File/Options/Help commands of the main window.
#include <QAction>
#include <QFile>
#include <QMetaObject>
#include <filesystem>
#include <system_error>

#include "dictionary/catalogue.h"
#include "viewer/about_text.h"
#include "viewer/current_file.h"
#include "viewer/form1.h"
#include "viewer/image_view.h"

namespace quorbel {

namespace {

bool NamesExistingFile(const std::string& argument) {
  std::error_code error;
  const auto state = std::filesystem::status(argument, error);
  return !error && std::filesystem::exists(state) && !std::filesystem::is_directory(state);
}

// The folder part, with its trailing separator, of the full path name expands to
// against the current folder.
std::string FullFolderOf(const std::string& name) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(name, error);
  if (error) return {};
  full = full.lexically_normal();
  std::string folder = full.parent_path().string();
  if (folder.empty() || folder.back() != std::filesystem::path::preferred_separator)
    folder += std::filesystem::path::preferred_separator;
  return folder;
}

}  // namespace

void TForm1::FormCreate(const std::vector<std::string>& arguments) {
  SetStatusText(QStringLiteral("Quorbel started and ready..."));
  CurrentFileName.clear();
  TakeCommandLine(arguments);
  if (!CurrentFileName.empty()) {
    SetTitleForFile();
    open.InitialDir = FullFolderOf(CurrentFileName);
    // An error that ends the first load ends the creation with it: the window then opens
    // at its design size instead of maximising.
    if (!RunGuarded(FDialogs, [this] { LoadDictionary(); })) return;
  } else {
    setWindowTitle(QString::fromLatin1(WindowTitleBase));
  }
  // Posted, not called: the window maximises once the event loop runs, after it has
  // first been shown at its design size.
  QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
}

// From the last argument to the first, so that the leftmost existing file wins.
void TForm1::TakeCommandLine(const std::vector<std::string>& arguments) {
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
    if (NamesExistingFile(*argument)) CurrentFileName = *argument;
}

void TForm1::SetTitleForFile() {
  setWindowTitle(QString::fromLatin1(WindowTitleBase) + QStringLiteral(" - ") +
                 QFile::decodeName(QByteArray::fromStdString(FileNamePart(CurrentFileName))));
}

void TForm1::Open1Click() {
  const std::optional<std::string> chosen = FDialogs.ChooseFileToOpen(open);
  if (!chosen) return;
  CurrentFileName = *chosen;
  SetTitleForFile();
  LoadDictionary();
}

void TForm1::Exit1Click() { close(); }

void TForm1::Stretch1Click() {
  Stretch1->setChecked(!Stretch1->isChecked());
  Image1->SetStretch(Stretch1->isChecked());
}

void TForm1::About1Click() { FDialogs.ShowMessage(AboutText()); }

}  // namespace quorbel
