/*
 * Writes the texture list as one indented JSON object, put together from text pieces instead of a
 * document tree, so memory use does not grow with the output. WriteListJson writes the outcome and
 * then the entries in order; each entry brings its levels and, if the caller gave a reader, the
 * record read at that moment. All text passes through one buffer, whose last part reaches the
 * stream only when the writer object is destroyed. Indentation and commas are part of the literal
 * pieces, so each helper fits only the depth and place it is called from.
 */
#include "list_json.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "cli/terminal_text.h"
#include "dictionary/latin1.h"

namespace quorbel::cli {

namespace {

// Collects the text in a fixed buffer and hands it to the stream in large pieces.
class TJsonOut {
public:
  explicit TJsonOut(std::ostream& out, bool forTerminal) : FOut(out), FForTerminal(forTerminal) {}
  // Both returns of WriteListJson rely on this to send the last piece, and it runs before the
  // caller can add text of its own.
  ~TJsonOut() { Flush(); }

  // A failed write shows only after a flush, so up to a buffer of text may be gathered before this
  // turns true.
  bool Failed() const { return !FOut; }

  // Text of any length is split at the buffer's end. With 65530 of 65536 bytes used, a text of 10
  // puts in 6, flushes, and leaves 4 at the start.
  void Put(std::string_view text) {
    while (!text.empty()) {
      if (FUsed == sizeof FBuffer) Flush();
      const std::size_t take = std::min(text.size(), sizeof FBuffer - FUsed);
      std::memcpy(FBuffer + FUsed, text.data(), take);
      FUsed += take;
      text.remove_prefix(take);
    }
  }

