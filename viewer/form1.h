#pragma once
// The main window: the texture list with its detail panel on the left, the picture on the
// right, the menu and the status bar. Its parts and fields are public, as a designer form's
// are, because the export and shell-integration code works on them directly.
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/records.h"
#include "platform/dialogs.h"
#include "platform/tick_count.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QImage;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;

namespace quorbel {

class TImageView;
class TTextureList;

// "Quorbel 1.2": the window title without a dictionary, and the start of every other title.
inline const char* const WindowTitleBase = "Quorbel 1.2";

class TForm1 : public QMainWindow {
  Q_OBJECT

public:
  explicit TForm1(TDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The creation handler: the status text, the command line (arguments without the
  // program's own path) and the first load. Posts the self-maximise unless the load
  // ended by an error.
  void FormCreate(const std::vector<std::string>& arguments);

  // Menu: File (Open, Extract > Actual Image / Several Textures, Exit), Options (Reload,
  // Stretch Image, Decode All Formats, Register File Type), Help (About).
  QMenu* File1 = nullptr;
  QAction* Open1 = nullptr;
  QMenu* Extract1 = nullptr;
  QAction* SaveImage1 = nullptr;
  QAction* AllTexturesinfile1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Image2 = nullptr;
  QAction* Reload1 = nullptr;
  QAction* N2 = nullptr;
  QAction* Stretch1 = nullptr;
  QAction* DecodeAllFormats1 = nullptr;  // the game-accurate decoding of every raster format
  QAction* N4 = nullptr;
  QAction* RegisterFileType1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* About1 = nullptr;

  // The open dialog's settings; its start folder is set by the command line.
  TOpenRequest open;

  QFrame* Panel1 = nullptr;
  TTextureList* lb = nullptr;
  QSplitter* Splitter2 = nullptr;
  QFrame* sbx = nullptr;
  TImageView* Image1 = nullptr;
  QStatusBar* status = nullptr;
  QFrame* Panel3 = nullptr;
  QCheckBox* cbxAlpha = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* cbxMipMap = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* lblName = nullptr;
  QLabel* lblDimensions = nullptr;
  QLabel* lblFormat = nullptr;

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

  TDialogs& Dialogs() { return FDialogs; }
  void SetStatusText(const QString& text);
  QString StatusText() const;

  // The shown picture: a 24-bit image of the displayed level (colour or grey), null when
  // the display area is empty.
  const QImage& Picture() const;
  void SetPicture(const QImage& picture);
  void ClearPicture();

  // Where the display takes its time from (GetTickCount unless a test scripts it).
  void SetTickSource(TTickSource source) { FTickCount = std::move(source); }

  void LoadDictionary();
  void ShowTextureInfo();
  void ShowTexture();

  // Whether Decode All Formats is checked: the detail panel, the mipmap chooser, the
  // display and both exports then read and decode every texture as the game does
  // (raster/). Unchecked at start and not stored.
  bool DecodesAllFormats() const;

  void Open1Click();
  void Exit1Click();
  void Stretch1Click();
  void DecodeAllFormats1Click();
  void About1Click();
  void lbClick();
  void cbxAlphaClick();
  void cbxMipMapChange();
  void Reload1Click();

  // Defined in export/form1_export.cpp.
  void SaveImage1Click();
  void AllTexturesinfile1Click();
  void ExportSelected();
  // Defined in shell/form1_register.cpp.
  void RegisterFileType1Click();
  void RegisterFileType();

  // Runs a handler the way every event of the window runs: an exception ends it and is
  // shown by the default error report, and the program goes on.
  template <typename THandler>
  void RunHandler(THandler&& handler);

private:
  void CreateActions();
  void CreateMenus();
  void CreatePanels();
  void CreateDetailPanels();
  int DetailColumnWidth() const;
  void ConnectEvents();
  void SetTitleForFile();
  void TakeCommandLine(const std::vector<std::string>& arguments);
  std::optional<std::string> ChooseDictionaryIn(const std::string& archivePath);
  void FillMipMapChooser(const TTXDImage& entry);
  void ShowDetailLabels(const TTXDImage& entry);
  void ShowRasterTextureInfo(const TTXDImage& entry);
  void ShowRasterTexture(std::size_t index);
  void SetChoosersEnabled(bool alpha, bool mipMap);

  TDialogs& FDialogs;
  QLabel* FStatusLabel = nullptr;
  // Whether the texture shown with Decode All Formats has alpha; the single export names
  // its file after the alpha name when the alpha view shows it.
  bool FRasterHasAlpha = false;
  TTickSource FTickCount = GetTickCount;
};

}  // namespace quorbel

#include "viewer_core/error_report.h"

template <typename THandler>
void quorbel::TForm1::RunHandler(THandler&& handler) {
  RunGuarded(FDialogs, std::forward<THandler>(handler));
}
