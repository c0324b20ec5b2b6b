// The edit commands: changes shown at once from memory, the file untouched until Save or
// Save As, and the question before unsaved changes are given up.
#include <filesystem>

#include "archive/img_directory.h"
#include "archive/input_address.h"
#include "dictionary/byte_sink.h"
#include "dictionary/native_path.h"
#include "export/png_writer.h"
#include "model/model_reader.h"
#include "model/texture_names.h"
#include "tests/support/archive_writer.h"
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

// brick (DXT1, red, two levels), glass (DXT3 with alpha, alpha name glassm) and road.
fixtures::TDictionaryWriter Walls() {
  return std::move(fixtures::TDictionaryWriter()
                       .Add(ColourTexture("brick"))
                       .Add(AlphaTexture("glass", "glassm"))
                       .Add(ColourTexture("road")));
}

std::vector<std::string> StoredNames(const TDictionarySource& source) {
  std::vector<std::string> names;
  for (const TTextureRecord& record : ReadTextureDictionary(source).Textures) names.push_back(TextureName(record));
  return names;
}

std::vector<std::string> StoredNames(const std::string& path) { return StoredNames(TFileSource(path)); }

class EditTest : public CoreTest {
protected:
  // An 8 x 8 PNG of one colour.
  std::string Image(const std::string& name, TPixel colour) {
    TPixelGrid grid;
    grid.Resize(8, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
      for (std::uint32_t x = 0; x < 8; ++x) grid.At(x, y) = colour;
    TMemorySink png;
    WritePngTo(png, grid);
    fixtures::SaveFile(Folder.File(name), png.Bytes());
    return Folder.File(name);
  }
  void Run(void (TViewerCore::*handler)()) {
    Core.RunHandler([this, handler] { (Core.*handler)(); });
  }
  void Import(const std::string& image) {
    Dialogs.OpenAnswers.push_back(image);
    Run(&TViewerCore::ImportImage1Click);
  }
  void Rename(int line, const std::optional<std::string>& typed) {
    Select(line);
    Dialogs.TextAnswers.push_back(typed);
    Run(&TViewerCore::Rename1Click);
  }
  void Delete(int line, bool yes) {
    Select(line);
    Dialogs.YesNoAnswers.push_back(yes);
    Run(&TViewerCore::Delete1Click);
  }
  std::string ShownName() const { return View.Details.Name; }
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names;
    for (const TTXDImage& entry : Core.FTextures) names.push_back(entry.Name);
    return names;
  }
};

TEST_F(EditTest, ImportShowsTheTextureAtOnceAndOnlySaveWritesIt) {
  const std::string path = Write("walls.txd", Walls());
  const TBytes original = fixtures::LoadFile(path);
  Open(path);
  Import(Image("moss.png", 0xFF00FF00));
  ASSERT_EQ(Errors(), 0u) << LastText();
  EXPECT_EQ(View.Title, "Quorbel 1.2 - walls.txd* - 4 texture(s)");
  ASSERT_EQ(View.Lines.size(), 4u);
  EXPECT_EQ(View.Selected, 3);
  EXPECT_EQ(ShownName(), "moss");
  EXPECT_EQ(View.MipMapLines.size(), 4u);  // 8, 4, 2, 1
  ASSERT_EQ(View.Picture.Width, 8u);
  const std::uint32_t pixel = View.Picture.At(3, 3);
  EXPECT_GT((pixel >> 8) & 0xFF, 240u);
  EXPECT_LT((pixel >> 16) & 0xFF, 8u);
  EXPECT_TRUE(Core.IsModified());
  EXPECT_EQ(fixtures::LoadFile(path), original);

  // The game's own decoding reads the changes from memory as well.
  View.AllFormats = true;
  Select(3);
  EXPECT_EQ(View.Details.Format, "16bit; DXT1 Compressed");
  EXPECT_EQ(View.Picture.At(3, 3), 0xFF00FF00);  // 6 bits widened as the game does

  Run(&TViewerCore::Save1Click);
  EXPECT_EQ(Errors(), 0u);
  EXPECT_FALSE(Core.IsModified());
  EXPECT_EQ(View.Title, "Quorbel 1.2 - walls.txd - 4 texture(s)");
  EXPECT_EQ(View.Selected, 3);
  EXPECT_EQ(StoredNames(path), (std::vector<std::string>{"brick", "glass", "road", "moss"}));
}

