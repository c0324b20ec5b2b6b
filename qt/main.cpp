// The program: the application with its title, the main window, the hidden batch dialog of
// start-up, the command line and the event loop.
#include <QApplication>
#include <string>
#include <vector>

#include "qt/application.h"
#include "qt/form2.h"
#include "qt/qt_dialogs.h"
#include "qt/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  quorbel::SetUpApplication(application);

  quorbel::TQtDialogs dialogs;
  quorbel::TForm1 form1(dialogs);
  dialogs.SetParent(&form1);
  quorbel::TForm2 form2(&form1, dialogs, form1.FExportDir, form1.FSubDirName);
  form2.hide();

  // The arguments as the system gave them (native bytes), without the program's own path.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  form1.FormCreate(arguments);
  form1.show();
  return application.exec();
}
