// Filled in by the shell work.
#include "viewer/form1.h"

namespace quorbel {

void TForm1::RegisterFileType1Click() {}
void TForm1::RegisterFileType() {}

}  // namespace quorbel