TEST_F(EditTest, RenameReplaceAndDeleteChangeTheSelectedTexture) {
  const std::string path = Write("walls.txd", Walls());
  Open(path);

  Rename(0, "Br\xC3\xBC" "cke");  // UTF-8 as typed, Latin-1 as stored
  EXPECT_EQ(View.Selected, 0);
  EXPECT_EQ(ShownName(), "Br\xC3\xBC" "cke");
  EXPECT_EQ(Dialogs.Calls.back().Text, "New name:|brick");

  Select(1);
  const TDetailTexts glass = View.Details;
  Dialogs.OpenAnswers.push_back(Image("clear.png", 0x80FFFFFF));
  Run(&TViewerCore::ReplaceWithImage1Click);
  ASSERT_EQ(Errors(), 0u) << LastText();
  EXPECT_EQ(View.Selected, 1);
  EXPECT_EQ(View.Details.Name, glass.Name);
  EXPECT_EQ(View.Details.Format, glass.Format);  // its DXT3 kept
  EXPECT_NE(View.Details.Dimensions, glass.Dimensions);  // 8 x 8 now

  Delete(2, false);
  EXPECT_EQ(View.Lines.size(), 3u);
  Delete(2, true);
  EXPECT_EQ(Dialogs.Calls.back().Text, "Delete the texture \"road\"?");
  EXPECT_EQ(View.Lines.size(), 2u);
  EXPECT_EQ(View.Selected, 1);  // the line before takes the selection

  Dialogs.SaveAnswers.push_back(TSaveChoice{Folder.File("new.txd"), 1});
  Run(&TViewerCore::SaveAs1Click);
  EXPECT_EQ(Dialogs.SaveRequests.back().FileName, "walls.txd");
  EXPECT_EQ(StoredNames(Folder.File("new.txd")), (std::vector<std::string>{"Br\xFC" "cke", "glass"}));
  EXPECT_EQ(StoredNames(path), (std::vector<std::string>{"brick", "glass", "road"}));
  EXPECT_EQ(CurrentFileName, Folder.File("new.txd"));
  EXPECT_EQ(View.Title, "Quorbel 1.2 - new.txd - 2 texture(s)");
  const TTextureDictionary saved = ReadTextureDictionary(TFileSource(Folder.File("new.txd")));
  EXPECT_EQ(AlphaName(saved.Textures[1]), "glassm");
}

// Replace with Image keeps what edit --replace keeps, through the same function: brick's two
// levels stay two; its DXT1 cannot hold half alpha, so it becomes DXT3, and a message says so.
TEST_F(EditTest, ReplaceKeepsTheLevelCountAndSaysWhyTheFormatChanged) {
  Open(Write("walls.txd", Walls()));
  Select(0);
  Dialogs.OpenAnswers.push_back(Image("clear.png", 0x80FFFFFF));
  Run(&TViewerCore::ReplaceWithImage1Click);
  ASSERT_EQ(Errors(), 0u) << LastText();
  EXPECT_EQ(View.MipMapLines.size(), 2u);
  View.AllFormats = true;
  Select(0);
  EXPECT_EQ(View.Details.Format, "16bit; DXT3 Compressed");
  ASSERT_FALSE(Dialogs.Calls.empty());
  EXPECT_EQ(Dialogs.Calls.back().Kind, "message");
  EXPECT_EQ(Dialogs.Calls.back().Text, "Texture \"brick\" is DXT1, which cannot hold the alpha between 0 and 255 of "
                                       "image \"" + Folder.File("clear.png") + "\"; it is now DXT3.");
}

