#pragma once
// The program's modal questions and file dialogs on Windows: message boxes, the common
// open and save dialogs, the shell's folder browser, the archive chooser and the text box.
#include <windows.h>

#include <string>

#include "platform/dialogs.h"

namespace quorbel::win32 {

class TWin32Dialogs final : public TDialogs {
public:
  // owner: the main window, set once it exists; a box opened while another window of the
  // program is active (the batch dialog) belongs to that window instead.
  void SetOwner(HWND owner) { FOwner = owner; }

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  TAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const TOpenRequest& request) override;
  std::optional<TSaveChoice> ChooseFileToSave(const TSaveRequest& request) override;
  std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override;
  std::optional<std::size_t> ChooseArchiveMember(const std::string& archiveName,
                                                 const std::vector<std::string>& names) override;

private:
  HWND Owner() const;
  int Box(const std::string& text, const std::string& caption, UINT flags) const;

  HWND FOwner = nullptr;
};

// "Description|*.ext|..." as the common dialogs take it: each part ended by a zero, and
// one more zero after the last.
std::wstring Win32Filter(const std::string& filter);

// The default extension without "*." or ".": "*.bmp" and ".bmp" give "bmp".
std::wstring Win32DefaultExtension(const std::string& extension);

}  // namespace quorbel::win32
