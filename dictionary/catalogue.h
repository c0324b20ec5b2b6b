#pragma once
// The catalogue scan: one pass over a dictionary file that fills the catalogue and
// reports to a receiver through five steps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary_source.h"
#include "read_stream.h"
#include "records.h"

namespace quorbel {

// What the load tells its receiver (the window, the command-line tool, a test).
class TLoadReceiver {
public:
  virtual ~TLoadReceiver() = default;
  // First, before the file is opened.
  virtual void Clearing() = 0;
  // Once the catalogue has been sized.
  virtual void Title(const std::string& fileName, std::uint32_t count) = 0;
  // Once per texture, with the entry's ListText, before the next position is checked.
  virtual void Line(const std::string& listText) = 0;
  // The next record would lie beyond the end of the file; the load ends after it.
  virtual void Failure(const std::string& failureText) = 0;
  // After a walk that reached its end.
  virtual void Finishing(std::uint32_t count) = 0;
};

using TCatalogue = std::vector<TTXDImage>;
using TExportFlags = std::vector<bool>;

// How the textures are found.
//   Design: the count as 4 bytes, each record where the one before says the next begins.
//   Chunks: as the game reads a dictionary: a 2-byte count beside a 2-byte device id (not
//   0 in San Andreas and Xbox files), and texture chunks (id TextureChunkId) one after
//   another, each by its chunk length; a chunk of another id, or one the file ends in,
//   ends the list through the failure step. For a Vice City file both list the same.
enum class TWalk { Design, Chunks };

// What a load learned beyond the catalogue.
struct TLoadSummary {
  std::uint32_t StoredCount = 0;  // the 4 bytes at the count's place, as the design reads them
};

// Reads the dictionary of source into textures and sizes exportFlags to its count.
// Throws EFileOpenError when the file cannot be opened, and EOutOfMemory when the count
// cannot be given room: both before the title step, with the catalogue as it was.
// Throws ENotADictionary ("NAME is not a texture dictionary.") before the title step
// when the file's first chunk id is not DictionaryChunkId, with both arrays emptied; a
// file shorter than the id loads as before.
// Throws EArithmeticError (a texture of width or height 0 with a level), EOutOfMemory
// (the catalogue outgrows MaxCatalogueBytes) or EDamagedFile (records that send the
// reader back and forth without end) during the walk: the entries before the failing
// one are listed and kept, the failing one and all behind it are emptied.
// After the failure step the places behind the failing texture are empty too.
TLoadSummary LoadDictionary(const TDictionarySource& source, TCatalogue& textures, TExportFlags& exportFlags,
                            TLoadReceiver& receiver, TWalk walk = TWalk::Design);
// The same for a dictionary file of its own.
TLoadSummary LoadDictionary(const std::string& path, TCatalogue& textures, TExportFlags& exportFlags,
                            TLoadReceiver& receiver, TWalk walk = TWalk::Design);

// The part of LoadDictionary after the file is open: everything from the header read on.
// fileName is the name shown by the title step.
// Returns true when the walk reached its end; the caller then closes the file and runs
// the finishing step.
bool ScanDictionary(TReadStream& stream, const std::string& fileName, TCatalogue& textures,
                    TExportFlags& exportFlags, TLoadReceiver& receiver, TWalk walk = TWalk::Design,
                    TLoadSummary* summary = nullptr);

// The texts the scan builds.
std::string NameFromBytes(const std::uint8_t* bytes, std::size_t length);
std::string NamePart(const std::string& name, const std::string& alphaName, bool hasAlpha);
std::string MakeListText(std::uint32_t index, const TTXDImage& entry);
std::string FailureText(std::uint32_t index, std::uint32_t count, const std::string& namePart,
                        std::int64_t nextPosition, std::int64_t fileSize);
// The chunk walk's end before texture index: at position, the file holds a chunk of
// another id, or (chunkId empty) ends before a whole chunk header.
std::string ChunkFailureText(std::uint32_t index, std::uint32_t count, std::int64_t position,
                             std::optional<std::uint32_t> chunkId, std::int64_t fileSize);

// The level size rule: height and width of a level from the (possibly doubled) size s
// and the texture's width and height. Throws EArithmeticError when width or height is 0.
struct TLevelSize {
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
};
TLevelSize LevelSize(std::uint32_t s, std::uint16_t textureWidth, std::uint16_t textureHeight);

// The file name part of a path: the text after the last path separator.
std::string FileNamePart(const std::string& path);

}  // namespace quorbel