// Extract > Actual Image as DDS, then Replace with Image of that file: the texture goes
// back as it was, every byte of the dictionary with it.
TEST_F(EditTest, ATextureSavedAsDdsAndPutBackLeavesTheDictionaryAsItWas) {
  const std::string path = Write("walls.txd", Walls());
  const TBytes original = fixtures::LoadFile(path);
  Open(path);
  for (int line : {0, 1}) {
    Select(line);
    const std::string dds = Folder.File("line" + std::to_string(line) + ".dds");
    Dialogs.SaveAnswers.push_back(TSaveChoice{dds, 5});
    Run(&TViewerCore::SaveImage1Click);
    Dialogs.OpenAnswers.push_back(dds);
    Run(&TViewerCore::ReplaceWithImage1Click);
  }
  ASSERT_EQ(Errors(), 0u) << LastText();
  EXPECT_TRUE(Core.IsModified());
  Run(&TViewerCore::Save1Click);
  EXPECT_EQ(fixtures::LoadFile(path), original);
}

// A refused change shows its reason and changes nothing.
TEST_F(EditTest, RefusedChangesLeaveTheDictionaryAsItWas) {
  const std::string path = Write("walls.txd", Walls());
  Open(path);
  const std::vector<std::string> lines = View.Lines;
  struct TCase {
    std::string Typed;
    std::string Reason;
  };
  for (const TCase& refused : {TCase{"ROAD", "already holds a texture named \"road\""},
                               TCase{"\xE4\xB8\x80", "beyond Latin-1"},
                               TCase{std::string(32, 'x'), "31"}}) {
    Rename(0, refused.Typed);
    ASSERT_EQ(Dialogs.Calls.back().Kind, "error") << refused.Typed;
    EXPECT_NE(LastText().find(refused.Reason), std::string::npos) << LastText();
  }
  Import(Image("Glass.png", 0xFF0000FF));
  EXPECT_NE(LastText().find("already holds a texture named \"glass\""), std::string::npos) << LastText();
  Rename(0, std::nullopt);  // cancelled
  Rename(0, "brick");       // unchanged
  EXPECT_EQ(View.Lines, lines);
  EXPECT_EQ(View.Title, "Quorbel 1.2 - walls.txd - 3 texture(s)");
  EXPECT_FALSE(Core.IsModified());

  // A dictionary that is cut short is shown as far as it goes, but not changed.
  TBytes cut = Walls().Bytes();
  cut.resize(cut.size() - 20);
  fixtures::SaveFile(Folder.File("cut.txd"), cut);
  Dialogs.Calls.clear();
  Open(Folder.File("cut.txd"));
  Delete(0, true);
  EXPECT_EQ(Dialogs.Count("error"), 1u);
  EXPECT_EQ(fixtures::LoadFile(Folder.File("cut.txd")), cut);
}

TEST_F(EditTest, UnsavedChangesAreAskedAboutBeforeTheyAreGivenUp) {
  const std::string path = Write("walls.txd", Walls());
  const std::string other = Write("other.txd", fixtures::TDictionaryWriter().Add(ColourTexture("one")));
  Open(path);
  EXPECT_TRUE(Core.FormCloseQuery());  // nothing to ask
  EXPECT_EQ(Dialogs.Count("choice"), 0u);

  Delete(0, true);
  Dialogs.YesNoCancelAnswers = {TAnswer::Cancel};
  EXPECT_FALSE(Core.FormCloseQuery());
  EXPECT_EQ(Dialogs.Calls.back().Text, "Save the changes to \"walls.txd\"?");
  Dialogs.YesNoCancelAnswers = {TAnswer::Cancel};
  Open(other);  // the open dialog is not even shown
  EXPECT_EQ(Dialogs.OpenAnswers.size(), 1u);
  Dialogs.OpenAnswers.clear();
  EXPECT_EQ(View.Lines.size(), 2u);

  Dialogs.YesNoCancelAnswers = {TAnswer::No};
  EXPECT_TRUE(Core.FormCloseQuery());
  EXPECT_EQ(StoredNames(path).size(), 3u);

  Dialogs.YesNoCancelAnswers = {TAnswer::Yes};
  EXPECT_TRUE(Core.FormCloseQuery());
  EXPECT_EQ(StoredNames(path), (std::vector<std::string>{"glass", "road"}));

  Delete(0, true);
  Dialogs.YesNoCancelAnswers = {TAnswer::No};
  Open(other);
  EXPECT_EQ(View.Title, "Quorbel 1.2 - other.txd - 1 texture(s)");
  EXPECT_FALSE(Core.IsModified());
  EXPECT_EQ(StoredNames(path), (std::vector<std::string>{"glass", "road"}));
}

