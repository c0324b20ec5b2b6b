/*
 * Changes a dictionary's list of textures. Removing and renaming by name look up the first match
 * with FindTexture and pass its place to the functions that do the work. Each edit makes its
 * checks ahead of its first change, so a refusal, thrown as EEditRefused, leaves the dictionary as
 * it was; a new check belongs above the changes too.
 */
#include "texture_edits.h"

#include <iterator>
#include <limits>

#include "dictionary/latin1.h"
#include "model/model_errors.h"
#include "model/texture_names.h"

namespace quorbel {

namespace {

// The struct states the count in 2 bytes, so a 65,536th texture could not be counted.
constexpr std::size_t MaxTextureCount = std::numeric_limits<std::uint16_t>::max();

std::string Quoted(std::string_view latin1) { return "\"" + Latin1ToUtf8(latin1) + "\""; }

// Throws unless no texture but the one at except has the name.
void RefuseTakenName(const TTextureDictionary& dictionary, std::string_view name, std::optional<std::size_t> except) {
  // An empty except differs from every index, so a texture being added is compared with all. A
  // rename passes its own place, which lets "wall" become "WALL".
  for (std::size_t i = 0; i < dictionary.Textures.size(); ++i)
    if (i != except && SameTextureName(TextureName(dictionary.Textures[i]), name))
      throw EEditRefused("The dictionary already holds a texture named " + Quoted(TextureName(dictionary.Textures[i])) +
                         "; texture names must differ in more than the case of their letters.");
}

}  // namespace

void RefuseIfDamaged(const TTextureRecord& record) {
  if (!record.Damage) return;
  throw EEditRefused("The texture " + Quoted(TextureName(record)) +
                     " cannot be changed: its record is damaged and is kept as it was found. " + record.Damage->Reason);
}

std::optional<std::size_t> FindTexture(const TTextureDictionary& dictionary, std::string_view name) {
  for (std::size_t i = 0; i < dictionary.Textures.size(); ++i)
    if (SameTextureName(TextureName(dictionary.Textures[i]), name)) return i;
  return std::nullopt;
}

void AddTexture(TTextureDictionary& dictionary, TTextureRecord record) {
  const std::string name = TextureName(record);
  CheckTextureName(name);
  RefuseTakenName(dictionary, name, std::nullopt);
  // With 65,534 textures one more still fits; with 65,535 none does.
  if (dictionary.Textures.size() >= MaxTextureCount)
    throw EEditRefused("The dictionary holds " + std::to_string(MaxTextureCount) +
                       " textures already, as many as its count can hold.");
  dictionary.Textures.push_back(std::move(record));
}

// A name that is not found gives false, but a damaged texture that is found still throws.
bool RemoveTexture(TTextureDictionary& dictionary, std::string_view name) {
  const std::optional<std::size_t> found = FindTexture(dictionary, name);
  if (!found) return false;
  RemoveTextureAt(dictionary, *found);
  return true;
}

void RemoveTextureAt(TTextureDictionary& dictionary, std::size_t place) {
  auto& textures = dictionary.Textures;
  // A place outside the list makes at throw std::out_of_range while nothing has changed yet.
  RefuseIfDamaged(textures.at(place));
  // Taken out first, since the erase below destroys the record together with its chunks.
  std::vector<TOpaqueChunk> orphans = std::move(textures.at(place).ChunksBefore);
  std::vector<TOpaqueChunk>& next = place + 1 < textures.size() ? textures[place + 1].ChunksBefore : dictionary.ClosingChunks;
  // Put in front to keep the file's order: if the removed texture had chunk x before it and the
  // next one y, the next one now has x, y. The erase must come after this, because it shifts the
  // records and next would then refer to the wrong one.
  next.insert(next.begin(), std::make_move_iterator(orphans.begin()), std::make_move_iterator(orphans.end()));
  textures.erase(textures.begin() + static_cast<std::ptrdiff_t>(place));
}

void RenameTexture(TTextureDictionary& dictionary, std::string_view name, std::string_view newName) {
  const std::optional<std::size_t> found = FindTexture(dictionary, name);
  if (!found) throw EEditRefused("The dictionary holds no texture named " + Quoted(name) + ".");
  RenameTextureAt(dictionary, *found, newName);
}

void RenameTextureAt(TTextureDictionary& dictionary, std::size_t place, std::string_view newName) {
  TTextureRecord& record = dictionary.Textures.at(place);
  RefuseIfDamaged(record);
  CheckTextureName(newName);
  RefuseTakenName(dictionary, newName, place);
  SetTextureName(record, newName);
}

void RenameAlphaAt(TTextureDictionary& dictionary, std::size_t place, std::string_view alphaName) {
  TTextureRecord& record = dictionary.Textures.at(place);
  RefuseIfDamaged(record);
  // Empty means no alpha name. SetAlphaName would refuse it, so the field is cleared here.
  if (alphaName.empty())
    record.Fields.AlphaName.fill(0);
  else
    SetAlphaName(record, alphaName);
}

void ReplaceTextureAt(TTextureDictionary& dictionary, std::size_t place, TTextureRecord record) {
  TTextureRecord& old = dictionary.Textures.at(place);
  RefuseIfDamaged(old);
  // The name is checked even when it equals the old one, so an empty name or one that fills all 32
  // bytes is refused.
  const std::string name = TextureName(record);
  CheckTextureName(name);
  // A name the file held twice already may stay so; only a new name must be free.
  if (!SameTextureName(name, TextureName(old))) RefuseTakenName(dictionary, name, place);
  // These chunks belong to the place in the file, so record's own are dropped. They must be moved
  // before the assignment, which overwrites old.
  record.ChunksBefore = std::move(old.ChunksBefore);
  old = std::move(record);
}

}  // namespace quorbel
