#pragma once
// A dictionary being changed in the window. Nothing is written to its file before Save or
// Save As; until then the list, the display and the exports read the bytes written from
// the model, held in memory.
#include <string>

#include "dictionary/dictionary_source.h"
#include "model/texture_dictionary.h"
#include "viewer_core/edit_history.h"

namespace quorbel {

struct TEditSession {
  TTextureDictionary Dictionary;
  std::string ShownName;  // the name the title gives the file it came from
  TMemorySource Written;  // the model's bytes as last written
  std::size_t WrittenSize = 0;
  bool Modified = false;
  TEditHistory History;  // the states before each change, for Undo
};

}  // namespace quorbel
