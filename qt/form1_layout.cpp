// The main window's parts: menu and actions, panels, list, choosers and status bar.
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "viewer_core/captions.h"
#include "viewer_core/detail_texts.h"
#include "viewer_core/list_column.h"
#include "viewer_core/longest_texts.h"
#include "viewer_core/window_size.h"
#include "qt/elided_label.h"
#include "qt/form1.h"
#include "qt/image_view.h"
#include "qt/text_room.h"
#include "qt/texture_list.h"
#include "qt/window_font.h"

namespace quorbel {

namespace {

constexpr QSize DesignSize(533, 332);
constexpr int BorderWidth = 2;
constexpr int Panel1Width = 258;
constexpr int SplitterWidth = 3;
constexpr int StatusHeight = 19;
constexpr int Panel3Height = 44;
constexpr int Panel2Height = 52;
constexpr int MipMapChooserWidth = 89;
constexpr int ValueLabelsLeft = 68;
constexpr int PanelMargin = 4;  // of the choosers and captions from their panel's edges
constexpr int ValueRightMargin = 2;

QAction* MakeAction(QObject* parent, const captions::TMenuItem& item) {
  auto* action = new QAction(QString::fromLatin1(item.Caption), parent);
  action->setShortcut(QKeySequence(QString::fromLatin1(item.Shortcut), QKeySequence::PortableText));
  return action;
}

QAction* MakeSeparator(QObject* parent) {
  auto* action = new QAction(parent);
  action->setSeparator(true);
  return action;
}

QFrame* MakeLoweredPanel(QWidget* parent, int height) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedHeight(height);
  return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

int WidestLine(const QFontMetrics& metrics, const std::vector<std::string>& lines) {
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, WidestDigitsWidth(metrics, QString::fromLatin1(line)));
  return widest;
}

// The room the dimensions and format labels need for any texture of the design's layout,
// in either decoding, refused ones included.
int WidestValue(const QFontMetrics& metrics) { return WidestLine(metrics, DetailValueTexts()); }

// Keeps a child's right margin when its panel changes width (a right anchor).
class TRightAnchor final : public QObject {
public:
  TRightAnchor(QWidget* panel, QWidget* child, int rightMargin)
      : QObject(panel), FChild(child), FRightMargin(rightMargin) {
    panel->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      auto* panel = static_cast<QWidget*>(watched);
      FChild->resize(std::max(0, panel->width() - FChild->x() - FRightMargin), FChild->height());
    }
    return false;
  }

private:
  QWidget* FChild;
  int FRightMargin;
};

}  // namespace