// Rename asks the alpha name too of a texture that has alpha; the name and the alpha name
// change together or not at all, and one Undo takes both back.
TEST_F(EditTest, RenameChangesTheAlphaNameWithTheName) {
  const std::string path = Write("walls.txd", Walls());
  Open(path);
  Rename(0, "brick");
  EXPECT_EQ(Dialogs.Count("text"), 1u);  // an opaque texture without an alpha name: no second question

  struct TCase {
    const char* Label;
    std::optional<std::string> Name;
    std::optional<std::string> AlphaName;
    std::string StoredName;
    std::string StoredAlphaName;  // Latin-1
    const char* Refusal;          // a part of the error shown, or nullptr
  };
  const TCase cases[] = {
      {"alpha_only", "glass", "glassa", "glass", "glassa", nullptr},
      {"both", "pane", "panem", "pane", "panem", nullptr},
      {"alpha_cleared", "glass", "", "glass", "", nullptr},
      {"latin1", "glass", "gl\xC3\xA4s", "glass", "gl\xE4s", nullptr},
      {"unchanged", "glass", "glassm", "glass", "glassm", nullptr},
      {"alpha_cancelled", "pane", std::nullopt, "glass", "glassm", nullptr},
      {"alpha_too_long", "pane", std::string(32, 'a'), "glass", "glassm", "31"},
      {"alpha_beyond_latin1", "pane", "\xE4\xB8\x80", "glass", "glassm", "beyond Latin-1"},
  };
  for (const TCase& c : cases) {
    Dialogs.Calls.clear();
    Select(1);
    Dialogs.TextAnswers = {c.Name, c.AlphaName};
    Run(&TViewerCore::Rename1Click);
    ASSERT_GE(Dialogs.Calls.size(), 2u) << c.Label;
    EXPECT_EQ(Dialogs.Calls[1].Text, "New alpha name:|glassm") << c.Label;
    EXPECT_EQ(Dialogs.Count("error"), c.Refusal ? 1u : 0u) << c.Label;
    if (c.Refusal) EXPECT_NE(LastText().find(c.Refusal), std::string::npos) << LastText();
    EXPECT_EQ(Core.FTextures.at(1).Name, c.StoredName) << c.Label;
    EXPECT_EQ(Core.FTextures.at(1).AlphaName, c.StoredAlphaName) << c.Label;
    const bool changed = c.StoredName != "glass" || c.StoredAlphaName != "glassm";
    EXPECT_EQ(Core.IsModified(), changed) << c.Label;
    if (!changed) continue;
    Run(&TViewerCore::Undo1Click);
    EXPECT_EQ(Core.FTextures.at(1).Name, "glass") << c.Label;
    EXPECT_EQ(Core.FTextures.at(1).AlphaName, "glassm") << c.Label;
    EXPECT_FALSE(Core.IsModified()) << c.Label;
  }

  Select(1);
  Dialogs.TextAnswers = {"pane", "panem"};
  Run(&TViewerCore::Rename1Click);
  Run(&TViewerCore::Save1Click);
  const TTextureDictionary saved = ReadTextureDictionary(TFileSource(path));
  EXPECT_EQ(TextureName(saved.Textures[1]), "pane");
  EXPECT_EQ(AlphaName(saved.Textures[1]), "panem");
}

