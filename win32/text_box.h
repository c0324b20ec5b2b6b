#pragma once
// A line of text asked for in a small modal window: a prompt, one edit line that starts
// with the given text all selected (so typing replaces it), OK and Cancel. Enter is OK;
// Escape and the close box are Cancel.
#include <windows.h>

#include <optional>
#include <string>

#include "win32/dpi.h"
#include "win32/handles.h"

namespace quorbel::win32 {

enum TTextBoxControl : int {
  idTextPrompt = 501,
  idEdtText,
  idBtnTextOK = IDOK,
  idBtnTextCancel = IDCANCEL,
};

class TTextBox {
public:
  // Texts in UTF-8.
  TTextBox(HWND owner, const std::string& caption, const std::string& prompt, const std::string& initial);
  ~TTextBox();
  TTextBox(const TTextBox&) = delete;
  TTextBox& operator=(const TTextBox&) = delete;

  // The text in UTF-8 on OK, nothing on Cancel.
  std::optional<std::string> ShowModal();

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(const std::string& prompt, const std::string& initial);
  void Layout();
  void End(bool accepted);
  HWND Control(TTextBoxControl id) const { return GetDlgItem(FWindow, id); }

  HWND FOwner;
  HWND FWindow = nullptr;
  TFont FFont;
  TScale FScale;
  bool FEnded = false;
  bool FAccepted = false;
};

}  // namespace quorbel::win32