TForm1::TForm1(TDialogs& dialogs, QWidget* parent) : QMainWindow(parent), FCore(*this, dialogs) {
  setObjectName(QStringLiteral("Form1"));
  setFont(WindowFont());
  setWindowTitle(QString::fromLatin1(captions::WindowTitleBase));
  CreateActions();
  CreateMenus();
  CreatePanels();
  ConnectEvents();
  resize(DesignSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::CreateActions() {
  Open1 = MakeAction(this, captions::Open1);
  Save1 = MakeAction(this, captions::Save1);
  SaveAs1 = MakeAction(this, captions::SaveAs1);
  SaveImage1 = MakeAction(this, captions::SaveImage1);
  AllTexturesinfile1 = MakeAction(this, captions::AllTexturesinfile1);
  N1 = MakeSeparator(this);
  Exit1 = MakeAction(this, captions::Exit1);
  Undo1 = MakeAction(this, captions::Undo1);
  Undo1->setEnabled(false);  // until a change is made
  N5 = MakeSeparator(this);
  ImportImage1 = MakeAction(this, captions::ImportImage1);
  ReplaceWithImage1 = MakeAction(this, captions::ReplaceWithImage1);
  Rename1 = MakeAction(this, captions::Rename1);
  Delete1 = MakeAction(this, captions::Delete1);
  Reload1 = MakeAction(this, captions::Reload1);
  N2 = MakeSeparator(this);
  Stretch1 = MakeAction(this, captions::Stretch1);
  Stretch1->setCheckable(true);
  DecodeAllFormats1 = MakeAction(this, captions::DecodeAllFormats1);
  DecodeAllFormats1->setCheckable(true);
  N4 = MakeSeparator(this);
  RegisterFileType1 = MakeAction(this, captions::RegisterFileType1);
  About1 = MakeAction(this, captions::About1);
}

void TForm1::CreateMenus() {
  File1 = menuBar()->addMenu(QString::fromLatin1(captions::File1));
  File1->addAction(Open1);
  File1->addAction(Save1);
  File1->addAction(SaveAs1);
  Extract1 = File1->addMenu(QString::fromLatin1(captions::Extract1));
  Extract1->addAction(SaveImage1);
  Extract1->addAction(AllTexturesinfile1);
  File1->addAction(N1);
  File1->addAction(Exit1);
  Edit1 = menuBar()->addMenu(QString::fromLatin1(captions::Edit1));
  Edit1->addAction(Undo1);
  Edit1->addAction(N5);
  Edit1->addAction(ImportImage1);
  Edit1->addAction(ReplaceWithImage1);
  Edit1->addAction(Rename1);
  Edit1->addAction(Delete1);
  Image2 = menuBar()->addMenu(QString::fromLatin1(captions::Image2));
  Image2->addAction(Reload1);
  Image2->addAction(N2);
  Image2->addAction(Stretch1);
  Image2->addAction(DecodeAllFormats1);
  Image2->addAction(N4);
  Image2->addAction(RegisterFileType1);
  Help1 = menuBar()->addMenu(QString::fromLatin1(captions::Help1));
  Help1->addAction(About1);
}

void TForm1::CreatePanels() {
  auto* client = new QWidget(this);
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
  Splitter2 = new QSplitter(Qt::Horizontal, client);
  Splitter2->setHandleWidth(SplitterWidth);
  Splitter2->setChildrenCollapsible(false);
  clientLayout->addWidget(Splitter2);
  setCentralWidget(client);

  Panel1 = new QFrame(Splitter2);
  Panel1->setFrameStyle(QFrame::NoFrame);
  auto* column = new QVBoxLayout(Panel1);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  lb = new TTextureList(Panel1);
  lb->setFont(WindowFont());
  column->addWidget(lb, 1);
  CreateDetailPanels();
  column->addWidget(Panel3);
  column->addWidget(Panel2);

  sbx = new QFrame(Splitter2);
  sbx->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  auto* area = new QHBoxLayout(sbx);
  area->setContentsMargins(sbx->frameWidth(), sbx->frameWidth(), sbx->frameWidth(), sbx->frameWidth());
  Image1 = new TImageView(sbx);
  area->addWidget(Image1);

  Splitter2->addWidget(Panel1);
  Splitter2->addWidget(sbx);
  // The left column keeps its width when the window changes size; the picture takes the rest.
  Splitter2->setStretchFactor(0, 0);
  Splitter2->setStretchFactor(1, 1);
  FDetailColumnWidth = DetailColumnWidth();
  Splitter2->setSizes({FDetailColumnWidth, DesignSize.width() - FDetailColumnWidth});
  Splitter2->installEventFilter(this);

  status = statusBar();
  status->setFixedHeight(StatusHeight);
  // Qt's pixels are those at 96 dpi: the core's least area as it is, with the bars around it.
  const TAreaSize least = LeastPanelArea(FDetailColumnWidth, [](int length) { return length; });
  setMinimumSize(least.Width, least.Height + menuBar()->sizeHint().height() + StatusHeight);
  status->setSizeGripEnabled(true);
  FStatusLabel = new QLabel(status);
  FStatusLabel->setTextFormat(Qt::PlainText);
  status->addWidget(FStatusLabel, 1);
}

void TForm1::CreateDetailPanels() {
  Panel3 = MakeLoweredPanel(Panel1, Panel3Height);
  cbxAlpha = new QCheckBox(QString::fromLatin1(captions::cbxAlpha), Panel3);
  cbxAlpha->setGeometry(PanelMargin, 3, 250, 15);
  new TRightAnchor(Panel3, cbxAlpha, PanelMargin);
  Label1 = MakeLabel(Panel3, captions::Label1, PanelMargin, 24);
  cbxMipMap = new QComboBox(Panel3);  // not editable: a drop-down list
  // The stand-in font is wider than the old one: the chooser moves right where its caption
  // would otherwise run under it, and takes once the width of its longest possible line,
  // so that it keeps one width whatever texture it describes.
  const int longestLine = WidestLine(cbxMipMap->fontMetrics(), MipMapLines(LongestEntry(CompressionBlocks)));
  cbxMipMap->setGeometry(std::max(80, Label1->geometry().right() + PanelMargin), 20, 0, 21);
  cbxMipMap->setFixedWidth(ComboBoxWidthFor(*cbxMipMap, longestLine, MipMapChooserWidth));

  Panel2 = MakeLoweredPanel(Panel1, Panel2Height);
  Label4 = MakeLabel(Panel2, captions::Label4, PanelMargin, 4);
  Label2 = MakeLabel(Panel2, captions::Label2, PanelMargin, 20);
  Label3 = MakeLabel(Panel2, captions::Label3, PanelMargin, 36);
  const int valueLeft = std::max({ValueLabelsLeft, Label4->geometry().right() + PanelMargin,
                                  Label2->geometry().right() + PanelMargin, Label3->geometry().right() + PanelMargin});
  lblName = MakeLabel(Panel2, "", valueLeft, 4);
  lblDimensions = MakeLabel(Panel2, "", valueLeft, 20);
  lblFormat = new TElidedLabel(Panel2);
  lblFormat->move(valueLeft, 36);
  lblFormat->adjustSize();
  for (QLabel* value : std::initializer_list<QLabel*>{lblName, lblDimensions, lblFormat}) {
    value->setTextFormat(Qt::PlainText);
    new TRightAnchor(Panel2, value, ValueRightMargin);
  }
}

// The left column as designed, widened where the stand-in font needs more: for the
// longest dimensions and format texts any texture can give, the chooser and the alpha box.
int TForm1::DetailColumnWidth() const {
  const int values = lblDimensions->x() + WidestValue(lblDimensions->fontMetrics()) + ValueRightMargin;
  const int chooser = cbxMipMap->x() + cbxMipMap->width() + PanelMargin;
  const int alpha = cbxAlpha->x() + CheckBoxWidthFor(*cbxAlpha, 0) + PanelMargin;
  return std::max({Panel1Width, values + Panel2->frameWidth(), chooser + Panel3->frameWidth(),
                   alpha + Panel3->frameWidth()});
}

// The left column as wide as the longest list line needs, up to a third of the window
// (ListColumnWidth); set after every load and whenever the window changes size, so that a
// width the user dragged the splitter to lasts until then.
void TForm1::FitListColumn() {
  const int room = Splitter2->width() - Splitter2->handleWidth();
  const int scrollBar = lb->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lb);
  const int longest = lb->WidestLineWidth() + 2 * lb->frameWidth() + scrollBar;
  const int column = ListColumnWidth(FDetailColumnWidth, longest, width());
  Splitter2->setSizes({column, std::max(0, room - column)});
}

// A save that fails on the way keeps the window open, its changes with it.
void TForm1::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  RunHandler([this, &mayClose] { mayClose = FCore.FormCloseQuery(); });
  if (mayClose) event->accept();
  else event->ignore();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Splitter2 && event->type() == QEvent::Resize) FitListColumn();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::ConnectEvents() {
  connect(Open1, &QAction::triggered, this, [this] { RunHandler([this] { Open1Click(); }); });
  connect(SaveImage1, &QAction::triggered, this, [this] { RunHandler([this] { SaveImage1Click(); }); });
  connect(AllTexturesinfile1, &QAction::triggered, this, [this] { RunHandler([this] { AllTexturesinfile1Click(); }); });
  connect(Exit1, &QAction::triggered, this, [this] { RunHandler([this] { Exit1Click(); }); });
  connect(Save1, &QAction::triggered, this, [this] { RunHandler([this] { Save1Click(); }); });
  connect(SaveAs1, &QAction::triggered, this, [this] { RunHandler([this] { SaveAs1Click(); }); });
  connect(ImportImage1, &QAction::triggered, this, [this] { RunHandler([this] { ImportImage1Click(); }); });
  connect(ReplaceWithImage1, &QAction::triggered, this, [this] { RunHandler([this] { ReplaceWithImage1Click(); }); });
  connect(Rename1, &QAction::triggered, this, [this] { RunHandler([this] { Rename1Click(); }); });
  connect(Delete1, &QAction::triggered, this, [this] { RunHandler([this] { Delete1Click(); }); });
  connect(Undo1, &QAction::triggered, this, [this] { RunHandler([this] { Undo1Click(); }); });
  connect(Reload1, &QAction::triggered, this, [this] { RunHandler([this] { Reload1Click(); }); });
  // Qt turns a checkable action's mark over before it reports the trigger; the handler
  // does that itself, so the mark is put back first.
  connect(Stretch1, &QAction::triggered, this, [this] {
    Stretch1->setChecked(!Stretch1->isChecked());
    RunHandler([this] { Stretch1Click(); });
  });
  connect(DecodeAllFormats1, &QAction::triggered, this, [this] {
    DecodeAllFormats1->setChecked(!DecodeAllFormats1->isChecked());
    RunHandler([this] { DecodeAllFormats1Click(); });
  });
  connect(RegisterFileType1, &QAction::triggered, this, [this] { RunHandler([this] { RegisterFileType1Click(); }); });
  connect(About1, &QAction::triggered, this, [this] { RunHandler([this] { About1Click(); }); });
  connect(lb, &TTextureList::UserSelected, this, [this] { RunHandler([this] { lbClick(); }); });
  // clicked and activated come from the user only, never from code.
  connect(cbxAlpha, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbxAlphaClick(); }); });
  connect(cbxMipMap, &QComboBox::activated, this, [this] { RunHandler([this] { cbxMipMapChange(); }); });
}

}  // namespace quorbel
