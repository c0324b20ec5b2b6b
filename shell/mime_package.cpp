/*
 * Builds the XML by joining fixed text with the type name and description from file_type.h; both
 * go in unescaped, so they must hold no XML markup.
 */
#include "mime_package.h"

#include "file_type.h"

namespace quorbel {

std::string MimePackageText() {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                     "  <mime-type type=\"") + TxdMimeType + "\">\n"
         "    <comment>" + TxdDescription + "</comment>\n"
         "    <glob pattern=\"*.txd\" case-sensitive=\"false\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

}  // namespace quorbel
