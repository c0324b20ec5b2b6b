#pragma once
// The shared-mime-info package that declares the .txd file type.
#include <string>

namespace quorbel {

// XML for mime/packages/: the type, its comment and a glob that matches *.txd in any case.
std::string MimePackageText();

}  // namespace quorbel
