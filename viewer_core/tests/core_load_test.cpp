// Loads: what each kind of dictionary leaves in the view, and the messages on the way.
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

fixtures::TDictionaryWriter GoodDictionary() {
  return std::move(fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(AlphaTexture("glass", "glassm")));
}

fixtures::TDictionaryWriter EmptyDictionary() { return fixtures::TDictionaryWriter().Count(0); }

fixtures::TDictionaryWriter DamagedDictionary() {
  TTextureSpec damaged = AlphaTexture("glass", "glassm");
  damaged.RecordLength = 1000;
  return std::move(fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(damaged));
}

fixtures::TDictionaryWriter ZeroHeightDictionary() {
  TTextureSpec flat = ColourTexture("flat");
  flat.Height = 0;
  return std::move(fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(flat));
}

// A PNG renamed to .txd: its first chunk is not a dictionary's.
TBytes NotADictionary() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}; }

struct TLoadCase {
  const char* FileName;
  TBytes (*Bytes)();  // null: no file is written
  const char* Title;
  int Lines;
  int Selected;
  const char* Status;  // the whole text, or its start for a display
  bool Picture;
  std::size_t Messages;
  std::size_t ErrorReports;
  // The detail panel and the choosers: the new file's first texture, glass of the file
  // before (an empty dictionary keeps it), or nothing once a load failed.
  const char* DetailName;
  std::size_t MipMapLines;
  bool AlphaEnabled;
  bool MipMapEnabled;
};

void PrintTo(const TLoadCase& c, std::ostream* out) { *out << c.FileName; }

// Each load follows a good one whose second texture, glass, is shown, so that what the
// clearing step and a failure remove shows too.
class LoadOutcomeTest : public CoreTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadOutcomeTest, LeavesTheViewAsDescribed) {
  const TLoadCase& c = GetParam();
  Open(Write("first.txd", GoodDictionary()));
  Select(1);
  ASSERT_TRUE(View.AlphaEnabled);
  const std::string path = Folder.File(c.FileName);
  if (c.Bytes) fixtures::SaveFile(path, c.Bytes());
  Open(path);

  EXPECT_EQ(CurrentFileName, path);
  EXPECT_EQ(View.Title, c.Title);
  EXPECT_EQ(View.Lines.size(), static_cast<std::size_t>(c.Lines));
  EXPECT_TRUE(View.Pending.empty()) << "every line is shown, none held back";
  EXPECT_EQ(View.Selected, c.Selected);
  EXPECT_EQ(View.Status.substr(0, std::string(c.Status).size()), c.Status);
  if (std::string(c.Status).empty()) {
    EXPECT_EQ(View.Status, "");
  }
  EXPECT_EQ(View.Picture.Shown(), c.Picture);
  EXPECT_EQ(Core.HasPicture(), c.Picture);
  EXPECT_EQ(Dialogs.Count("message"), c.Messages);
  EXPECT_EQ(Errors(), c.ErrorReports);
  EXPECT_EQ(View.Details.Name, c.DetailName);
  if (std::string(c.DetailName).empty()) {
    EXPECT_EQ(View.Details, TDetailTexts{});
  }
  EXPECT_EQ(View.MipMapLines.size(), c.MipMapLines);
  EXPECT_EQ(View.MipMapSelected, c.MipMapLines == 0 ? -1 : 0);
  EXPECT_EQ(View.AlphaEnabled, c.AlphaEnabled);
  EXPECT_EQ(View.MipMapEnabled, c.MipMapEnabled);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadOutcomeTest, ::testing::Values(
  TLoadCase{"good.txd", [] { return GoodDictionary().Bytes(); }, "Quorbel 1.2 - good.txd - 2 texture(s)", 2, 0,
            "Texture 1 - Mipmap 0 loaded within ", true, 0, 0, "brick", 2, false, true},
  TLoadCase{"empty.txd", [] { return EmptyDictionary().Bytes(); }, "Quorbel 1.2 - empty.txd - 0 texture(s)", 0, -1,
            "empty.txd is empty!", false, 0, 0, "glass / glassm", 1, true, true},
  TLoadCase{"damaged.txd", [] { return DamagedDictionary().Bytes(); }, "Quorbel 1.2 - damaged.txd - 2 texture(s)",
            2, -1, "ERROR!", false, 1, 0, "", 0, false, false},
  TLoadCase{"missing.txd", nullptr, "Quorbel 1.2 - missing.txd", 0, -1, "", false, 0, 1, "", 0, false, false},
  TLoadCase{"picture.txd", NotADictionary, "Quorbel 1.2 - picture.txd", 0, -1, "", false, 0, 1, "", 0, false, false},
  TLoadCase{"zeroheight.txd", [] { return ZeroHeightDictionary().Bytes(); },
            "Quorbel 1.2 - zeroheight.txd - 2 texture(s)", 1, -1, "", false, 0, 1, "", 0, false, false}),
  [](const auto& info) { return std::string(info.param.FileName).substr(0, std::string(info.param.FileName).find('.')); });

