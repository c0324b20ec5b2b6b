// The main window's controls, created in one place; main_layout.cpp places them. Creation
// order is the Tab order: the list, the alpha box, the mipmap chooser.
#include <windows.h>
#include <commctrl.h>

#include "viewer_core/captions.h"
#include "win32/main_window.h"
#include "win32/text.h"

namespace quorbel::win32 {

namespace {

HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id,
                 DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// A label: no mnemonics (a texture name may hold "&"), no wrapping.
HWND MakeLabel(HWND parent, const std::wstring& text, int id) {
  return MakeControl(parent, WC_STATICW, text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, id);
}

}  // namespace

void TMainWindow::CreateControls() {
  // LBS_NODATA: the lines live in FLines, and a load of 100,000 textures sets the
  // list's count once instead of adding 100,000 items.
  lb = MakeControl(FWindow, WC_LISTBOXW, L"",
                   LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, idLb,
                   WS_EX_CLIENTEDGE);
  cbxAlpha = MakeControl(FWindow, WC_BUTTONW, WideText(captions::cbxAlpha), BS_AUTOCHECKBOX | WS_TABSTOP, idCbxAlpha);
  MakeLabel(FWindow, WideText(captions::Label1), idLabel1);
  cbxMipMap = MakeControl(FWindow, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, idCbxMipMap);
  MakeLabel(FWindow, WideText(captions::Label4), idLabel4);
  MakeLabel(FWindow, WideText(captions::Label2), idLabel2);
  MakeLabel(FWindow, WideText(captions::Label3), idLabel3);
  lblName = MakeLabel(FWindow, L"", idLblName);
  lblDimensions = MakeLabel(FWindow, L"", idLblDimensions);
  // The room is made for the design's format texts; a longer one of another layout ends
  // in an ellipsis, whole in the tip.
  lblFormat = MakeControl(FWindow, WC_STATICW, L"", SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX | SS_NOTIFY, idLblFormat);
  FFormatTip.Create(FWindow, lblFormat);
  Image1.Create(FWindow, idImage1);
  status = MakeControl(FWindow, STATUSCLASSNAMEW, L"", 0, idStatus);
  SendMessageW(status, SB_SIMPLE, TRUE, 0);
}

}  // namespace quorbel::win32
