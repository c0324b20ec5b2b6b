// The main window: its class, its creation and its window procedure, one short case per
// message.
#include "win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "viewer_core/captions.h"
#include "win32/menu.h"
#include "win32/resource.h"
#include "win32/text.h"
#include "win32/window_instance.h"

namespace quorbel::win32 {

namespace {

constexpr wchar_t ClassName[] = L"QuorbelMainWindow";
constexpr int DesignWidth = 533;   // outer size, at 96 dpi
constexpr int DesignHeight = 332;
constexpr int DesignPanel1Width = 258;

// The window at its design size in the middle of the work area of its monitor.
void CentreAtDesignSize(HWND window, TScale scale) {
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The work area leaves out the taskbar, and its left and top need not be 0 on a second monitor,
  // so they are added below.
  const RECT& area = monitor.rcWork;
  const int width = scale(DesignWidth), height = scale(DesignHeight);
  // In a work area of 1920 x 1040 at 96 dpi, the left edge is (1920 - 533) / 2 = 693 and the top
  // (1040 - 332) / 2 = 354.
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TMainWindow::TMainWindow(bool quitOnClose) : FPanel1Width(DesignPanel1Width), FQuitOnClose(quitOnClose) {
  RegisterClassOnce(ClassName, WindowProc, 0, COLOR_BTNFACE,
                    LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_QUORBEL)));
  FMenu = BuildMainMenu();
  FAccelerators = BuildAccelerators();
  // Messages arrive before this call returns, while the control handles are still null; this goes
  // along as the creation parameter so that WindowProc can find the object.
  FWindow = CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, WideText(captions::WindowTitleBase).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, DesignWidth,
                            DesignHeight, nullptr, FMenu, GetModuleHandleW(nullptr), this);
  // Needed before CreateControls: creating the owner-drawn list sends WM_MEASUREITEM, which scales
  // by FScale.
  FScale = ScaleOf(FWindow);
  FFont = MakeWindowFont(FScale);
  CreateControls();
  DragAcceptFiles(FWindow, TRUE);
  CentreAtDesignSize(FWindow, FScale);
  // Comes after CreateControls because it sends the font and line heights to the controls. It also
  // measures the widest detail value, which the final layout needs.
  ApplyScale(FScale);
}

TMainWindow::~TMainWindow() {
  // FWindow is null if the window has already been destroyed, as WM_NCDESTROY clears it. Otherwise
  // the messages sent here still find all members alive.
  if (FWindow) DestroyWindow(FWindow);
}

void TMainWindow::Show(int showCommand) {
  ShowWindow(FWindow, showCommand);
  UpdateWindow(FWindow);
  SetFocus(lb);
}

LRESULT CALLBACK TMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TMainWindow* form = InstanceOf<TMainWindow>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);  // before WM_NCCREATE
  // Set here because the handlers use FWindow before CreateWindowExW returns it to the
  // constructor.
  if (message == WM_NCCREATE) form->FWindow = window;
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (status) {
        // The status bar sizes itself on WM_SIZE. This must precede Layout, which reads its height
        // to place the column's bottom edge.
        SendMessageW(status, WM_SIZE, 0, 0);
        InvalidateRect(status, nullptr, TRUE);  // its grip and the end of its text move
      }
      if (lb) Layout();
      return 0;
    case WM_GETMINMAXINFO:
      if (status) LimitLeastSize(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_PAINT: {
      TPaint paint(FWindow);
      PaintPanels(paint.DC());
      return 0;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_MEASUREITEM:
      // A first height only; ApplyScale replaces it once the font is measured.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = FScale(13);
      return TRUE;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETCURSOR: {
      POINT point;
      GetCursorPos(&point);
      ScreenToClient(FWindow, &point);
      // Over a child control or off the splitter, the default procedure chooses the cursor.
      if (reinterpret_cast<HWND>(wParam) != FWindow || !OnSplitter(point)) break;
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      FDragging = OnSplitter({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // With the splitter's left edge at 262, a press at 264 gives an offset of 2, and moving to
      // 300 puts the edge at 298.
      FDragOffset = GET_X_LPARAM(lParam) - FSplitter.left;  // the splitter moves with the mouse, not to it
      // With the capture, moves keep coming when the mouse leaves the window or crosses a control.
      if (FDragging) SetCapture(FWindow);
      return 0;
    case WM_MOUSEMOVE:
      if (FDragging) DragSplitter(GET_X_LPARAM(lParam) - FDragOffset);
      return 0;
    case WM_LBUTTONUP:
      // Releasing sends WM_CAPTURECHANGED, which clears FDragging; the drag ends the same way if
      // another window takes the capture.
      if (FDragging) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      FDragging = false;
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:  // logging off asks about unsaved changes as closing does
      return MayClose() ? TRUE : FALSE;
    case WM_DESTROY:
      if (FQuitOnClose) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      // Kept in a local because the next line clears FWindow, and the default procedure still
      // needs the handle.
      const HWND window = FWindow;
      FWindow = lb = cbxAlpha = cbxMipMap = lblName = lblDimensions = lblFormat = status = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

}  // namespace quorbel::win32
