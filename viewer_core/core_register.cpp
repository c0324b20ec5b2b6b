// The Register File Type command.
#include "shell/file_type_registrar.h"
#include "viewer_core/viewer_core.h"

namespace quorbel {

void TViewerCore::RegisterFileType1Click() { RegisterFileType(); }

// Asks first; No changes nothing. Success says nothing, a failure reaches the handler's
// error report.
void TViewerCore::RegisterFileType() {
  if (!FDialogs.AskYesNo("Do you want to associate Quorbel with the file extension .txd?", "Register File Type"))
    return;
  const std::unique_ptr<TFileTypeRegistrar> registrar = FMakeRegistrar ? FMakeRegistrar() : MakeFileTypeRegistrar();
  registrar->Register(FView.ProgramPath());
}

}  // namespace quorbel
