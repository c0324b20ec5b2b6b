#pragma once
// Form1: the main window of quorbel.exe. It shows what the viewer core tells it
// (TViewerView) and hands every user event to the core's handlers; it decides nothing.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "viewer_core/viewer_view.h"
#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/label_tip.h"
#include "win32/picture_pane.h"

namespace quorbel {
class TViewerCore;
}

namespace quorbel::win32 {

// Control identifiers of the main window.
enum TMainControl : int {
  idLb = 201,
  idCbxAlpha,
  idCbxMipMap,
  idLabel1,
  idLabel2,
  idLabel3,
  idLabel4,
  idLblName,
  idLblDimensions,
  idLblFormat,
  idStatus,
  idImage1,
};

class TMainWindow final : public TViewerView {
public:
  // The window exists, hidden, at its design size in the centre of the screen once the
  // constructor returns; it shows itself with Show. With quitOnClose its closing ends the
  // thread's message loop (the program); tests leave it off.
  explicit TMainWindow(bool quitOnClose = true);
  ~TMainWindow() override;
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  // The core whose handlers the window's events run. Until one is attached, events do
  // nothing.
  void Attach(TViewerCore& core) { FCore = &core; }
  void Show(int showCommand);

  HWND Handle() const { return FWindow; }
  HACCEL Accelerators() const { return FAccelerators.Get(); }
  HWND Control(TMainControl id) const { return GetDlgItem(FWindow, id); }
  HFONT Font() const { return FFont.Get(); }
  // The tip of the format label: its whole text while the label cuts it, otherwise empty.
  const std::wstring& FormatTip() const { return FFormatTip.Text(); }
  const TPicturePane& Picture() const { return Image1; }
  // The list's lines as the core gave them (Latin-1); the list draws them from here.
  const std::vector<std::string>& ListLines() const { return FLines; }

  // TViewerView
  void SetTitle(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void ClearList() override;
  void AddListLine(const std::string& latin1) override;
  void FlushList() override;
  int ListCount() const override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  void SetDetails(const TDetailTexts& texts) override;
  void SetMipMapLines(const std::vector<std::string>& lines, int selected) override;
  int MipMapIndex() const override;
  int MipMapCount() const override;
  bool AlphaChecked() const override;
  void SetChoosersEnabled(bool alpha, bool mipMap) override;
  void ShowPicture(const TPixelGrid& grid, bool alphaView) override;
  void ClearPicture() override;
  bool StretchChecked() const override;
  void SetStretch(bool stretch) override;
  bool AllFormatsChecked() const override;
  void SetAllFormatsChecked(bool checked) override;
  void SetUndoEnabled(bool enabled) override;
  void ProcessMessages() override;
  void CloseWindow() override;
  void PostMaximize() override;
  std::unique_ptr<TBatchDialogView> CreateBatchDialog() override;
  std::string DecimalSeparator() const override;
  std::string ProgramPath() const override;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // main_controls.cpp
  void CreateControls();
  // main_layout.cpp
  void ApplyScale(TScale scale);
  void MeasureListLines(std::size_t first);
  void Layout();
  void RepaintColumn(LONG right, LONG bottom) const;
  int ValueLeft() const;
  int MipMapLeft() const;
  int LeastColumnWidth() const;
  int Panel1Width(int clientWidth) const;
  void LimitLeastSize(MINMAXINFO& limits) const;
  void PaintPanels(HDC dc) const;
  bool OnSplitter(POINT point) const;
  void DragSplitter(int x);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // main_events.cpp
  void OnCommand(WORD id, WORD code);
  void OnMenuCommand(WORD id);
  void OnDrawItem(const DRAWITEMSTRUCT& item) const;
  void OnDropFiles(HDROP drop);
  bool MayClose();
  void OnClose();
  void Run(void (TViewerCore::*handler)());
  void Run(const std::function<void()>& handler);

  HWND FWindow = nullptr;
  HWND lb = nullptr;
  HWND cbxAlpha = nullptr;
  HWND cbxMipMap = nullptr;
  HWND lblName = nullptr;
  HWND lblDimensions = nullptr;
  HWND lblFormat = nullptr;
  HWND status = nullptr;
  TLabelTip FFormatTip;  // the whole format text while the label cuts it
  TPicturePane Image1;
  HMENU FMenu = nullptr;  // owned by the window
  TAccelerators FAccelerators;
  TFont FFont;
  TScale FScale;
  int FPanel1Width;       // at 96 dpi; the splitter changes it
  RECT FPanel1{}, FPanel2{}, FPanel3{}, FSplitter{};
  bool FDragging = false;
  int FDragOffset = 0;    // of the mouse from the splitter's left edge
  HWND FFocusBeforeDisable = nullptr;
  std::vector<std::string> FLines;
  std::size_t FShownLines = 0;  // lines the list control counts (the rest wait for FlushList)
  int FWidestValue = 0;         // the longest detail text of the design's layout, in the current font
  int FLongestLine = 0;         // the widest line as drawn, in the current font
  TViewerCore* FCore = nullptr;
  bool FQuitOnClose;
};

}  // namespace quorbel::win32
