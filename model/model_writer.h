#pragma once
// Writes the model as a dictionary file in the layout raster/ reads. Every chunk length is
// counted from the contents (but a record's LooseStructLength), every chunk carries the
// version stamp the model holds for it, and the struct's count is the number of textures.
// A model read from a file and written unchanged gives that file's bytes.
#include <string>

#include "dictionary/byte_sink.h"
#include "model/texture_dictionary.h"

namespace quorbel {

// Throws EEditRefused, before any byte reaches the sink, when the model cannot be written
// as it stands: more than 65,535 textures, a chunk beyond 4 GiB, or a record whose parts
// do not agree (a platform Quorbel cannot write, a palette or level count other than its
// fields call for, chunks behind a struct of loose length).
void WriteTextureDictionary(const TTextureDictionary& dictionary, TByteSink& sink);

TBytes TextureDictionaryBytes(const TTextureDictionary& dictionary);

// Writes the dictionary beside path and moves it into place once it is on the disk, so a
// failed save leaves the file that was there. Throws EEditRefused as above (before the
// file is created), EFileCreateError and EInOutError.
void SaveTextureDictionary(const TTextureDictionary& dictionary, const std::string& path);

}  // namespace quorbel
