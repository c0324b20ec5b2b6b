/*
 * Turns a game's name into the version stamp and record layout its files use, and applies both to
 * texture data. The name is looked up without regard to case in one fixed table, and the entry
 * found gives the version for a new dictionary's chunks. Its platform can then be passed on to
 * move a record into another layout; a refused move leaves the record untouched.
 */
#include "target_game.h"

#include <array>

#include "encode/encode_errors.h"
#include "dictionary/latin1.h"
#include "model/texture_names.h"

namespace quorbel {

namespace {

constexpr std::array<TTargetGame, 3> Games{{
    {"gta3", GtaThreeVersion, TRasterPlatform::Direct3D8},
    {"vc", ViceCityVersion, TRasterPlatform::Direct3D8},
    {"sa", SanAndreasVersion, TRasterPlatform::Direct3D9},
}};

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

const TTargetGame& TargetGame(std::string_view name) {
  for (const TTargetGame& game : Games)
    if (SameIgnoringAsciiCase(game.Name, name)) return game;
  throw EEncodeRefused("Unknown game \"" + std::string(name) + "\"; the games are gta3, vc and sa.");
}

TTextureDictionary NewDictionaryFor(const TTargetGame& game) {
  TTextureDictionary dictionary;
  dictionary.Version = game.Version;
  dictionary.Struct.Version = game.Version;
  for (TOpaqueChunk& chunk : dictionary.ClosingChunks) chunk.Tag.Version = game.Version;
  return dictionary;
}

void StoreInPlatform(TTextureRecord& record, TRasterPlatform platform) {
  const std::optional<TRasterPlatform> current = RecordPlatform(record.Fields);
  // Where RecordPlatform gives no platform, the record is left as it is, without an error.
  if (!current || *current == platform) return;
  // Only the fields are rewritten below, not the level bytes, so both platforms must lay their
  // levels out alike.
  if (LevelsBackToBack(*current) != LevelsBackToBack(platform))
    throw EEncodeRefused("The texture \"" + Latin1ToUtf8(TextureName(record)) + "\" cannot be moved from a " +
                         PlatformName(*current) + " record to a " + PlatformName(platform) + " one.");
  TTextureFields& fields = record.Fields;
  const TRecordFormat format = RecordRasterFormat(*current, fields);
  const bool alpha = RecordAlphaFlag(*current, fields);
  // Works on a copy, so that a refusal throws before record.Fields has changed.
  TTextureFields moved = fields;
  const std::string refusal = format.Refusal.empty() ? StoreRecordFormat(platform, format.Format, alpha, moved)
                                                     : format.Refusal;
  if (!refusal.empty())
    throw EEncodeRefused("The texture \"" + Latin1ToUtf8(TextureName(record)) + "\" cannot be stored as a " +
                         PlatformName(platform) + " record: " + refusal + ".");
  fields = moved;
}

}  // namespace quorbel