  void PutNumber(std::uint32_t value) {
    // The largest value, 4294967295, has ten digits, so the conversion cannot run out of room.
    char digits[10];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  void PutBool(bool value) { Put(value ? "true" : "false"); }

  // A string in nlohmann's own escaping, so the text is the one it would give.
  void PutString(const std::string& utf8) {
    // The result includes the quotes. Invalid UTF-8 is replaced instead of making dump throw, and
    // other non-ASCII text stays as it is.
    std::string quoted =
        nlohmann::ordered_json(utf8).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (FForTerminal) quoted = EscapeJsonForTerminal(quoted);
    Put(quoted);
  }

  // At least bytes of room to fill directly; Advance then takes what was filled.
  char* Room(std::size_t bytes) {
    // A flush empties the buffer but cannot enlarge it, so a request must not exceed 64 KiB. With
    // 65400 bytes used, 136 are left and a request for 192 flushes first. The pointer holds only
    // until the next call that writes or flushes.
    if (sizeof FBuffer - FUsed < bytes) Flush();
    return FBuffer + FUsed;
  }
  void Advance(const char* end) { FUsed = static_cast<std::size_t>(end - FBuffer); }

  void Flush() {
    if (FUsed != 0 && FOut) FOut.write(FBuffer, static_cast<std::streamsize>(FUsed));
    // Reset even when the stream has failed and the text is dropped; otherwise Put would find the
    // buffer full forever and never end.
    FUsed = 0;
  }

private:
  std::ostream& FOut;
  bool FForTerminal;
  char FBuffer[64 * 1024];
  std::size_t FUsed = 0;
};

// Length counts the literal's closing zero, which is not copied: ",\n" has Length 3 and takes 2
// bytes.
template <std::size_t Length>
char* Copy(char* at, const char (&text)[Length]) {
  std::memcpy(at, text, Length - 1);
  return at + Length - 1;
}

// Checks nothing itself: the caller must have ten bytes free at this place.
char* Number(char* at, std::uint32_t value) { return std::to_chars(at, at + 10, value).ptr; }

// The level objects are most of a large document (25 million of them in the worst file
// the scan accepts); each is put together from fixed pieces straight into the buffer.
void PutLevels(TJsonOut& json, const std::vector<TMipmapInfo>& levels) {
  if (levels.empty()) {
    json.Put("[]");
    return;
  }
  json.Put("[\n");
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const TMipmapInfo& level = levels[k];
    // The fixed pieces and the separator come to 113 bytes, so even four numbers of ten digits
    // make 153. Copy and Number do not check for room: longer pieces or a new key must still fit
    // the size asked for here.
    char* at = json.Room(192);  // the longest object with its separator takes 143 bytes
    if (k != 0) at = Copy(at, ",\n");
    at = Copy(at, "        {\n          \"DataOffset\": ");
    at = Number(at, level.DataOffset);
    at = Copy(at, ",\n          \"DataSize\": ");
    at = Number(at, level.DataSize);
    at = Copy(at, ",\n          \"Width\": ");
    at = Number(at, level.Width);
    at = Copy(at, ",\n          \"Height\": ");
    at = Number(at, level.Height);
    at = Copy(at, "\n        }");
    json.Advance(at);
  }
  json.Put("\n      ]");
}

// The levels of the game's reading, one level deeper than the catalogue's and a few per
// texture: plain pieces suffice.
void PutRasterLevels(TJsonOut& json, const std::vector<TMipmapInfo>& levels, const std::vector<std::string>& errors) {
  if (levels.empty()) {
    json.Put("[]");
    return;
  }
  json.Put("[\n");
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const TMipmapInfo& level = levels[k];
    if (k != 0) json.Put(",\n");
    json.Put("          {\n            \"DataOffset\": ");
    json.PutNumber(level.DataOffset);
    json.Put(",\n            \"DataSize\": ");
    json.PutNumber(level.DataSize);
    json.Put(",\n            \"Width\": ");
    json.PutNumber(level.Width);
    json.Put(",\n            \"Height\": ");
    json.PutNumber(level.Height);
    // The key appears only for a level with an error; a list of errors shorter than the levels is
    // accepted.
    if (k < errors.size() && !errors[k].empty()) {
      json.Put(",\n            \"Error\": ");
      json.PutString(errors[k]);
    }
    json.Put("\n          }");
  }
  json.Put("\n        ]");
}

// Starts with a comma, so it must follow another member of the entry. A refused record has "Error"
// as its only key.
void PutRaster(TJsonOut& json, const TRasterEntry& raster) {
  json.Put(",\n      \"Raster\": {\n        ");
  if (raster.Error) {
    json.Put("\"Error\": ");
    json.PutString(*raster.Error);
  } else {
    json.Put("\"Platform\": ");
    json.PutString(raster.Platform);
    json.Put(",\n        \"PixelFormat\": ");
    json.PutString(raster.PixelFormat);
    json.Put(",\n        \"Palette\": ");
    json.PutString(raster.Palette);
    json.Put(",\n        \"Levels\": ");
    PutRasterLevels(json, raster.Levels, raster.LevelErrors);
  }
  json.Put("\n      }");
}

void PutEntry(TJsonOut& json, const TTXDImage& entry, const TRasterReader& readRaster) {
  json.Put("    {\n      \"Name\": ");
  // Names are held as Latin-1, while PutString takes UTF-8.
  json.PutString(Latin1ToUtf8(entry.Name));
  json.Put(",\n      \"AlphaName\": ");
  json.PutString(Latin1ToUtf8(entry.AlphaName));
  json.Put(",\n      \"ListText\": ");
  json.PutString(Latin1ToUtf8(entry.ListText));
  json.Put(",\n      \"HasAlpha\": ");
  json.PutBool(entry.HasAlpha);
  json.Put(",\n      \"HeaderOffset\": ");
  json.PutNumber(entry.HeaderOffset);
  json.Put(",\n      \"MipCount\": ");
  json.PutNumber(entry.MipCount);
  json.Put(",\n      \"Depth\": ");
  json.PutNumber(entry.Depth);
  json.Put(",\n      \"Compression\": ");
  json.PutNumber(entry.Compression);
  json.Put(",\n      \"Width\": ");
  json.PutNumber(entry.Width);
  json.Put(",\n      \"Height\": ");
  json.PutNumber(entry.Height);
  json.Put(",\n      \"Mipmaps\": ");
  PutLevels(json, entry.Mipmaps);
  // The record is read just as its entry is written, so only one is held at a time.
  if (readRaster) PutRaster(json, readRaster(entry));
  json.Put("\n    }");
}

// The key has been written by the caller, so a missing text must still give a value: null.
void PutOptionalString(TJsonOut& json, const std::optional<std::string>& text) {
  if (text) {
    json.PutString(*text);
  } else {
    json.Put("null");
  }
}

}  // namespace

void WriteListJson(std::ostream& out, const TListOutcome& outcome, const TCatalogue& textures, std::size_t listed,
                   bool forTerminal, const TRasterReader& readRaster) {
  TJsonOut json(out, forTerminal);
  json.Put("{\n  \"count\": ");
  json.PutNumber(outcome.Count);
  json.Put(",\n  \"complete\": ");
  json.PutBool(outcome.Complete);
  json.Put(",\n  \"failure\": ");
  PutOptionalString(json, outcome.Failure);
  json.Put(",\n  \"error\": ");
  PutOptionalString(json, outcome.Error);
  json.Put(",\n  \"textures\": ");
  // Keeps the loop within the catalogue even if the caller's count is larger.
  listed = std::min(listed, textures.size());
  if (listed == 0) {
    json.Put("[]\n}");
    return;
  }
  json.Put("[\n");
  // Stops once the stream has failed, for instance on a full disk, instead of formatting entries
  // that nobody receives.
  for (std::size_t i = 0; i < listed && !json.Failed(); ++i) {
    if (i != 0) json.Put(",\n");
    PutEntry(json, textures[i], readRaster);
  }
  // No line break at the end; the caller adds it.
  json.Put("\n  ]\n}");
}

}  // namespace quorbel::cli
