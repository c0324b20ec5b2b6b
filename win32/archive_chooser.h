#pragma once
// The chooser of a dictionary inside an IMG archive: the archive's dictionaries in a list
// that narrows as the user types into the filter field, Open and Cancel. The arrow keys
// in the filter field move through the list, and letters typed in the list go on to the
// filter, so the user types and chooses without changing the focus.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/dpi.h"
#include "win32/handles.h"

namespace quorbel::win32 {

enum TChooserControl : int {
  idChooserLabel = 401,
  idEdtFilter,
  idLst,
  idBtnOpen = IDOK,
  idBtnCancel = IDCANCEL,
};

class TArchiveChooser {
public:
  TArchiveChooser(HWND owner, const std::string& archiveName, const std::vector<std::string>& names);
  ~TArchiveChooser();
  TArchiveChooser(const TArchiveChooser&) = delete;
  TArchiveChooser& operator=(const TArchiveChooser&) = delete;

  // The place in names of the one chosen, or nothing for Cancel, Escape or the close box.
  std::optional<std::size_t> ShowModal();

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR chooser);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(const std::string& archiveName);
  void Layout();
  void edtFilterChange();
  void UpdateOpenButton();
  int ChosenIndex() const;
  void End(bool chosen);
  HWND Control(TChooserControl id) const { return GetDlgItem(FWindow, id); }

  HWND FOwner;
  const std::vector<std::string>& FNames;
  HWND FWindow = nullptr;
  TFont FFont;
  TScale FScale;
  bool FEnded = false;
  bool FChosen = false;
};

}  // namespace quorbel::win32
