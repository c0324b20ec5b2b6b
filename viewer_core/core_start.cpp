// Start-up and the File/Options/Help commands of the main window.
#include "archive/input_address.h"
#include "archive/member_source.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"
#include "viewer_core/about_text.h"
#include "viewer_core/captions.h"
#include "viewer_core/current_file.h"
#include "viewer_core/edit_session.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

namespace {

// The message for an archive that offers nothing to choose, with the reasons its damaged
// entries cannot be read.
std::string NothingToChooseText(const TArchiveDirectory& directory) {
  std::string text = "The archive \"" + FileNamePart(directory.Path) + "\" holds no texture dictionary that can be read.";
  for (const std::string& problem : DirectoryProblems(directory)) text += "\r\n" + problem;
  return text;
}

}  // namespace

TViewerCore::TViewerCore(TViewerView& view, TDialogs& dialogs) : FView(view), FDialogs(dialogs) {
  open.Filter = captions::OpenFilter;
  open.DefaultExt = "*.txd";
}

TViewerCore::~TViewerCore() = default;

void TViewerCore::FormCreate(const std::vector<std::string>& arguments) {
  FView.SetStatusText("Quorbel started and ready...");
  // The mipmap chooser has nothing to offer until a texture is shown, which enables it.
  FView.SetChoosersEnabled(true, false);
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
    FView.SetTitle(captions::WindowTitleBase);
  }
  FView.PostMaximize();
}

// From the last argument to the first, so that the leftmost existing file wins. A
// dictionary inside an archive, ARCHIVE.img/ENTRY.txd, counts as an existing file.
void TViewerCore::TakeCommandLine(const std::vector<std::string>& arguments) {
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
    if (NamesExistingFile(*argument) || NamesArchiveMember(*argument)) CurrentFileName = *argument;
}

// The title names a dictionary inside an archive as ARCHIVE.img/ENTRY.txd, in UTF-8.
void TViewerCore::SetTitleForFile() {
  FView.SetTitle(std::string(captions::WindowTitleBase) + " - " + ShownFileName(*DictionarySourceOf(CurrentFileName)));
}

// Shows the chooser of the archive's dictionaries; the address of the one chosen, or
// nothing. Throws EFileOpenError when the archive's directory cannot be read.
std::optional<std::string> TViewerCore::ChooseDictionaryIn(const std::string& archivePath) {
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

// Unsaved changes are asked about before anything else.
void TViewerCore::Open1Click() {
  if (!ConfirmGivingUpEdits()) return;
  const std::optional<std::string> chosen = FDialogs.ChooseFileToOpen(open);
  if (chosen) OpenChosen(*chosen);
}

void TViewerCore::OpenFile(const std::string& path) {
  if (ConfirmGivingUpEdits()) OpenChosen(path);
}

// An archive is opened by choosing one of its dictionaries, which then loads as a file
// of its own would. Changes not saved are given up once another dictionary loads.
void TViewerCore::OpenChosen(const std::string& path) {
  std::string opened = path;
  if (NamesArchive(opened)) {
    const std::optional<std::string> member = ChooseDictionaryIn(opened);
    if (!member) return;
    opened = *member;
  }
  CurrentFileName = opened;
  FEdits.reset();
  ShowUndoState();
  SetTitleForFile();
  LoadDictionary();
}

void TViewerCore::Exit1Click() { FView.CloseWindow(); }

void TViewerCore::Stretch1Click() { FView.SetStretch(!FView.StretchChecked()); }

bool TViewerCore::DecodesAllFormats() const { return FView.AllFormatsChecked(); }

// Shows the selection again, so that the panel, the chooser and the picture follow the
// decoding at once.
void TViewerCore::DecodeAllFormats1Click() {
  FView.SetAllFormatsChecked(!FView.AllFormatsChecked());
  if (!CurrentFileName.empty() && FListedWalk != ListWalk() && FStoredCount > 0xFFFF) {
    // The list itself changes (a San Andreas or Xbox file): walk it again. The design's
    // walk of such a file ends past its end, so no row could be kept across.
    LoadDictionary();
    return;
  }
  ShowTextureInfo();
}

void TViewerCore::About1Click() { FDialogs.ShowMessage(AboutText()); }

}  // namespace quorbel