// Records how many list lines stand behind each message box.
class TLinesAtMessage : public fixtures::TScriptedDialogs {
public:
  explicit TLinesAtMessage(const TFakeViewerView& view) : FView(view) {}
  void ShowMessage(const std::string& text) override {
    Shown.push_back(FView.Lines.size());
    TScriptedDialogs::ShowMessage(text);
  }
  std::vector<std::size_t> Shown;

private:
  const TFakeViewerView& FView;
};

// The box names the texture in UTF-8 over the lines listed so far; the list keeps the
// file's Latin-1 bytes.
TEST_F(CoreTest, FailureTextComesInUtf8OverTheLinesSoFar) {
  TTextureSpec damaged = AlphaTexture("gr\xFCn", "glassm");  // 'u' with diaeresis in Latin-1
  damaged.RecordLength = 1000;
  TLinesAtMessage dialogs(View);
  TViewerCore core(View, dialogs);
  CurrentFileName = Write("latin.txd", fixtures::TDictionaryWriter().Add(ColourTexture("brick")).Add(damaged));
  core.RunHandler([&] { core.LoadDictionary(); });
  ASSERT_EQ(dialogs.Shown, (std::vector<std::size_t>{2}));
  // Next position 188 + 12 + 1000; the file ends behind the second texture's 16 bytes.
  EXPECT_EQ(dialogs.Calls.back().Text,
            "Texture 2 of 2\r\ngr\xC3\xBCn / glassm\r\n\r\n-<[  ERROR!  ]>-\r\n\r\n"
            "Can't jump to position 1200,\r\nfile size is just 320!");
  EXPECT_EQ(View.Lines[1], "02. gr\xFCn / glassm  [1]  |  4 x 4 (16bit)");
}

TEST_F(CoreTest, UnreadableFileReportsThePlatformMessage) {
  Open(Folder.File("missing.txd"));
  ASSERT_EQ(Errors(), 1u);
  EXPECT_NE(LastText().find("missing.txd"), std::string::npos);
}

TEST_F(CoreTest, EmptyDictionaryKeepsTheDetailsOfTheLastTexture) {
  Open(Write("good.txd", GoodDictionary()));
  Open(Write("empty.txd", EmptyDictionary()));
  EXPECT_EQ(View.Details.Name, "brick");
  EXPECT_EQ(View.MipMapLines.size(), 2u);
  EXPECT_TRUE(Core.FTextures.empty());
  EXPECT_TRUE(Core.FExportFlags.empty());
}

TEST_F(CoreTest, CancelledOpenChangesNothing) {
  Open(Write("good.txd", GoodDictionary()));
  const TFakeViewerView before = View;
  Dialogs.OpenAnswers.push_back(std::nullopt);
  Core.RunHandler([this] { Core.Open1Click(); });
  EXPECT_EQ(View.Title, before.Title);
  EXPECT_EQ(View.Lines, before.Lines);
  EXPECT_EQ(View.Status, before.Status);
  ASSERT_EQ(Dialogs.OpenRequests.size(), 2u);
  EXPECT_EQ(Dialogs.OpenRequests[1].Filter, "GTA VC Texture Dictionaries|*.txd|GTA Image Archives (*.img)|*.img");
  EXPECT_EQ(Dialogs.OpenRequests[1].DefaultExt, "*.txd");
}

// A file dropped on the window opens as a chosen one does.
TEST_F(CoreTest, OpenFileLoadsWithoutTheDialog) {
  const std::string path = Write("good.txd", GoodDictionary());
  Core.RunHandler([&] { Core.OpenFile(path); });
  EXPECT_EQ(CurrentFileName, path);
  EXPECT_EQ(View.Title, "Quorbel 1.2 - good.txd - 2 texture(s)");
  EXPECT_EQ(Dialogs.Count("open"), 0u);
}

}  // namespace
}  // namespace quorbel::testing
