// The edit commands of the main window: Import Image, Replace with Image, Rename, Delete,
// Undo, Save and Save As, and the question before unsaved changes are given up.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <system_error>

#include "archive/img_edit.h"
#include "archive/input_address.h"
#include "archive/member_source.h"
#include "dictionary/folders.h"
#include "dictionary/latin1.h"
#include "dictionary/native_path.h"
#include "dictionary/write_lock.h"
#include "encode/image_textures.h"
#include "encode/texture_replacement.h"
#include "model/model_errors.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"
#include "viewer_core/captions.h"
#include "viewer_core/current_file.h"
#include "viewer_core/edit_session.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

namespace {

TOpenRequest ImageRequest() { return {captions::ImageFilter, "png", ""}; }

// A file of its own in the temporary folder, removed again when this goes.
class TTemporaryFile {
public:
  TTemporaryFile() {
    std::random_device random;
    const std::uint64_t number = (std::uint64_t{random()} << 32) ^ random();
    FPath = std::filesystem::temp_directory_path() / FileSystemPath("quorbel-save-" + std::to_string(number) + ".txd");
  }
  ~TTemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  std::string Path() const { return Utf8Path(FPath); }

private:
  std::filesystem::path FPath;
};

// A dictionary read out of an archive goes back into it: written to a file of its own
// first, which then replaces the entry the way quorbel-cli img --in-place does.
void SaveIntoArchive(const TTextureDictionary& dictionary, const TArchiveMemberSource& member) {
  TTemporaryFile written;
  SaveTextureDictionary(dictionary, written.Path());
  TArchiveEdits edits;
  edits.Replaces.push_back({Latin1ToUtf8(member.EntryName()), written.Path()});
  EditArchiveInPlace(member.ArchivePath(), edits);
}

}  // namespace

bool TViewerCore::IsModified() const { return FEdits && FEdits->Modified; }

std::unique_ptr<TDictionarySource> TViewerCore::CurrentSource() const {
  if (FEdits) return std::make_unique<TMemorySource>(FEdits->Written);
  return DictionarySourceOf(CurrentFileName);
}

// The model of the open dictionary, read when the first change is asked for. Throws the
// model's refusal of a damaged dictionary, which then stays as it is shown.
TTextureDictionary& TViewerCore::EditedDictionary() {
  if (!FEdits) {
    const std::unique_ptr<TDictionarySource> source = DictionarySourceOf(CurrentFileName);
    TTextureDictionary dictionary = ReadTextureDictionary(*source);
    TBytes bytes = TextureDictionaryBytes(dictionary);
    const std::size_t size = bytes.size();
    FEdits = std::make_unique<TEditSession>(
        TEditSession{std::move(dictionary), ShownFileName(*source), TMemorySource(CurrentFileName, std::move(bytes)), size});
  }
  return FEdits->Dictionary;
}

// The place in the model of the selected line's texture: the same place when the list
// and the model hold the same textures, else the first texture of its name.
std::size_t TViewerCore::SelectedPlace(const TTextureDictionary& dictionary) const {
  const auto row = static_cast<std::size_t>(FView.ItemIndex());
  const std::string& name = FTextures.at(row).Name;
  if (dictionary.Textures.size() == FTextures.size() && SameTextureName(TextureName(dictionary.Textures[row]), name))
    return row;
  if (const std::optional<std::size_t> found = FindTexture(dictionary, name)) return *found;
  throw EEditRefused("The dictionary holds no texture named \"" + Latin1ToUtf8(name) + "\" that could be changed.");
}

// Makes change on a copy of the open dictionary; only when it succeeds does the copy take
// the dictionary's place, the state before it kept for Undo. A refused change thus leaves
// nothing half done. Then the dictionary is listed again, row selected.
void TViewerCore::ChangeDictionary(std::size_t row, const std::function<void(TTextureDictionary&)>& change) {
  TTextureDictionary& current = EditedDictionary();
  TTextureDictionary changed = current;
  change(changed);
  const std::size_t selected = static_cast<std::size_t>(std::max(FView.ItemIndex(), 0));
  FEdits->History.Remember({std::move(current), FEdits->Modified, selected}, FEdits->WrittenSize);
  current = std::move(changed);
  FEdits->Modified = true;
  ShowEdited(row);
}

// The model is written to memory and listed again, row selected.
void TViewerCore::ShowEdited(std::size_t row) {
  TBytes bytes = TextureDictionaryBytes(FEdits->Dictionary);
  FEdits->WrittenSize = bytes.size();
  FEdits->Written = TMemorySource(CurrentFileName, std::move(bytes));
  FRowAfterLoad = row;
  ShowUndoState();
  LoadDictionary();
}

bool TViewerCore::CanUndo() const { return FEdits && !FEdits->History.Empty(); }

void TViewerCore::ShowUndoState() { FView.SetUndoEnabled(CanUndo()); }

// The dictionary goes back to the state before the last change, with the line then
// selected; back at the state read from the file, it counts as unchanged again.
void TViewerCore::Undo1Click() {
  if (!CanUndo()) return;
  TEditState previous = *FEdits->History.TakeNewest();
  FEdits->Dictionary = std::move(previous.Dictionary);
  FEdits->Modified = previous.Modified;
  ShowEdited(previous.Row);
}

void TViewerCore::ImportImage1Click() {
  if (CurrentFileName.empty()) return;
  const std::optional<std::string> image = FDialogs.ChooseFileToOpen(ImageRequest());
  if (!image) return;
  TTextureDictionary& dictionary = EditedDictionary();
  TTextureRecord texture = TextureFromImage(dictionary, *image, TextureNameOfImage(*image), {});
  ChangeDictionary(dictionary.Textures.size(), [&texture](TTextureDictionary& changed) {
    AddTexture(changed, std::move(texture));
  });
}

