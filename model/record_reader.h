#pragma once
// One texture record read from its chunk's body into the model.
#include <cstddef>

#include "model/chunk_cursor.h"
#include "model/model_budget.h"
#include "model/texture_dictionary.h"

namespace quorbel {

// Reads the record whose chunk (tagged tag) has the body body spans, texture index of the
// dictionary (from 0). Throws EDamagedDictionary when the header fields, the palette or a
// level do not fit the record, or when its platform is one Quorbel cannot read; the
// budget's EOutOfMemory.
//
// The struct's length word is trusted when it measures at least the fields, palette and
// levels, ends within the record and leaves whole chunks behind it; otherwise the record
// keeps it as LooseStructLength and everything behind the levels as StructTail.
TTextureRecord ReadTextureRecord(TChunkCursor& body, const TChunkTag& tag, std::size_t index, TModelBudget& budget);

}  // namespace quorbel