// Undo goes back one change at a time, with the line then selected, until the dictionary is
// as read from its file; Save after Undo writes the state Undo went back to.
TEST_F(EditTest, UndoTakesBackChangesAndSaveWritesTheStateUndoneTo) {
  const std::string path = Write("walls.txd", Walls());
  const TBytes original = fixtures::LoadFile(path);
  Open(path);
  EXPECT_FALSE(View.UndoEnabled);
  Rename(0, "ROAD");  // refused: nothing to undo
  EXPECT_FALSE(View.UndoEnabled);
  Run(&TViewerCore::Undo1Click);
  EXPECT_EQ(View.Lines.size(), 3u);

  Delete(2, true);
  EXPECT_TRUE(View.UndoEnabled);
  Rename(0, "wall");
  Import(Image("moss.png", 0xFF00FF00));
  ASSERT_EQ(Errors(), 1u) << LastText();  // the refused rename only
  const struct {
    std::vector<std::string> Names;
    int Selected;
    bool Modified;
  } steps[] = {{{"wall", "glass"}, 0, true}, {{"brick", "glass"}, 0, true}, {{"brick", "glass", "road"}, 2, false}};
  for (const auto& step : steps) {
    Run(&TViewerCore::Undo1Click);
    EXPECT_EQ(ListedNames(), step.Names);
    EXPECT_EQ(View.Selected, step.Selected);
    EXPECT_EQ(Core.IsModified(), step.Modified);
  }
  EXPECT_EQ(View.Title, "Quorbel 1.2 - walls.txd - 3 texture(s)");
  EXPECT_FALSE(View.UndoEnabled);
  Run(&TViewerCore::Undo1Click);  // nothing left: nothing happens
  EXPECT_EQ(View.Lines.size(), 3u);
  EXPECT_EQ(fixtures::LoadFile(path), original);

  Delete(1, true);
  Rename(0, "wall");
  Run(&TViewerCore::Undo1Click);
  Run(&TViewerCore::Save1Click);
  ASSERT_EQ(Errors(), 1u) << LastText();
  EXPECT_EQ(StoredNames(path), (std::vector<std::string>{"brick", "road"}));
  EXPECT_FALSE(View.UndoEnabled);  // Save ends the changes it wrote
}

// Save puts a dictionary opened from an archive back into its entry; the other entries
// keep their bytes.
TEST_F(EditTest, SaveWritesADictionaryBackIntoItsArchive) {
  const std::string archive = Folder.File("gta3.img");
  const TBytes model = TBytes(2048, 7);
  fixtures::TArchiveWriter()
      .Add({.Name = "walls.txd", .Data = Walls().Bytes()})
      .Add({.Name = "walls.dff", .Data = model})
      .SaveV1(archive, Folder.File("gta3.dir"));
  Dialogs.MemberAnswers.push_back("walls.txd");
  Open(archive);
  Delete(1, true);
  EXPECT_EQ(View.Title, "Quorbel 1.2 - gta3.img/walls.txd* - 2 texture(s)");
  Run(&TViewerCore::Save1Click);
  ASSERT_EQ(Errors(), 0u) << LastText();
  EXPECT_EQ(View.Title, "Quorbel 1.2 - gta3.img/walls.txd - 2 texture(s)");
  const TInput member = IdentifyInput(archive + "/walls.txd");
  ASSERT_EQ(member.Kind, TInputKind::ArchiveMember) << member.Problem;
  EXPECT_EQ(StoredNames(*member.Source), (std::vector<std::string>{"brick", "road"}));
  const TArchiveDirectory directory = ReadArchiveDirectory(archive);
  const TArchiveEntry* dff = FindEntry(directory, "walls.dff");
  ASSERT_NE(dff, nullptr);
  const TBytes bytes = fixtures::LoadFile(archive);
  ASSERT_GE(bytes.size(), dff->Offset + dff->Size);
  EXPECT_EQ(TBytes(bytes.begin() + static_cast<std::ptrdiff_t>(dff->Offset),
                   bytes.begin() + static_cast<std::ptrdiff_t>(dff->Offset + dff->Size)),
            model);
}

}  // namespace
}  // namespace quorbel::testing