// The new texture keeps what edit --replace keeps; what changed unasked (a format that
// could not hold the image's alpha, a palette) is shown once the change is made.
void TViewerCore::ReplaceWithImage1Click() {
  if (!SelectsTexture()) return;
  const std::optional<std::string> image = FDialogs.ChooseFileToOpen(ImageRequest());
  if (!image) return;
  const auto row = static_cast<std::size_t>(FView.ItemIndex());
  TTextureDictionary& dictionary = EditedDictionary();
  const std::size_t place = SelectedPlace(dictionary);
  TReplacement replacement = ReplacementFromImage(dictionary, place, *image, {});
  ChangeDictionary(row, [place, &replacement](TTextureDictionary& changed) {
    ReplaceTextureAt(changed, place, std::move(replacement.Record));
  });
  if (replacement.Notes.empty()) return;
  std::string text;
  for (const std::string& note : replacement.Notes) text += (text.empty() ? "" : "\n") + note;
  FDialogs.ShowMessage(text);
}

// Asks the new name and, for a texture with alpha or an alpha name, the new alpha name (an
// empty one clears it). Both change in one step, which one Undo takes back.
void TViewerCore::Rename1Click() {
  if (!SelectsTexture()) return;
  const auto row = static_cast<std::size_t>(FView.ItemIndex());
  const TTXDImage& entry = FTextures[row];
  const std::string current = Latin1ToUtf8(entry.Name);
  const std::optional<std::string> typed = FDialogs.AskText(captions::RenameCaption, captions::RenamePrompt, current);
  if (!typed) return;
  std::optional<std::string> typedAlpha;
  const std::string currentAlpha = Latin1ToUtf8(entry.AlphaName);
  if (entry.HasAlpha || !entry.AlphaName.empty()) {
    typedAlpha = FDialogs.AskText(captions::RenameCaption, captions::RenameAlphaPrompt, currentAlpha);
    if (!typedAlpha) return;
  }
  const bool renames = *typed != current;
  const bool renamesAlpha = typedAlpha && *typedAlpha != currentAlpha;
  if (!renames && !renamesAlpha) return;
  const std::string name = TypedTextureName(*typed);
  const std::string alphaName = renamesAlpha ? TypedTextureName(*typedAlpha) : std::string();
  ChangeDictionary(row, [&](TTextureDictionary& changed) {
    const std::size_t place = SelectedPlace(changed);
    if (renames) RenameTextureAt(changed, place, name);
    if (renamesAlpha) RenameAlphaAt(changed, place, alphaName);
  });
}

void TViewerCore::Delete1Click() {
  if (!SelectsTexture()) return;
  const auto row = static_cast<std::size_t>(FView.ItemIndex());
  const std::string question = "Delete the texture \"" + Latin1ToUtf8(FTextures[row].Name) + "\"?";
  if (!FDialogs.AskYesNo(question, captions::DeleteCaption)) return;
  ChangeDictionary(row, [this](TTextureDictionary& changed) { RemoveTextureAt(changed, SelectedPlace(changed)); });
}

// Writes the changes where the dictionary came from: its file, replaced in one step, or
// its entry in the archive. Then lists it again from there.
void TViewerCore::Save1Click() {
  if (!IsModified()) return;
  const std::unique_ptr<TDictionarySource> origin = DictionarySourceOf(CurrentFileName);
  if (const auto* member = dynamic_cast<const TArchiveMemberSource*>(origin.get()))
    SaveIntoArchive(FEdits->Dictionary, *member);
  else {
    const TWriteLock lock(CurrentFileName);  // as quorbel-cli edit --in-place takes it
    SaveTextureDictionary(FEdits->Dictionary, CurrentFileName);
  }
  ListSavedFile();
}

// Writes the dictionary, changed or not, to a file of its own, which is then the open one.
void TViewerCore::SaveAs1Click() {
  if (CurrentFileName.empty()) return;
  TSaveRequest request;
  request.Filter = captions::DictionaryFilter;
  request.DefaultExt = captions::DictionaryDefaultExt;
  request.FileName = FileNamePart(ShownFileName(*DictionarySourceOf(CurrentFileName)));
  request.Title = captions::SaveDictionaryTitle;
  const std::optional<TSaveChoice> choice = FDialogs.ChooseFileToSave(request);
  if (!choice) return;
  SaveTextureDictionary(EditedDictionary(), choice->FileName);
  CurrentFileName = choice->FileName;
  ListSavedFile();
}

void TViewerCore::ListSavedFile() {
  FRowAfterLoad = static_cast<std::size_t>(std::max(FView.ItemIndex(), 0));
  FEdits.reset();
  ShowUndoState();
  SetTitleForFile();
  LoadDictionary();
}

// Yes saves (an error on the way ends the command that asked, with nothing given up), No
// gives the changes up, Cancel keeps them and ends the command.
bool TViewerCore::ConfirmGivingUpEdits() {
  if (!IsModified()) return true;
  const std::string question = "Save the changes to \"" + FEdits->ShownName + "\"?";
  switch (FDialogs.AskYesNoCancel(question, captions::ApplicationTitle)) {
    case TAnswer::Yes:
      Save1Click();
      return true;
    case TAnswer::No:
      return true;
    case TAnswer::Cancel:
      break;
  }
  return false;
}

bool TViewerCore::FormCloseQuery() { return ConfirmGivingUpEdits(); }

}  // namespace quorbel
