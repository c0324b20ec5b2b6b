// The Register File Type command of the main window.
#include <QCoreApplication>
#include <QDir>

#include "shell/file_type_registrar.h"
#include "viewer/form1.h"

namespace quorbel {

void TForm1::RegisterFileType1Click() { RegisterFileType(); }

// Asks first; No changes nothing. Success says nothing, a failure reaches the handler's
// error report.
void TForm1::RegisterFileType() {
  if (!Dialogs().AskYesNo("Do you want to associate Quorbel with the file extension .txd?", "Register File Type"))
    return;
  // Qt gives '/' on every platform; the Windows command line wants the native separator.
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  MakeFileTypeRegistrar()->Register(program.toStdString());
}

}  // namespace quorbel
