// Filled in by the export work.
#include "viewer/form1.h"

namespace quorbel {

void TForm1::SaveImage1Click() {}
void TForm1::AllTexturesinfile1Click() {}
void TForm1::ExportSelected() {}

}  // namespace quorbel
