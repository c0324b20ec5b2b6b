// The batch extract dialog as the user meets it: opened from the menu, filled by the core,
// driven by clicks and keys inside its own modal loop, its questions answered by script.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>

#include "dictionary/native_path.h"
#include "win32/batch_window.h"
#include "win32/dpi.h"
#include "win32/tests/window_fixture.h"
#include "win32/text.h"

namespace quorbel::win32::testing {

namespace {

HWND Item(HWND dialog, TBatchControl id) { return GetDlgItem(dialog, id); }

std::wstring LineText(HWND list, int line) {
  wchar_t text[256] = L"";
  ListView_GetItemText(list, line, 0, text, 256);
  return text;
}

bool Ticked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

class BatchTest : public WindowTest {
protected:
  void SetUp() override {
    fixtures::TDictionaryWriter writer;
    writer.Add(QuarterTexture("quarters")).Add(AlphaTexture("glass", "glassm"));
    Dictionary = Write("cars.txd", writer);
    Open(Dictionary);
    Dialogs.Calls.clear();
  }

  // Opens the dialog with Ctrl+E's command and runs script in it; the script ends it.
  void RunDialog(std::function<void(HWND dialog)> script) {
    bool ran = false;
    WhenShown(Main(), L"QuorbelBatchExtract", [&](HWND dialog) {
      ran = true;
      EXPECT_FALSE(IsWindowEnabled(Main()));
      script(dialog);
    });
    Command(cmAllTexturesinfile1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(IsWindowEnabled(Main()));
    EXPECT_EQ(FindOwned(Main(), L"QuorbelBatchExtract"), nullptr);
  }

  std::string Dictionary;
};

TEST_F(BatchTest, TheDialogOpensWithItsCaptionsLinesAndDefaults) {
  RunDialog([&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), L"Quorbel - Batch Extract");
    const HWND clb = Item(dialog, idClb);
    EXPECT_EQ(ListView_GetItemCount(clb), 2);
    for (int line = 0; line < std::min(2, ListView_GetItemCount(clb)); ++line) {
      EXPECT_EQ(LineText(clb, line), Latin1ToWide(Core.FTextures[line].ListText));
      EXPECT_TRUE(ListView_GetCheckState(clb, line));
    }
    EXPECT_EQ(WindowText(Item(dialog, idCbx1)), L"Create sub directory \"\\cars\\\"");
    EXPECT_FALSE(Ticked(Item(dialog, idCbx1)));
    EXPECT_TRUE(Ticked(Item(dialog, idCbx2)));
    EXPECT_TRUE(Ticked(Item(dialog, idCbx3)));
    EXPECT_EQ(WindowText(Item(dialog, idCbx2)), L"Export alphas if available");
    EXPECT_EQ(WindowText(Item(dialog, idCbx3)), L"Overwrite existing files");
    EXPECT_EQ(WindowText(Item(dialog, idBatchLabel4)), L"(Only mipmaps level 0 are exported!)");
    EXPECT_EQ(WindowText(Item(dialog, idEdtPath)), Utf8ToWide(NativePath(Folder.Path())));
    const HWND cmbx = Item(dialog, idCmbx);
    EXPECT_EQ(SendMessageW(cmbx, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(cmbx, CB_GETCURSEL, 0, 0), 0);
    // Every line shows whole: the column holds the longest, and the list the column.
    RECT client;
    GetClientRect(clb, &client);
    EXPECT_GE(client.right, ListView_GetColumnWidth(clb, 0));
    EXPECT_EQ(GetFocus(), clb);
    SendMessageW(Item(dialog, idButton6), BM_CLICK, 0, 0);
  });
  EXPECT_TRUE(Dialogs.Calls.empty());
  EXPECT_EQ(StatusText().rfind(L"Texture 1 - Mipmap 0", 0), 0u);
}

// Each dpi as a move to a monitor of that dpi tells it: every caption keeps room for its
// text, and the columns do not overlap.
TEST_F(BatchTest, NothingIsClippedAtEachScale) {
  RunDialog([&](HWND dialog) {
    for (const UINT dpi : {96u, 144u, 192u}) {
      RECT suggested{0, 0, 600, 300};
      SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
      LOGFONTW logFont{};
      GetObjectW(font, sizeof logFont, &logFont);
      EXPECT_EQ(logFont.lfHeight, -MulDiv(11, static_cast<int>(dpi), 96)) << dpi;
      const int box = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi);
      for (const TBatchControl id : {idBatchLabel1, idBatchLabel2, idCbx1, idCbx2, idCbx3, idBatchLabel4, idBatchLabel3,
                                     idButton1, idButton5, idButton6}) {
        RECT rect;
        GetClientRect(Item(dialog, id), &rect);
        const bool checkBox = id == idCbx1 || id == idCbx2 || id == idCbx3;
        EXPECT_GE(rect.right - (checkBox ? box : 0), TextWidth(font, WindowText(Item(dialog, id)))) << id << " at " << dpi;
      }
      RECT list, path;
      GetWindowRect(Item(dialog, idClb), &list);
      GetWindowRect(Item(dialog, idEdtPath), &path);
      EXPECT_LT(list.right, path.left) << dpi;
    }
    SendMessageW(Item(dialog, idButton6), BM_CLICK, 0, 0);
  });
}

TEST_F(BatchTest, TheTickedTextureIsExportedIntoACreatedFolder) {
  const std::string out = NativePath(Folder.File("out"));
  Dialogs.YesNoAnswers = {true};
  RunDialog([&](HWND dialog) {
    SendMessageW(Item(dialog, idButton2), BM_CLICK, 0, 0);  // None
    const HWND clb = Item(dialog, idClb);
    EXPECT_FALSE(ListView_GetCheckState(clb, 0));
    EXPECT_FALSE(ListView_GetCheckState(clb, 1));
    SendMessageW(Item(dialog, idButton3), BM_CLICK, 0, 0);  // Invert
    ListView_SetCheckState(clb, 0, FALSE);
    SetWindowTextW(Item(dialog, idEdtPath), Utf8ToWide(out).c_str());
    SendMessageW(Item(dialog, idCmbx), CB_SETCURSEL, 2, 0);  // Targa
    SendMessageW(Item(dialog, idButton5), BM_CLICK, 0, 0);
  });
  ASSERT_EQ(Dialogs.Count("question"), 1u);
  EXPECT_EQ(Dialogs.Calls[0].Caption, "Create Directory");
  EXPECT_TRUE(std::filesystem::exists(FileSystemPath(out + "/glass.tga")));
  EXPECT_FALSE(std::filesystem::exists(FileSystemPath(out + "/quarters.tga")));
  EXPECT_EQ(StatusText().rfind(L"1 of 2 texture(s) exported within ", 0), 0u) << StatusText();
}

TEST_F(BatchTest, EscapeAndTheCloseBoxCancelAndEnterExports) {
  struct TEnding {
    const char* Name;
    UINT Message;
    WPARAM Key;
    bool Exports;
  };
  const TEnding endings[] = {{"Escape", WM_KEYDOWN, VK_ESCAPE, false},
                             {"close box", WM_CLOSE, 0, false},
                             {"Enter", WM_KEYDOWN, VK_RETURN, true}};
  for (const TEnding& ending : endings) {
    const std::string out = NativePath(Folder.File(ending.Name));
    std::filesystem::create_directory(FileSystemPath(out));
    RunDialog([&](HWND dialog) {
      SetWindowTextW(Item(dialog, idEdtPath), Utf8ToWide(out).c_str());
      // Posted, as the keyboard does: the dialog's loop takes them through IsDialogMessage.
      PostMessageW(ending.Message == WM_CLOSE ? dialog : GetFocus(), ending.Message, ending.Key, 1);
    });
    EXPECT_EQ(std::filesystem::exists(FileSystemPath(out + "/quarters.bmp")), ending.Exports) << ending.Name;
  }
}

TEST_F(BatchTest, TheBrowseButtonStartsInTheDictionarysFolderAndFillsThePath) {
  const std::string chosen = Folder.File("chosen");
  Dialogs.FolderAnswers = {chosen};
  std::wstring shown;
  RunDialog([&](HWND dialog) {
    SendMessageW(Item(dialog, idButton4), BM_CLICK, 0, 0);
    shown = WindowText(Item(dialog, idEdtPath));
    SendMessageW(Item(dialog, idButton6), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(shown, Utf8ToWide(chosen));
  ASSERT_EQ(Dialogs.Count("folder"), 1u);
  EXPECT_EQ(Dialogs.Calls[0].Caption, "Choose destination directory:");
}

// Under Wine, openbox hands the keyboard to the dialog once the "Create Directory" box has
// closed, when the dialog is already on its way out; the hidden dialog passes that offer on
// to the main window only if it reads it before it is gone. Here a message stands for the
// offer: posted to the dialog as Export ends it, it reaches the dialog before the run goes on.
namespace {

WNDPROC BatchProcedure = nullptr;
bool LateMessageRead = false;
constexpr UINT LateMessage = WM_APP + 7;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LateMessage) LateMessageRead = true;
  return CallWindowProcW(BatchProcedure, window, message, wParam, lParam);
}

}  // namespace

TEST_F(BatchTest, WhatTheClosingDialogIsSentIsReadBeforeItGoes) {
  const std::string out = NativePath(Folder.File("made"));
  Dialogs.YesNoAnswers = {true};
  LateMessageRead = false;
  RunDialog([&](HWND dialog) {
    BatchProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProcedure)));
    SetWindowTextW(Item(dialog, idEdtPath), Utf8ToWide(out).c_str());
    SendMessageW(Item(dialog, idButton5), BM_CLICK, 0, 0);
    PostMessageW(dialog, LateMessage, 0, 0);
  });
  EXPECT_TRUE(LateMessageRead);
  EXPECT_TRUE(std::filesystem::exists(FileSystemPath(out + "/quarters.bmp")));
}

}  // namespace quorbel::win32::testing
