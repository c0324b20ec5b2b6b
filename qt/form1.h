#pragma once
// The main window: the texture list with its detail panel on the left, the picture on the
// right, the menu and the status bar. It decides nothing: it is the view of a TViewerCore,
// draws what the core tells it and forwards its controls' events to the core's handlers.
// Its parts are public, as a designer form's are, and so are the core's fields, under the
// window's names.
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qt/elided_label.h"
#include "viewer_core/viewer_core.h"

class QAction;
class QCloseEvent;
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

class TForm1 : public QMainWindow, private TViewerView {
  Q_OBJECT
  // First, so that the references to its fields below are made once it exists.
  TViewerCore FCore;

public:
  explicit TForm1(TDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The creation handler: the status text, the command line (arguments without the
  // program's own path) and the first load.
  void FormCreate(const std::vector<std::string>& arguments) { FCore.FormCreate(arguments); }

  // Menu: File (Open, Save, Save As, Extract > Actual Image / Several Textures, Exit), Edit
  // (Undo, Import Image, Replace with Image, Rename, Delete), Options (Reload, Stretch Image,
  // Decode All Formats, Register File Type), Help (About).
  QMenu* File1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* SaveAs1 = nullptr;
  QMenu* Extract1 = nullptr;
  QAction* SaveImage1 = nullptr;
  QAction* AllTexturesinfile1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction* Undo1 = nullptr;
  QAction* N5 = nullptr;
  QAction* ImportImage1 = nullptr;
  QAction* ReplaceWithImage1 = nullptr;
  QAction* Rename1 = nullptr;
  QAction* Delete1 = nullptr;
  QMenu* Image2 = nullptr;
  QAction* Reload1 = nullptr;
  QAction* N2 = nullptr;
  QAction* Stretch1 = nullptr;
  QAction* DecodeAllFormats1 = nullptr;  // the game-accurate decoding of every raster format
  QAction* N4 = nullptr;
  QAction* RegisterFileType1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* About1 = nullptr;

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
  TElidedLabel* lblFormat = nullptr;  // a long label of another layout ends in an ellipsis

  // The core's fields.
  TOpenRequest& open = FCore.open;
  TExportFlags& FExportFlags = FCore.FExportFlags;
  TCatalogue& FTextures = FCore.FTextures;
  TPixelGrid& FPixels = FCore.FPixels;
  TTextureHeader& FHeader = FCore.FHeader;
  bool& FExportAlphas = FCore.FExportAlphas;
  bool& FOverwrite = FCore.FOverwrite;
  std::uint8_t& FExportFormat = FCore.FExportFormat;
  std::string& FExportDir = FCore.FExportDir;
  std::string& FSubDirName = FCore.FSubDirName;
  int& FSaveFilterIndex = FCore.FSaveFilterIndex;

  TViewerCore& Core() { return FCore; }
  TDialogs& Dialogs() { return FCore.Dialogs(); }
  QString StatusText() const;
  // The shown picture: a 24-bit image of the displayed level (colour or grey), null when
  // the display area is empty.
  const QImage& Picture() const;

  void SetTickSource(TTickSource source) { FCore.SetTickSource(std::move(source)); }

  void LoadDictionary() { FCore.LoadDictionary(); }
  void ShowTextureInfo() { FCore.ShowTextureInfo(); }
  void ShowTexture() { FCore.ShowTexture(); }
  bool DecodesAllFormats() const { return FCore.DecodesAllFormats(); }

  void Open1Click() { FCore.Open1Click(); }
  void Exit1Click() { FCore.Exit1Click(); }
  void Stretch1Click() { FCore.Stretch1Click(); }
  void DecodeAllFormats1Click() { FCore.DecodeAllFormats1Click(); }
  void About1Click() { FCore.About1Click(); }
  void lbClick() { FCore.lbClick(); }
  void cbxAlphaClick() { FCore.cbxAlphaClick(); }
  void cbxMipMapChange() { FCore.cbxMipMapChange(); }
  void Reload1Click() { FCore.Reload1Click(); }
  void SaveImage1Click() { FCore.SaveImage1Click(); }
  void AllTexturesinfile1Click() { FCore.AllTexturesinfile1Click(); }
  void ExportSelected() { FCore.ExportSelected(); }
  void RegisterFileType1Click() { FCore.RegisterFileType1Click(); }
  void RegisterFileType() { FCore.RegisterFileType(); }
  void ImportImage1Click() { FCore.ImportImage1Click(); }
  void ReplaceWithImage1Click() { FCore.ReplaceWithImage1Click(); }
  void Rename1Click() { FCore.Rename1Click(); }
  void Delete1Click() { FCore.Delete1Click(); }
  void Undo1Click() { FCore.Undo1Click(); }
  void Save1Click() { FCore.Save1Click(); }
  void SaveAs1Click() { FCore.SaveAs1Click(); }

  // Runs a handler the way every event of the window runs: an exception ends it and is
  // shown by the default error report, and the program goes on. False when one did.
  template <typename THandler>
  bool RunHandler(THandler&& handler) {
    return FCore.RunHandler(std::forward<THandler>(handler));
  }

private:
  void CreateActions();
  void CreateMenus();
  void CreatePanels();
  void CreateDetailPanels();
  int DetailColumnWidth() const;
  void FitListColumn();
  void ConnectEvents();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Unsaved changes are asked about before the window closes.
  void closeEvent(QCloseEvent* event) override;

  // The view the core draws on (form1_view.cpp).
  void SetTitle(const std::string& text) override;
  void SetStatusText(const std::string& text) override;
  void ClearList() override;
  void AddListLine(const std::string& latin1) override;
  void FlushList() override;
  int ListCount() const override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  void SetDetails(const TDetailTexts& texts) override;
  void SetMipMapLines(const std::vector<std::string>& lines, int selected) override;
  int MipMapIndex() const override;
  int MipMapCount() const override;
  bool AlphaChecked() const override;
  void SetChoosersEnabled(bool alpha, bool mipMap) override;
  void ShowPicture(const TPixelGrid& grid, bool alphaView) override;
  void ClearPicture() override;
  bool StretchChecked() const override;
  void SetStretch(bool stretch) override;
  bool AllFormatsChecked() const override;
  void SetAllFormatsChecked(bool checked) override;
  void SetUndoEnabled(bool enabled) override;
  void ProcessMessages() override;
  void CloseWindow() override;
  void PostMaximize() override;
  std::unique_ptr<TBatchDialogView> CreateBatchDialog() override;
  std::string DecimalSeparator() const override;
  std::string ProgramPath() const override;

  QLabel* FStatusLabel = nullptr;
  int FDetailColumnWidth = 0;  // the least width of the left column
};

}  // namespace quorbel
