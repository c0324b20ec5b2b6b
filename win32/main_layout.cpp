// Where the main window's parts go. Sizes are the form's, at 96 dpi, scaled to the
// window's dpi; a control is made wider only where the window font needs more room for
// its longest text than the form gave it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dictionary/native_path.h"
#include "viewer_core/captions.h"
#include "viewer_core/list_column.h"
#include "viewer_core/longest_texts.h"
#include "viewer_core/window_size.h"
#include "win32/list_drawing.h"
#include "win32/main_window.h"
#include "win32/text.h"

namespace quorbel::win32 {

namespace {

using namespace window_size;

constexpr int PanelMargin = 4;       // of the captions and the alpha box from the panel's left edge
constexpr int DesignMipMapLeft = 80;
constexpr int MipMapWidth = 89;
constexpr int DesignValueLeft = 68;  // of lblName, lblDimensions, lblFormat
constexpr int CaptionGap = 4;        // between a caption and its control when the font needs more room

// The longest line the chooser can show: every number as large as the field of the
// texture header that holds it.
constexpr const wchar_t* LongestMipMapLine = L"254 - 65535 x 65535";

void Place(HWND control, int left, int top, int width, int height) {
  SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The closed chooser shows its longest line beside the drop-down button.
int MipMapChooserWidth(HFONT font, TScale scale) {
  return std::max(scale(MipMapWidth),
                  TextWidth(font, LongestMipMapLine) + GetSystemMetricsForDpi(SM_CXVSCROLL, scale.Dpi) + scale(8));
}

// The room the dimensions and format labels need for any texture of the design's layout.
int WidestDetailValue(HFONT font) {
  const std::vector<std::string> all = DetailValueTexts();
  const std::set<std::string> texts(all.begin(), all.end());
  int widest = 0;
  for (const std::string& text : texts) widest = std::max(widest, TextWidth(font, Utf8ToWide(text)));
  return widest;
}

}  // namespace

void TMainWindow::ApplyScale(TScale scale) {
  FScale = scale;
  FFont = MakeWindowFont(scale);
  SetFontOfAll(FWindow, FFont.Get());
  FWidestValue = WidestDetailValue(FFont.Get());
  // The list's lines are 13 pixels high at 96 dpi, or the font's height where it needs more.
  const int itemHeight = std::max(scale(13), TextHeight(FFont.Get()));
  SendMessageW(lb, LB_SETITEMHEIGHT, 0, itemHeight);
  SendMessageW(cbxMipMap, CB_SETITEMHEIGHT, 0, itemHeight);
  SendMessageW(status, WM_SIZE, 0, 0);
  MeasureListLines(0);
  Layout();
  InvalidateRect(FWindow, nullptr, TRUE);
}

// The widest of the lines from first on, as drawn, joins FLongestLine; the list scrolls
// sideways as far as that. All lines are measured again when the font changes.
void TMainWindow::MeasureListLines(std::size_t first) {
  if (first == 0) FLongestLine = 0;
  const TLineWidths widths(FFont.Get(), FScale(2));
  for (std::size_t k = first; k < FLines.size(); ++k) FLongestLine = std::max(FLongestLine, widths.Of(FLines[k]));
  SendMessageW(lb, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(FLongestLine), 0);
}

// The value labels start where the form has them, or right of the widest caption.
int TMainWindow::ValueLeft() const {
  int widest = 0;
  for (const TMainControl id : {idLabel4, idLabel2, idLabel3})
    widest = std::max(widest, TextWidth(FFont.Get(), WindowText(Control(id))));
  return std::max(FScale(DesignValueLeft), FScale(PanelMargin) + widest + FScale(CaptionGap));
}

// The chooser starts where the form has it, or right of its caption.
int TMainWindow::MipMapLeft() const {
  return std::max(FScale(DesignMipMapLeft),
                  FScale(PanelMargin) + TextWidth(FFont.Get(), WindowText(Control(idLabel1))) + FScale(CaptionGap));
}

// The room the detail panel needs in the current font: the widest value, and the chooser.
int TMainWindow::LeastColumnWidth() const {
  return std::max(ValueLeft() + FWidestValue + FScale(PanelMargin),
                  MipMapLeft() + MipMapChooserWidth(FFont.Get(), FScale) + FScale(PanelMargin));
}

int TMainWindow::Panel1Width(int clientWidth) const {
  const int least = LeastColumnWidth();
  const int most = clientWidth - 2 * FScale(BorderWidth) - FScale(SplitterWidth) - FScale(LeastPictureWidth);
  // The list's frame and vertical scroll bar beside the longest line.
  const int longest = FLongestLine + 2 * GetSystemMetricsForDpi(SM_CXEDGE, FScale.Dpi) +
                      GetSystemMetricsForDpi(SM_CXVSCROLL, FScale.Dpi);
  return std::max(least, std::min(ListColumnWidth(FScale(FPanel1Width), longest, clientWidth), most));
}

void TMainWindow::Layout() {
  const LONG oldColumnRight = FSplitter.right;
  RECT client;
  GetClientRect(FWindow, &client);
  RECT statusRect;
  GetWindowRect(status, &statusRect);
  const int border = FScale(BorderWidth);
  const int bottom = client.bottom - (statusRect.bottom - statusRect.top) - border;
  const int panel1Right = border + Panel1Width(client.right);
  FPanel1 = {border, border, panel1Right, bottom};
  FPanel2 = {border, bottom - FScale(Panel2Height), panel1Right, bottom};
  FPanel3 = {border, FPanel2.top - FScale(Panel3Height), panel1Right, FPanel2.top};
  FSplitter = {panel1Right, border, panel1Right + FScale(SplitterWidth), bottom};
  Place(lb, border, border, panel1Right - border, std::max(0L, FPanel3.top - border));
  Place(Image1.Handle(), FSplitter.right, border, std::max(0L, client.right - border - FSplitter.right),
        std::max(0, bottom - border));

  const int width = panel1Right - border;
  const int textHeight = TextHeight(FFont.Get());
  const int left = border + FScale(PanelMargin);
  Place(cbxAlpha, left, FPanel3.top + FScale(3), width - 2 * FScale(PanelMargin), std::max(FScale(15), textHeight));
  const int mipMapLeft = MipMapLeft(), valueLeft = ValueLeft();
  Place(Control(idLabel1), left, FPanel3.top + FScale(24), mipMapLeft - FScale(PanelMargin), textHeight);
  Place(cbxMipMap, border + mipMapLeft, FPanel3.top + FScale(20), MipMapChooserWidth(FFont.Get(), FScale), FScale(200));

  const TMainControl captionsOf[] = {idLabel4, idLabel2, idLabel3};
  const HWND values[] = {lblName, lblDimensions, lblFormat};
  for (int row = 0; row < 3; ++row) {
    const int top = FPanel2.top + FScale(4 + 16 * row);
    Place(Control(captionsOf[row]), left, top, valueLeft - FScale(PanelMargin), textHeight);
    Place(values[row], border + valueLeft, top, width - valueLeft - FScale(2), textHeight);
  }
  FFormatTip.Update(FFont.Get());
  RepaintColumn(std::max(oldColumnRight, FSplitter.right), client.bottom);
}

// Moved controls keep the pixels of where they were, and the panels' bevels stay where
// they were drawn: the column as wide as it was or is now, its controls with it, is drawn
// anew, or a resize leaves overlapping captions and stubs of old lines.
void TMainWindow::RepaintColumn(LONG right, LONG bottom) const {
  const RECT column{0, 0, right, bottom};
  RedrawWindow(FWindow, &column, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The two lowered panels under the list, as bevels the window draws around its controls.
void TMainWindow::PaintPanels(HDC dc) const {
  RECT panel3 = FPanel3, panel2 = FPanel2;
  DrawEdge(dc, &panel3, BDR_SUNKENOUTER, BF_RECT);
  DrawEdge(dc, &panel2, BDR_SUNKENOUTER, BF_RECT);
}

// The window is never smaller than the core's least area, with the menu bar, the status
// bar and the frame around it.
void TMainWindow::LimitLeastSize(MINMAXINFO& limits) const {
  const TAreaSize area = LeastPanelArea(LeastColumnWidth(), [this](int length) { return FScale(length); });
  RECT statusRect;
  GetWindowRect(status, &statusRect);
  RECT outer{0, 0, area.Width, area.Height + (statusRect.bottom - statusRect.top)};
  AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongW(FWindow, GWL_STYLE)), TRUE,
                           static_cast<DWORD>(GetWindowLongW(FWindow, GWL_EXSTYLE)), FScale.Dpi);
  limits.ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
}

bool TMainWindow::OnSplitter(POINT point) const { return PtInRect(&FSplitter, point) != FALSE; }

// x: where the splitter's left edge, the list's right one, is to go.
void TMainWindow::DragSplitter(int x) {
  FPanel1Width = MulDiv(x - FScale(BorderWidth), USER_DEFAULT_SCREEN_DPI, static_cast<int>(FScale.Dpi));
  Layout();
}

void TMainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  SetWindowPos(FWindow, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyScale({dpi});
}

}  // namespace quorbel::win32
