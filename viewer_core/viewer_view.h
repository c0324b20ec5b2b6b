#pragma once
// What the main window shows, as the viewer core tells it. A passive view: the front end
// (the Qt window, the Win32 window, a test) draws what it is told and answers what its
// controls hold; it decides nothing. Texts are UTF-8 unless a line says Latin-1. Nothing
// the core calls here may run one of the core's handlers: a selection, a chooser line or a
// check mark set from here is not the user's action.
#include <memory>
#include <string>
#include <vector>

#include "dictionary/pixel_grid.h"

namespace quorbel {

class TBatchDialogView;

// The three value labels of the detail panel.
struct TDetailTexts {
  std::string Name;
  std::string Dimensions;
  std::string Format;
  bool operator==(const TDetailTexts&) const = default;
};

class TViewerView {
public:
  virtual ~TViewerView() = default;

  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;

  // The texture list. Lines are the catalogue's ListText, Latin-1 as the file holds them.
  // Lines added are shown at the latest when FlushList is called, so that a load of
  // 100,000 textures updates the list once. ItemIndex is -1 when no line is selected.
  virtual void ClearList() = 0;
  virtual void AddListLine(const std::string& latin1) = 0;
  virtual void FlushList() = 0;
  virtual int ListCount() const = 0;
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;

  virtual void SetDetails(const TDetailTexts& texts) = 0;

  // The mipmap chooser: its lines replaced and line selected selected (-1: none).
  virtual void SetMipMapLines(const std::vector<std::string>& lines, int selected) = 0;
  virtual int MipMapIndex() const = 0;  // -1: none
  virtual int MipMapCount() const = 0;

  virtual bool AlphaChecked() const = 0;
  virtual void SetChoosersEnabled(bool alpha, bool mipMap) = 0;

  // The display area shows grid: its colours, or the grey of its alpha with alphaView.
  // Each front end turns rows into its own picture with PictureRow (picture_rows.h). An
  // empty grid shows nothing.
  virtual void ShowPicture(const TPixelGrid& grid, bool alphaView) = 0;
  virtual void ClearPicture() = 0;

  // The check items of the Options menu. SetStretch sets the check mark and the way the
  // picture is drawn: centred at its own size, or stretched to the area.
  virtual bool StretchChecked() const = 0;
  virtual void SetStretch(bool stretch) = 0;
  virtual bool AllFormatsChecked() const = 0;
  virtual void SetAllFormatsChecked(bool checked) = 0;
  // Enables or disables Edit > Undo (disabled until a change is made).
  virtual void SetUndoEnabled(bool enabled) = 0;

  // Runs the pending window messages once (the display does, before it decodes).
  virtual void ProcessMessages() = 0;
  // Closes the main window, which ends the program.
  virtual void CloseWindow() = 0;
  // Posts, not runs, the request to maximise: the window maximises once its message loop
  // runs, after it was first shown at its design size.
  virtual void PostMaximize() = 0;

  // The batch extract dialog, made anew for each run of the command.
  virtual std::unique_ptr<TBatchDialogView> CreateBatchDialog() = 0;

  // The user's decimal separator for the seconds of the status texts.
  virtual std::string DecimalSeparator() const = 0;
  // The running program's full path, native separators: the command a file type runs.
  virtual std::string ProgramPath() const = 0;
};

}  // namespace quorbel
