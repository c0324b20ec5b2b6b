// The dictionary model on arbitrary bytes. A read refuses with one of our exceptions or
// gives a model that writes the very bytes it read and reads back from them as itself. An
// edited model (its first texture renamed and moved behind the last) writes bytes that
// read back as the edited model, so the writer's counted lengths hold after an edit too;
// a first texture whose record is damaged refuses the edit.
#include <cstring>
#include <span>

#include "dictionary/errors.h"
#include "harness.h"
#include "model/model_errors.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"

namespace quorbel::fuzz {

namespace {

bool Read(std::span<const std::uint8_t> bytes, TTextureDictionary& model) {
  try {
    model = ReadTextureDictionary(bytes);
    return true;
  } catch (const ENotADictionary& error) {
    if (std::strncmp(error.what(), "This file is not", 16) != 0) Fail("a refusal does not say what it refuses");
  } catch (const EDamagedDictionary& error) {
    if (std::strncmp(error.what(), "Damaged dictionary: ", 20) != 0) Fail("a refusal does not say what it refuses");
  } catch (const EOutOfMemory&) {
  }
  return false;
}

void CheckEdited(TTextureDictionary model) {
  if (model.Textures.front().Damage) {
    try {
      RemoveTextureAt(model, 0);
      Fail("a damaged record was removed");
    } catch (const EEditRefused&) {
    }
    return;
  }
  TTextureRecord moved = model.Textures.front();
  moved.ChunksBefore.clear();
  // The first texture of its name is the first texture.
  if (!RemoveTexture(model, TextureName(moved))) Fail("the first texture is not found by its name");
  model.Textures.push_back(moved);
  constexpr const char* Fresh = "fuzz_renamed";
  // By its place: an earlier texture of the same name may be a damaged one, which refuses.
  if (!FindTexture(model, Fresh)) RenameTextureAt(model, model.Textures.size() - 1, Fresh);
  const TBytes written = TextureDictionaryBytes(model);
  if (ReadTextureDictionary(written) != model) Fail("an edited model does not read back as it was written");
}

}  // namespace

void RunModel(const std::uint8_t* data, std::size_t size, const TBounds&) {
  const std::span<const std::uint8_t> bytes(data, size);
  TTextureDictionary model;
  if (!Read(bytes, model)) return;
  const TBytes written = TextureDictionaryBytes(model);
  if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()))
    Fail("a dictionary read and written back is not the same bytes");
  if (ReadTextureDictionary(written) != model) Fail("the written bytes do not read back as the same model");
  if (!model.Textures.empty()) CheckEdited(std::move(model));
}

}  // namespace quorbel::fuzz
