// Start-up and the File/Options/Help commands of the main window.
#include <QAction>
#include <QFile>
#include <QMetaObject>
#include <filesystem>
#include <system_error>

#include "archive/input_address.h"
#include "archive/member_source.h"
#include "dictionary/catalogue.h"
#include "dictionary/latin1.h"
#include "viewer_core/about_text.h"
#include "viewer_core/current_file.h"
#include "viewer/form1.h"
#include "viewer/image_view.h"

namespace quorbel {

namespace {

// The message for an archive that offers nothing to choose, with the reasons its damaged
// entries cannot be read.
std::string NothingToChooseText(const TArchiveDirectory& directory) {
  std::string text = "The archive \"" + FileNamePart(directory.Path) + "\" holds no texture dictionary that can be read.";
  for (const std::string& problem : DirectoryProblems(directory)) text += "\r\n" + problem;
  return text;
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
  if (!CurrentFileName.empty()) open.InitialDir = FullFolderOf(FileOnDiskOf(CurrentFileName));
  // An archive named on the command line asks for one of its dictionaries before the
  // window shows; a cancel, or an archive that cannot be read, starts without one.
  if (NamesArchive(CurrentFileName)) {
    std::optional<std::string> member;
    RunGuarded(FDialogs, [&] { member = ChooseDictionaryIn(CurrentFileName); });
    CurrentFileName = member.value_or(std::string());
  }
  if (!CurrentFileName.empty()) {
    SetTitleForFile();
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

// From the last argument to the first, so that the leftmost existing file wins. A
// dictionary inside an archive, ARCHIVE.img/ENTRY.txd, counts as an existing file.
void TForm1::TakeCommandLine(const std::vector<std::string>& arguments) {
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
    if (NamesExistingFile(*argument) || NamesArchiveMember(*argument)) CurrentFileName = *argument;
}

// The title names a dictionary inside an archive as ARCHIVE.img/ENTRY.txd.
void TForm1::SetTitleForFile() {
  setWindowTitle(QString::fromLatin1(WindowTitleBase) + QStringLiteral(" - ") +
                 QFile::decodeName(QByteArray::fromStdString(DictionarySourceOf(CurrentFileName)->FileName())));
}

// Shows the chooser of the archive's dictionaries; the address of the one chosen, or
// nothing. Throws EFileOpenError when the archive's directory cannot be read.
std::optional<std::string> TForm1::ChooseDictionaryIn(const std::string& archivePath) {
  const TInput input = IdentifyInput(archivePath);
  if (input.Kind != TInputKind::Archive) throw EFileOpenError(input.Problem);
  const std::vector<const TArchiveEntry*> entries = DictionaryEntries(*input.Directory);
  if (entries.empty()) {
    FDialogs.ShowMessage(NothingToChooseText(*input.Directory));
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const TArchiveEntry* entry : entries) names.push_back(Latin1ToUtf8(entry->Name));
  const std::optional<std::size_t> chosen = FDialogs.ChooseArchiveMember(FileNamePart(archivePath), names);
  if (!chosen || *chosen >= entries.size()) return std::nullopt;
  return TArchiveMemberSource(*input.Directory, *entries[*chosen]).Path();
}

// An archive is opened by choosing one of its dictionaries, which then loads as a file
// of its own would.
void TForm1::Open1Click() {
  const std::optional<std::string> chosen = FDialogs.ChooseFileToOpen(open);
  if (!chosen) return;
  std::string path = *chosen;
  if (NamesArchive(path)) {
    const std::optional<std::string> member = ChooseDictionaryIn(path);
    if (!member) return;
    path = *member;
  }
  CurrentFileName = path;
  SetTitleForFile();
  LoadDictionary();
}

void TForm1::Exit1Click() { close(); }

void TForm1::Stretch1Click() {
  Stretch1->setChecked(!Stretch1->isChecked());
  Image1->SetStretch(Stretch1->isChecked());
}

// Shows the selection again, so that the panel, the chooser and the picture follow the
// decoding at once.
void TForm1::DecodeAllFormats1Click() {
  DecodeAllFormats1->setChecked(!DecodeAllFormats1->isChecked());
  ShowTextureInfo();
}

void TForm1::About1Click() { FDialogs.ShowMessage(AboutText()); }

}  // namespace quorbel
