// The batch extract dialog's controls, created in one place in the order of the Tab key,
// and their places: the form's, at 96 dpi, scaled to the owner's dpi. The list is made
// wide enough for its longest line, and the right column for its longest caption.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "viewer_core/captions.h"
#include "win32/batch_window.h"
#include "win32/modal.h"
#include "win32/text.h"

namespace quorbel::win32 {

namespace {

namespace batch = captions::batch;

// The smallest window, at 96 dpi, has a client area 2 + 201 + 7 + 225 + 2 = 437 pixels wide and
// 189 + 2 * 2 = 193 high. Layout widens the list and the right column from there, but leaves the
// height alone.
constexpr int Border = 2;
constexpr int ListWidth = 201;
constexpr int ColumnGap = 7;
constexpr int RightWidth = 225;
constexpr int ClientHeight = 189;

// Every control starts with no size at the origin; Layout gives it its place. The id travels in
// the menu argument, as Win32 has it for child windows, and Control finds the window by it later.
HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id,
                 DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

HWND MakeButton(HWND parent, const char* caption, int id, DWORD style = BS_PUSHBUTTON) {
  return MakeControl(parent, WC_BUTTONW, WideText(caption), style | WS_TABSTOP, id);
}

void Place(HWND control, int left, int top, int width, int height) {
  SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Measures the caption the control has now, so a text set through SetSubDirCaption before Layout
// counts in the width.
int CaptionWidth(HWND control, HFONT font) { return TextWidth(font, WindowText(control)); }

}  // namespace

void TBatchWindow::CreateControls() {
  MakeControl(FWindow, WC_STATICW, WideText(batch::Label1), SS_LEFTNOWORDWRAP | SS_NOPREFIX, idBatchLabel1);
  clb = MakeControl(FWindow, WC_LISTVIEWW, L"",
                    LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, idClb,
                    WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(clb, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  // A report list shows its items only through a column. This one has no width yet: Layout fits it
  // to the lines once they are in.
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  SendMessageW(clb, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  MakeButton(FWindow, batch::Button1, idButton1);
  MakeButton(FWindow, batch::Button2, idButton2);
  MakeButton(FWindow, batch::Button3, idButton3);
  MakeControl(FWindow, WC_STATICW, WideText(batch::Label2), SS_LEFTNOWORDWRAP | SS_NOPREFIX, idBatchLabel2);
  MakeControl(FWindow, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, idEdtPath, WS_EX_CLIENTEDGE);
  MakeButton(FWindow, batch::Button4, idButton4);
  MakeButton(FWindow, batch::Button5, idButton5, BS_DEFPUSHBUTTON);
  MakeButton(FWindow, batch::Button6, idButton6);
  MakeButton(FWindow, batch::cbx1, idCbx1, BS_AUTOCHECKBOX);
  MakeButton(FWindow, batch::cbx2, idCbx2, BS_AUTOCHECKBOX);
  MakeButton(FWindow, batch::cbx3, idCbx3, BS_AUTOCHECKBOX);
  SendMessageW(Control(idCbx2), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Control(idCbx3), BM_SETCHECK, BST_CHECKED, 0);
  MakeControl(FWindow, WC_STATICW, WideText(batch::Label4), SS_CENTER | SS_NOPREFIX, idBatchLabel4);
  MakeControl(FWindow, WC_STATICW, WideText(batch::Label3), SS_LEFTNOWORDWRAP | SS_NOPREFIX, idBatchLabel3);
  const HWND cmbx = MakeControl(FWindow, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, idCmbx);
  // The box does not sort, so its lines keep the order of the array and FormatIndex is a place in
  // that array.
  for (const char* line : batch::cmbx)
    SendMessageW(cmbx, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(line).c_str()));
  // Without a first choice CB_GETCURSEL would return CB_ERR (-1) until the user picked a line.
  SendMessageW(cmbx, CB_SETCURSEL, 0, 0);
}

// Measures first, then places the controls, then sizes the window around them. FScale and FFont
// must already belong to the same dpi. It runs from ShowModal and again at each change of dpi, so
// it works out everything anew and keeps no earlier result.
void TBatchWindow::Layout() {
  const TScale s = FScale;
  const HFONT font = FFont.Get();
  const int textHeight = std::max(s(13), TextHeight(font));
  // What a check box needs beside its caption: the tick square and 8 pixels (at 96 dpi) to spare.
  const int box = GetSystemMetricsForDpi(SM_CXMENUCHECK, s.Dpi) + s(8);

  // The list: as wide as its longest line, up to half the screen; beyond that it scrolls
  // and shows a cut line whole in a tip.
  ListView_SetColumnWidth(clb, 0, LVSCW_AUTOSIZE);
  // The column's width covers the text alone; the vertical scroll bar and the borders are added,
  // or a full list would need to scroll sideways.
  const int lines = ListView_GetColumnWidth(clb, 0) + GetSystemMetricsForDpi(SM_CXVSCROLL, s.Dpi) +
                    4 * GetSystemMetricsForDpi(SM_CXEDGE, s.Dpi);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. On a screen 1920 wide at 96 dpi, lines needing 150 pixels give 201, 500 give 500
  // and 1200 give 960.
  const int listWidth = std::clamp(lines, s(ListWidth), std::max(s(ListWidth), GetSystemMetrics(SM_CXSCREEN) / 2));

  int rightWidth = s(RightWidth);
  for (const TBatchControl id : {idCbx1, idCbx2, idCbx3})
    rightWidth = std::max(rightWidth, CaptionWidth(Control(id), font) + box);
  rightWidth = std::max(rightWidth, CaptionWidth(Control(idBatchLabel4), font));
  const int label3Width = std::max(s(53), CaptionWidth(Control(idBatchLabel3), font));
  // The box stands 3 pixels right of the label and no nearer than 56: at 96 dpi a label of 53
  // gives 56, one of 70 gives 73.
  const int cmbxLeft = std::max(s(56), label3Width + s(3));
  int cmbxWidth = s(169);
  for (const char* line : captions::batch::cmbx)
    cmbxWidth = std::max(cmbxWidth, TextWidth(font, WideText(line)) + GetSystemMetricsForDpi(SM_CXVSCROLL, s.Dpi) +
                                        s(8));
  // The label and the box share a row, so the column must hold both together.
  rightWidth = std::max(rightWidth, cmbxLeft + cmbxWidth);

  const int b = s(Border);
  const int x = b + listWidth + s(ColumnGap);  // the right column
  Place(Control(idBatchLabel1), b, b, listWidth, textHeight);
  Place(clb, b, b + s(16), listWidth, s(153));
  // Relies on the three ids following one another in TBatchControl. At 96 dpi the buttons start 0,
  // 68 and 136 pixels from the border, and the last ends at 201, the list's least width.
  for (const TBatchControl id : {idButton1, idButton2, idButton3})
    Place(Control(id), b + s(68) * (id - idButton1), b + s(171), s(65), s(17));
  Place(Control(idBatchLabel2), x, b, rightWidth, textHeight);
  Place(Control(idEdtPath), x, b + s(16), rightWidth - s(32), s(21));
  Place(Control(idButton4), x + rightWidth - s(25), b + s(16), s(25), s(21));
  Place(Control(idCbx1), x, b + s(40), rightWidth, s(17));
  Place(Control(idCbx2), x, b + s(64), rightWidth, s(17));
  Place(Control(idCbx3), x, b + s(88), rightWidth, s(17));
  Place(Control(idBatchLabel4), x, b + s(114), rightWidth, textHeight);
  Place(Control(idBatchLabel3), x, b + s(139), label3Width, textHeight);
  // The height of a drop-down box includes its opened list; the closed box takes its own height
  // from the font.
  Place(Control(idCmbx), x + cmbxLeft, b + s(136), rightWidth - cmbxLeft, s(120));
  // Both buttons hang on the column's right edge, so they move with it as it widens: 75 + 3 + 75 =
  // 153.
  Place(Control(idButton6), x + rightWidth - s(153), b + s(163), s(75), s(25));
  Place(Control(idButton5), x + rightWidth - s(75), b + s(163), s(75), s(25));

  // The client area wanted; the call below grows it by the caption and frame for this dpi. Left
  // and top turn negative in that, hence the differences taken for the size.
  RECT outer{0, 0, x + rightWidth + b, s(ClientHeight) + 2 * b};
  AdjustWindowRectExForDpi(&outer, GetWindowLongW(FWindow, GWL_STYLE), FALSE, GetWindowLongW(FWindow, GWL_EXSTYLE),
                           s.Dpi);
  CentreOnOwner(FWindow, FOwner, outer.right - outer.left, outer.bottom - outer.top);
}

}  // namespace quorbel::win32
