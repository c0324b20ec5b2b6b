// The user's events in the main window, each handed to its handler in the core. Every
// handler runs through the core's RunHandler: an exception ends it and is reported, and
// the window goes on. Changes made from code (a selection, a chooser line) send no
// notification, so they run nothing.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "dictionary/native_path.h"
#include "viewer_core/viewer_core.h"
#include "win32/list_drawing.h"
#include "win32/main_window.h"
#include "win32/menu.h"

namespace quorbel::win32 {

void TMainWindow::Run(void (TViewerCore::*handler)()) {
  if (FCore) FCore->RunHandler([this, handler] { (FCore->*handler)(); });
}

void TMainWindow::Run(const std::function<void()>& handler) {
  if (FCore) FCore->RunHandler(handler);
}

void TMainWindow::OnCommand(WORD id, WORD code) {
  switch (id) {
    case idLb:
      if (code == LBN_SELCHANGE) Run(&TViewerCore::lbClick);
      return;
    case idCbxAlpha:
      if (code == BN_CLICKED) Run(&TViewerCore::cbxAlphaClick);
      return;
    case idCbxMipMap:
      if (code == CBN_SELCHANGE) Run(&TViewerCore::cbxMipMapChange);
      return;
    default:
      OnMenuCommand(id);
  }
}

void TMainWindow::OnMenuCommand(WORD id) {
  switch (id) {
    case cmOpen1: return Run(&TViewerCore::Open1Click);
    case cmSave1: return Run(&TViewerCore::Save1Click);
    case cmSaveAs1: return Run(&TViewerCore::SaveAs1Click);
    case cmSaveImage1: return Run(&TViewerCore::SaveImage1Click);
    case cmAllTexturesinfile1: return Run(&TViewerCore::AllTexturesinfile1Click);
    case cmExit1: return Run(&TViewerCore::Exit1Click);
    case cmImportImage1: return Run(&TViewerCore::ImportImage1Click);
    case cmReplaceWithImage1: return Run(&TViewerCore::ReplaceWithImage1Click);
    case cmRename1: return Run(&TViewerCore::Rename1Click);
    case cmDelete1: return Run(&TViewerCore::Delete1Click);
    case cmUndo1: return Run(&TViewerCore::Undo1Click);
    case cmReload1: return Run(&TViewerCore::Reload1Click);
    case cmStretch1: return Run(&TViewerCore::Stretch1Click);
    case cmDecodeAllFormats1: return Run(&TViewerCore::DecodeAllFormats1Click);
    case cmRegisterFileType1: return Run(&TViewerCore::RegisterFileType1Click);
    case cmAbout1: return Run(&TViewerCore::About1Click);
  }
}

void TMainWindow::OnDrawItem(const DRAWITEMSTRUCT& item) const {
  if (item.CtlID != idLb) return;
  RECT area = item.rcItem;
  if (item.itemID < FLines.size() && item.itemAction != ODA_FOCUS)
    DrawListLine(item.hDC, area, FLines[item.itemID], (item.itemState & ODS_SELECTED) != 0, FFont.Get(), FScale(2));
  // The list draws its focus frame after the line, as the old list did.
  if ((item.itemState & ODS_FOCUS) || item.itemAction == ODA_FOCUS) DrawFocusRect(item.hDC, &area);
}

// The first file dropped on the window is opened as the Open command opens a chosen one.
void TMainWindow::OnDropFiles(HDROP drop) {
  TDrop owned(drop);
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  if (length == 0) return;
  std::wstring path(length + 1, L'\0');
  path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
  owned.Reset();
  SetForegroundWindow(FWindow);
  const std::string utf8 = WideToUtf8(path);
  Run([this, &utf8] { FCore->OpenFile(utf8); });
}

// The close box, Alt+F4 and Exit all come here. The core may ask about unsaved changes
// first; Cancel, or a save that fails (reported by RunHandler), keeps the window.
// A save that fails on the way keeps the window, its changes with it.
bool TMainWindow::MayClose() {
  bool mayClose = true;
  if (FCore && !FCore->RunHandler([this, &mayClose] { mayClose = FCore->FormCloseQuery(); })) return false;
  return mayClose;
}

void TMainWindow::OnClose() {
  if (MayClose()) DestroyWindow(FWindow);
}

}  // namespace quorbel::win32
