#include "errors.h"

#include <cstring>

namespace quorbel {

std::string DescribeFileError(const char* what, const std::string& path, int errorNumber) {
  return std::string(what) + " \"" + path + "\". " + std::strerror(errorNumber);
}

}  // namespace quorbel
