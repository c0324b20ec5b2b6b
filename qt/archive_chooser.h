#pragma once
// The chooser of a dictionary inside an IMG archive: the archive's dictionaries in a list
// that narrows as the user types, Open and Cancel. Its controls are public, as a designer
// form's are, so that tests can type into it and read it.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quorbel {

class TArchiveChooser : public QDialog {
  Q_OBJECT

public:
  TArchiveChooser(QWidget* parent, const QString& archiveName, const QStringList& names);

  QLabel* Label1 = nullptr;
  QLineEdit* edtFilter = nullptr;
  QListWidget* lst = nullptr;
  QPushButton* btnOpen = nullptr;
  QPushButton* btnCancel = nullptr;

  // The place in names of the line chosen; -1 when no line is.
  int ChosenIndex() const;
  // The number of lines the filter leaves visible.
  int VisibleCount() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls(const QString& archiveName, const QStringList& names);
  void ArrangeControls();
  void ConnectEvents();
  void edtFilterChange(const QString& text);
  void lstDoubleClick(QListWidgetItem* item);
  void UpdateOpenButton();
};

}  // namespace quorbel
