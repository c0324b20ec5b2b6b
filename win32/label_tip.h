#pragma once
// The tip of a label whose text may run past its width (the static control ends it with an
// ellipsis): the whole text shows when the mouse rests on the label, only while it is cut.
#include <windows.h>

#include <string>

namespace quorbel::win32 {

class TLabelTip {
public:
  TLabelTip() = default;
  TLabelTip(const TLabelTip&) = delete;
  TLabelTip& operator=(const TLabelTip&) = delete;

  // The label needs SS_NOTIFY, so that the mouse over it reaches the tip.
  void Create(HWND owner, HWND label);
  // Measures the label's text in font against its width; called after every change of either.
  void Update(HFONT font);
  // The text the tip shows now; empty while the label shows its text whole.
  const std::wstring& Text() const { return FText; }

private:
  HWND FTip = nullptr;  // owned by the owner window, destroyed with it
  HWND FLabel = nullptr;
  std::wstring FText;
};

}  // namespace quorbel::win32
