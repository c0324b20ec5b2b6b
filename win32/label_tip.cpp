/*
 * Keeps a tooltip in step with a label whose text may be cut off. Create registers the label as
 * the tip's tool; Update measures the text, stores it in FText if it is too wide, and switches the
 * tip on or off accordingly. Until Create has made the tip, Update does nothing.
 */
#include "win32/label_tip.h"

#include <commctrl.h>

#include "win32/dpi.h"
#include "win32/text.h"

namespace quorbel::win32 {

namespace {
TTTOOLINFOW ToolOf(HWND owner, HWND label, const std::wstring& text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(label);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  return tool;
}
}  // namespace

void TLabelTip::Create(HWND owner, HWND label) {
  FLabel = label;
  FTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool = ToolOf(owner, label, FText);
  SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TLabelTip::Update(HFONT font) {
  if (!FTip) return;
  const std::wstring text = WindowText(FLabel);
  RECT room;
  GetClientRect(FLabel, &room);
  FText = TextWidth(font, text) > room.right - room.left ? text : std::wstring();
  // Owner and label together identify the tool, so Create's owner must be the label's parent.
  TTTOOLINFOW tool = ToolOf(GetParent(FLabel), FLabel, FText);
  SendMessageW(FTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // An empty text shows no tip at all.
  SendMessageW(FTip, TTM_ACTIVATE, FText.empty() ? FALSE : TRUE, 0);
}

}  // namespace quorbel::win32
