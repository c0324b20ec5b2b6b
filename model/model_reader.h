#pragma once
// Reads a whole dictionary file into the model. Whatever the file holds beyond what the
// model interprets is kept, so that TextureDictionaryBytes (model_writer.h) of the model
// gives the file's bytes again.
//
// The file is a dictionary chunk (DictionaryChunkId) whose body is its struct chunk (the
// texture count, 2 bytes, and a device id, 2 bytes) and then chunks: texture records
// (TextureChunkId, or 0 as some tools leave it), and chunks of any other id, which
// are kept as they are, the dictionary's extension among them. Bytes behind the
// dictionary chunk are kept as Trailing.
#include <cstdint>
#include <span>

#include "dictionary/dictionary_source.h"
#include "dictionary/read_stream.h"
#include "model/model_budget.h"
#include "model/texture_dictionary.h"

namespace quorbel {

// Throws ENotADictionary when the first chunk is no dictionary's, EDamagedDictionary when
// a chunk runs past its dictionary or the file or the count does not match the records;
// EOutOfMemory when the model would take more than memoryLimit bytes. A record that does
// not hold its parts, or whose platform Quorbel cannot read, is kept with its Damage set
// (texture_dictionary.h).
TTextureDictionary ReadTextureDictionary(std::span<const std::uint8_t> bytes,
                                         std::uint64_t memoryLimit = MaxModelBytes);

// The same for the whole of a stream, read into memory first (counted in the limit).
// Throws EInOutError when the stream delivers fewer bytes than its size.
TTextureDictionary ReadTextureDictionary(TReadStream& stream, std::uint64_t memoryLimit = MaxModelBytes);

// Opens the dictionary of source, reads it and closes it again; also throws what Open
// throws (EFileOpenError).
TTextureDictionary ReadTextureDictionary(const TDictionarySource& source);

}  // namespace quorbel
