#pragma once
// Associates .txd files with Quorbel in the desktop shell: the registry's classes root on
// Windows, the freedesktop.org files of the user's data and configuration folders elsewhere.
#include <memory>
#include <string>

#include "dictionary/errors.h"

namespace quorbel {

// A registry key that cannot be created or written (Windows only).
class ERegistryError : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

class TFileTypeRegistrar {
public:
  virtual ~TFileTypeRegistrar() = default;
  // Writes the association so that opening a .txd file runs programPath (a full path) with
  // the file as its one argument, then tells the desktop. A step that fails throws; what
  // the earlier steps wrote stays, and the desktop is not told.
  virtual void Register(const std::string& programPath) = 0;
};

// The registrar of the platform the program was built for, working on the current user's
// folders (Linux) or the classes root (Windows).
std::unique_ptr<TFileTypeRegistrar> MakeFileTypeRegistrar();

}  // namespace quorbel
