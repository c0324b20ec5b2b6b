// A page cannot tell the operating system which program opens .txd files.
#include "shell/file_type_registrar.h"

namespace quorbel {

namespace {

class TPageRegistrar : public TFileTypeRegistrar {
public:
  void Register(const std::string&) override {
    throw EQuorbelError("Register File Type has no meaning in a web page: the browser decides which program opens a file.");
  }
};

}  // namespace

std::unique_ptr<TFileTypeRegistrar> MakeFileTypeRegistrar() { return std::make_unique<TPageRegistrar>(); }

}  // namespace quorbel
