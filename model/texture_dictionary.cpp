/*
 * Carries the dictionary's version into each chunk of a new record, replacing the Vice City stamp
 * set by default.
 */
#include "texture_dictionary.h"

namespace quorbel {

TTextureRecord NewTextureRecord(const TTextureDictionary& dictionary) {
  TTextureRecord record;
  record.Chunk.Version = dictionary.Version;
  record.Struct.Version = dictionary.Version;
  record.Chunks = {TOpaqueChunk{{ExtensionChunkId, dictionary.Version}, {}}};
  return record;
}

}  // namespace quorbel
