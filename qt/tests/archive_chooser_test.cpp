// The chooser of a dictionary inside an archive: typing narrows the list, the keys move
// through it, and the Qt dialogs answer with the place of the chosen name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt/archive_chooser.h"
#include "qt/qt_dialogs.h"
#include "viewer_core/name_filter.h"
#include "text_fit.h"

namespace quorbel::testing {
namespace {

const QStringList Names{"cars.txd", "Walls.TXD", "carpark.txd", "intro1.txd"};

TEST(ArchiveChooser, TypingNarrowsTheListAndKeepsAShownLineChosen) {
  TArchiveChooser chooser(nullptr, "gta3.img", Names);
  EXPECT_EQ(chooser.Label1->text(), "Choose a texture dictionary in gta3.img:");
  EXPECT_EQ(chooser.VisibleCount(), 4);
  EXPECT_EQ(chooser.ChosenIndex(), 0);

  QTest::keyClicks(chooser.edtFilter, "AR");  // any case, anywhere in the name
  EXPECT_EQ(chooser.VisibleCount(), 2);
  EXPECT_EQ(chooser.ChosenIndex(), 0);
  QTest::keyClick(chooser.edtFilter, Qt::Key_Down);  // the arrows move through the list from the field
  EXPECT_EQ(chooser.ChosenIndex(), 2);

  chooser.edtFilter->setText("wall");
  EXPECT_EQ(chooser.VisibleCount(), 1);
  EXPECT_EQ(chooser.ChosenIndex(), 1);  // the chosen line was hidden: the first shown one takes over
  EXPECT_TRUE(chooser.btnOpen->isEnabled());

  chooser.edtFilter->setText("dff");
  EXPECT_EQ(chooser.VisibleCount(), 0);
  EXPECT_EQ(chooser.ChosenIndex(), -1);
  EXPECT_FALSE(chooser.btnOpen->isEnabled());

  chooser.edtFilter->clear();
  EXPECT_EQ(chooser.VisibleCount(), 4);
  EXPECT_GE(chooser.ChosenIndex(), 0);
}

// The chooser shows what the rule both windows share (viewer_core/name_filter.h) shows:
// accented capitals fold, and only those a Latin-1 name can hold (Qt's own rule would
// also take the capital Y with diaeresis, U+0178, for U+00FF).
TEST(ArchiveChooser, ShowsTheLinesOfTheSharedFilterRule) {
  const std::vector<std::string> names{"cars.txd", "GR\xC3\x9C" "N.txd", "gr\xC3\xBC" "ne.txd", "\xC3\xBF" "ork.txd"};
  QStringList lines;
  for (const std::string& name : names) lines << QString::fromStdString(name);
  TArchiveChooser chooser(nullptr, "gta3.img", lines);
  for (const char* typed : {"gr\xC3\xBC", "GR\xC3\x9C" "NE", "\xC5\xB8", "\xC3\xBF", "R"}) {
    chooser.edtFilter->setText(QString::fromUtf8(typed));
    std::vector<std::size_t> shown;
    for (int row = 0; row < chooser.lst->count(); ++row)
      if (!chooser.lst->item(row)->isHidden()) shown.push_back(static_cast<std::size_t>(row));
    EXPECT_EQ(shown, FilteredIndexes(names, typed)) << typed;
  }
  chooser.edtFilter->setText(QString::fromUtf8("\xC5\xB8"));
  EXPECT_EQ(chooser.VisibleCount(), 0);
}

TEST(ArchiveChooser, LettersTypedInTheListGoToTheFilter) {
  TArchiveChooser chooser(nullptr, "gta3.img", Names);
  QTest::keyClicks(chooser.lst, "intro");
  EXPECT_EQ(chooser.edtFilter->text(), "intro");
  EXPECT_EQ(chooser.ChosenIndex(), 3);
}

TEST(ArchiveChooser, EveryTextShowsWhole) {
  TArchiveChooser chooser(nullptr, "a-rather-long-archive-name.img", Names);
  chooser.show();
  for (const QWidget* control : std::initializer_list<const QWidget*>{chooser.Label1, chooser.btnOpen, chooser.btnCancel})
    for (const TTextFit& fit : TextFits(*control)) EXPECT_TRUE(fit.Fits()) << fit;
  const int widest = chooser.lst->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('W')));
  EXPECT_GE(chooser.lst->viewport()->width(), widest);  // a name of the 24 characters an entry holds
}

// The dialog as the window shows it: modal, answered here by typing and pressing Enter.
TEST(ArchiveChooser, QtDialogsAnswerWithThePlaceOfTheChosenName) {
  TQtDialogs dialogs;
  const std::vector<std::string> names{"cars.txd", "Walls.TXD", "carpark.txd"};
  auto answer = [](const char* typed, bool confirm) {
    QTimer::singleShot(0, [=] {
      auto* chooser = qobject_cast<TArchiveChooser*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      QTest::keyClicks(chooser->edtFilter, typed);
      QTest::keyClick(chooser->edtFilter, confirm ? Qt::Key_Return : Qt::Key_Escape);
    });
  };
  answer("park", true);
  EXPECT_EQ(dialogs.ChooseArchiveMember("gta3.img", names), std::optional<std::size_t>{2});
  answer("walls", false);
  EXPECT_EQ(dialogs.ChooseArchiveMember("gta3.img", names), std::nullopt);
  answer("nothing", true);  // Enter with no line shown chooses nothing and keeps the chooser open
  bool stillOpen = false;
  QTimer::singleShot(50, [&] {
    auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    stillOpen = open != nullptr;
    if (open != nullptr) open->reject();
  });
  EXPECT_EQ(dialogs.ChooseArchiveMember("gta3.img", names), std::nullopt);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace quorbel::testing
