#pragma once
// Everything the main window decides, without a toolkit: the loaded dictionary and where
// it came from, the list, the detail panel, the chooser, the display, the exports, the
// batch run, Register File Type, About and every message. The Qt window and the Win32
// window are thin views over it: each implements TViewerView, forwards its controls'
// events to the handlers below, and asks its questions through TDialogs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/records.h"
#include "platform/dialogs.h"
#include "platform/tick_count.h"
#include "viewer_core/error_report.h"
#include "viewer_core/viewer_view.h"

namespace quorbel {

class TFileTypeRegistrar;
struct TEditSession;
struct TTextureDictionary;

class TViewerCore {
public:
  TViewerCore(TViewerView& view, TDialogs& dialogs);
  ~TViewerCore();

  // The creation handler: the status text, the command line (arguments without the
  // program's own path, UTF-8) and the first load. Posts the self-maximise unless the
  // load ended by an error.
  void FormCreate(const std::vector<std::string>& arguments);

  // Event handlers. A front end runs each through RunHandler.
  void Open1Click();
  void Exit1Click();
  void Stretch1Click();
  void DecodeAllFormats1Click();
  void About1Click();
  void lbClick();
  void cbxAlphaClick();
  void cbxMipMapChange();
  void Reload1Click();
  void SaveImage1Click();
  void AllTexturesinfile1Click();
  void RegisterFileType1Click();
  // The edit commands, beyond the design's menus. Each changes the dictionary in memory
  // and shows the change at once; only Save and Save As write.
  void ImportImage1Click();
  void ReplaceWithImage1Click();
  void Rename1Click();
  void Delete1Click();
  // Takes back the last change not saved yet; nothing when there is none. Save and Save As
  // end the changes they write, and with them what Undo could take back.
  void Undo1Click();
  void Save1Click();
  void SaveAs1Click();
  // Whether the window may close: with unsaved changes the user is asked first.
  bool FormCloseQuery();
  // Whether the open dictionary has changes that were not saved; the title then shows a
  // "*" behind the file name.
  bool IsModified() const;
  // Whether Undo has a change to take back; the view's Undo item is enabled as this says.
  bool CanUndo() const;

  // Opens path as Open does once a file is chosen: an archive asks for one of its
  // dictionaries first. A file dropped on the window comes here.
  void OpenFile(const std::string& path);

  void LoadDictionary();
  // The walk a load takes: the game's own with Decode All Formats.
  TWalk ListWalk() const { return DecodesAllFormats() ? TWalk::Chunks : TWalk::Design; }
  void ShowTextureInfo();
  void ShowTexture();
  void ExportSelected();
  void RegisterFileType();

  // Whether Decode All Formats is checked: the detail panel, the chooser, the display and
  // both exports then read and decode every texture as the game does (raster/).
  bool DecodesAllFormats() const;
  // Whether the display area shows a picture (a decoded level).
  bool HasPicture() const { return FPictureShown; }

  // Runs a handler the way every event of the window runs: an exception ends it and is
  // shown by the default error report, and the program goes on. False when one did.
  template <typename THandler>
  bool RunHandler(THandler&& handler) {
    return RunGuarded(FDialogs, std::forward<THandler>(handler));
  }

  // Where the display and the batch run take their time from (GetTickCount unless a test
  // scripts it), and the registrar Register File Type writes with (the platform's unless
  // a test gives its own).
  void SetTickSource(TTickSource source) { FTickCount = std::move(source); }
  using TRegistrarFactory = std::function<std::unique_ptr<TFileTypeRegistrar>()>;
  void SetRegistrarFactory(TRegistrarFactory factory) { FMakeRegistrar = std::move(factory); }

  TViewerView& View() { return FView; }
  TDialogs& Dialogs() { return FDialogs; }

  // The window's fields, public as a designer form's are.
  TOpenRequest open;  // the open dialog's settings; its start folder is set by the command line
  TExportFlags FExportFlags;
  TCatalogue FTextures;
  TPixelGrid FPixels;
  TTextureHeader FHeader;
  bool FExportAlphas = false;
  bool FOverwrite = false;
  std::uint8_t FExportFormat = 0;
  std::string FExportDir;
  std::string FSubDirName;
  int FSaveFilterIndex = 1;  // the save dialog's file type, kept between uses

private:
  class TLoadSteps;  // the five window steps of a load (core_load.cpp)

  void ShowPicture(bool alphaView);
  void ClearPicture();
  void TakeCommandLine(const std::vector<std::string>& arguments);
  void SetTitleForFile();
  std::optional<std::string> ChooseDictionaryIn(const std::string& archivePath);
  void FillMipMapChooser(const TTXDImage& entry);
  void ShowDetailLabels(const TTXDImage& entry);
  void ShowRasterTextureInfo(const TTXDImage& entry);
  void ShowRasterTexture(std::size_t index);
  void ShowRefusal(const std::string& message);
  void ForgetShownTexture();
  void ShowStatusLine(bool alphaView, unsigned level, std::uint32_t elapsed, const TMipmapInfo& info);
  bool HasSelection() const;
  // A line is selected and names a texture of the catalogue.
  bool SelectsTexture() const;
  void SaveShownPicture(const TSaveChoice& choice);
  void SaveStoredTexture(const std::string& fileName);
  std::unique_ptr<TDictionarySource> CurrentSource() const;
  TTextureDictionary& EditedDictionary();
  std::size_t SelectedPlace(const TTextureDictionary& dictionary) const;

  void ChangeDictionary(std::size_t row, const std::function<void(TTextureDictionary&)>& change);
  void ShowEdited(std::size_t row);
  void ShowUndoState();
  void ListSavedFile();
  bool ConfirmGivingUpEdits();
  void OpenChosen(const std::string& path);
  std::string SecondsText(const char* pattern, std::uint32_t elapsed) const;

  TViewerView& FView;
  TDialogs& FDialogs;
  TTickSource FTickCount = GetTickCount;
  TRegistrarFactory FMakeRegistrar;
  bool FPictureShown = false;      // the display area shows FPixels ...
  bool FPictureAlphaView = false;  // ... as the grey of its alpha
  // Whether the texture shown with Decode All Formats has alpha; the single export names
  // its file after the alpha name when the alpha view shows it.
  bool FRasterHasAlpha = false;
  // The detail texts of the texture shown with Decode All Formats, as its record gives them.
  TDetailTexts FShownDetails;
  // How the list was walked, and the count field it was walked from: a file whose device
  // id is not 0 lists otherwise in the other mode, so the toggle loads it again.
  TWalk FListedWalk = TWalk::Design;
  std::uint32_t FStoredCount = 0;
  // The changes made to the open dictionary, if any (core_edit.cpp), and the row the next
  // load selects.
  std::unique_ptr<TEditSession> FEdits;
  // Where the picture save dialog starts: the dictionary's folder the first time, then
  // the folder of the picture saved last.
  std::string FPictureFolder;
  std::size_t FRowAfterLoad = 0;
};

}  // namespace quorbel
