/*
 * Reads, compares, checks and stores the names in a record's fixed 32-byte fields. Comparing goes
 * through the shown form and then folds case, while storing goes through CheckTextureName before a
 * byte is written. A typed name is converted and trimmed first, and meets the length check when it
 * is stored.
 */
#include "texture_names.h"

#include <algorithm>
#include <optional>

#include "dictionary/latin1.h"
#include "model/model_errors.h"

namespace quorbel {

namespace {

std::string FieldText(const std::array<std::uint8_t, TTextureFields::NameBytes>& field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

// Where char is signed, a byte such as 0xC0 is negative; the cast gives back its Latin-1 code.
char FoldedChar(char c) { return static_cast<char>(FoldLatin1Capital(static_cast<unsigned char>(c))); }

}  // namespace

std::string TextureName(const TTextureRecord& record) { return FieldText(record.Fields.Name); }

std::string AlphaName(const TTextureRecord& record) { return FieldText(record.Fields.AlphaName); }

std::string FoldLatin1Case(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldedChar);
  return folded;
}

// A zero byte is no blank here: a name made with one is refused, not cut.
std::string ShownTextureName(std::string_view name) {
  // Compared as unsigned, or letters from 0x80 up could count as negative and be trimmed as
  // blanks.
  const auto blank = [](char c) { return c != 0 && static_cast<unsigned char>(c) <= 32; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  return std::string(name);
}

bool SameTextureName(std::string_view first, std::string_view second) {
  const std::string a = ShownTextureName(first);
  const std::string b = ShownTextureName(second);
  // The sizes are compared first because std::equal reads as many characters of b as a has. "
  // Wall" and "WALL " are the same here.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return FoldedChar(x) == FoldedChar(y); });
}

void CheckTextureName(std::string_view name) {
  if (name.empty()) throw EEditRefused("A texture name cannot be empty.");
  if (name.find('\0') != std::string_view::npos)
    throw EEditRefused("A texture name cannot hold a zero byte: the game would take it for the name's end.");
  // 31 bytes pass and 32 do not, as the field needs room for the closing zero.
  if (name.size() > MaxTextureNameBytes)
    throw EEditRefused("The texture name \"" + Latin1ToUtf8(name) + "\" is " + std::to_string(name.size()) +
                       " bytes long; a texture name holds at most " + std::to_string(MaxTextureNameBytes) + ".");
}

std::string TypedTextureName(const std::string& typed) {
  const std::optional<std::string> latin1 = Utf8ToLatin1(typed);
  if (!latin1) throw EEditRefused("\"" + typed + "\" cannot be a texture name: it holds a character beyond Latin-1.");
  // A name typed as blanks alone comes back empty, and CheckTextureName refuses it later.
  return ShownTextureName(*latin1);
}

void SetTextureName(TTextureRecord& record, std::string_view name) {
  CheckTextureName(name);
  // Without the clearing, "wall" stored over "concrete" would read back as "wallrete".
  record.Fields.Name.fill(0);
  std::copy(name.begin(), name.end(), record.Fields.Name.begin());
}

void SetAlphaName(TTextureRecord& record, std::string_view name) {
  CheckTextureName(name);
  record.Fields.AlphaName.fill(0);
  std::copy(name.begin(), name.end(), record.Fields.AlphaName.begin());
}

}  // namespace quorbel
