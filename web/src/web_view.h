#pragma once
// The page's view of the viewer core: the controls' state the core asks for is kept here,
// set by the page's handlers before they run the core's (page_main.cpp); everything the
// core shows is handed to the page's JavaScript, which only draws it.
#include <cstdint>
#include <vector>

#include "viewer_core/viewer_view.h"

namespace quorbel {

// The list's colours for the page: "BACKGROUND|PIECE1|..|PIECE4", plain then selected, as
// CSS colours; an empty background is the list's own.
std::string ListColourLines();

class TWebView : public TViewerView {
public:
  void SetTitle(const std::string& text) override;
  void SetStatusText(const std::string& text) override;

  void ClearList() override;
  void AddListLine(const std::string& latin1) override;
  void FlushList() override;
  int ListCount() const override { return static_cast<int>(FListLines.size()); }
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int index) override;

  void SetDetails(const TDetailTexts& texts) override;

  void SetMipMapLines(const std::vector<std::string>& lines, int selected) override;
  int MipMapIndex() const override { return FMipMapIndex; }
  int MipMapCount() const override { return FMipMapCount; }

  bool AlphaChecked() const override { return FAlphaChecked; }
  void SetChoosersEnabled(bool alpha, bool mipMap) override;

  void ShowPicture(const TPixelGrid& grid, bool alphaView) override;
  void ClearPicture() override;

  bool StretchChecked() const override { return FStretch; }
  void SetStretch(bool stretch) override;
  bool AllFormatsChecked() const override { return FAllFormats; }
  void SetAllFormatsChecked(bool checked) override;
  void SetUndoEnabled(bool enabled) override;

  // A page cannot run its event loop from inside a handler, nor close or maximise itself.
  void ProcessMessages() override {}
  void CloseWindow() override {}
  void PostMaximize() override {}

  std::unique_ptr<TBatchDialogView> CreateBatchDialog() override;

  std::string DecimalSeparator() const override { return FDecimalSeparator; }
  std::string ProgramPath() const override { return {}; }

  // What the user did to a control, recorded before the core's handler runs.
  void UserSelectedLine(int index);  // the line clicked shows as selected, as a list box does
  void UserSelectedMipMap(int index) { FMipMapIndex = index; }
  void UserCheckedAlpha(bool checked) { FAlphaChecked = checked; }
  void SetDecimalSeparator(const std::string& separator) { FDecimalSeparator = separator; }

private:
  std::vector<std::string> FListLines;  // Latin-1, as the core gave them
  std::size_t FFlushedLines = 0;
  int FItemIndex = -1;
  int FMipMapIndex = -1;
  int FMipMapCount = 0;
  bool FAlphaChecked = false;
  bool FStretch = false;
  bool FAllFormats = false;
  std::string FDecimalSeparator = ".";
  std::vector<std::uint8_t> FPictureBytes;  // RGBA rows, as a canvas takes them
};

}  // namespace quorbel
