#pragma once
// The edits a dictionary takes: find, add, remove and rename textures by name. Names are
// Latin-1 and compared as the game compares them, ignoring the case of letters (see
// texture_names.h). The struct's count follows the textures, since the writer counts them.
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/texture_dictionary.h"

namespace quorbel {

// Every edit of a texture refuses one whose record is damaged (its Damage is set) with
// EEditRefused naming it and the damage; the other textures take edits as ever.
void RefuseIfDamaged(const TTextureRecord& record);

// The place of the first texture named name, empty when there is none.
std::optional<std::size_t> FindTexture(const TTextureDictionary& dictionary, std::string_view name);

// Appends record behind the last texture. Throws EEditRefused when its name is not one a
// texture can have or another texture has it already, or when the dictionary holds 65,535
// textures; the dictionary is unchanged then.
void AddTexture(TTextureDictionary& dictionary, TTextureRecord record);

// Removes the first texture named name; returns false when there is none. Chunks that
// stood before it now stand before the texture behind it (or close the dictionary).
bool RemoveTexture(TTextureDictionary& dictionary, std::string_view name);

// Gives the first texture named name the name newName. Throws EEditRefused when there is
// no such texture, when newName is not one a texture can have (see CheckTextureName), or
// when another texture has it already; a change of case alone is allowed. The dictionary is
// unchanged then.
void RenameTexture(TTextureDictionary& dictionary, std::string_view name, std::string_view newName);

// The same edits of the texture at place (which must be below the number of textures), for
// callers that know a texture by its place: names need not differ in a file as found.
void RemoveTextureAt(TTextureDictionary& dictionary, std::size_t place);
void RenameTextureAt(TTextureDictionary& dictionary, std::size_t place, std::string_view newName);
// Gives the texture at place the alpha name alphaName, or none when alphaName is empty.
// Alpha names need not differ between textures. Throws EEditRefused when alphaName is not
// one a name field can hold (see CheckTextureName); the texture is unchanged then.
void RenameAlphaAt(TTextureDictionary& dictionary, std::size_t place, std::string_view alphaName);
// Puts record in the place of the texture there; the chunks that stood before that texture
// stay before it. Throws EEditRefused as AddTexture does for the name (the texture it
// replaces does not count, and a record that keeps the old texture's name keeps it even
// when another texture has it too); the dictionary is unchanged then.
void ReplaceTextureAt(TTextureDictionary& dictionary, std::size_t place, TTextureRecord record);

}  // namespace quorbel
