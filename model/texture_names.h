#pragma once
// Texture names as the game compares them: Latin-1 bytes up to the first zero byte, the
// case of letters ignored.
#include <string>
#include <string_view>

#include "model/texture_dictionary.h"

namespace quorbel {

// The longest name a record holds: its 32-byte field keeps a zero byte behind it.
inline constexpr std::size_t MaxTextureNameBytes = TTextureFields::NameBytes - 1;

// The stored bytes up to the first zero byte (all 32 when there is none).
std::string TextureName(const TTextureRecord& record);
std::string AlphaName(const TTextureRecord& record);

// The name with ASCII capitals and the Latin-1 capitals 0xC0 to 0xDE (but the
// multiplication sign 0xD7) made small.
std::string FoldLatin1Case(std::string_view name);

// The name as the reader shows it: blanks and control bytes (1 to 32) at either end
// left out. Names are made in this form and compared in it, so that a name that lists
// as "wall" is found as "wall".
std::string ShownTextureName(std::string_view name);

// Whether two Latin-1 names are the same as shown, when the case of letters is ignored.
bool SameTextureName(std::string_view a, std::string_view b);

// The stored (Latin-1) form of a name the user typed in UTF-8, as shown. Throws
// EEditRefused naming it when it holds a character beyond Latin-1; its length is checked
// where it is stored.
std::string TypedTextureName(const std::string& typed);

// Throws EEditRefused unless name can be a texture's name: 1 to 31 bytes, none of them zero.
void CheckTextureName(std::string_view name);

// Stores name (Latin-1) in the record's name field, the rest of the field zero. Throws
// EEditRefused as CheckTextureName does; the record is unchanged then.
void SetTextureName(TTextureRecord& record, std::string_view name);
// The same for the alpha name.
void SetAlphaName(TTextureRecord& record, std::string_view name);

}  // namespace quorbel
