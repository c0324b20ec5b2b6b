/*
 * Turns a catalogue entry into texture content by opening a fresh stream on the dictionary,
 * seeking to the entry's header and reading it into the caller's struct. From there the paths
 * part: one goes straight to the block decoder, the others parse a raster record first. No stream
 * position is shared between calls.
 */
#include "texture_content.h"

#include <memory>

#include "dictionary/block_decoder.h"
#include "raster/raster_decoder.h"

namespace quorbel {

namespace {

constexpr std::int64_t LevelSizeFieldLength = 4;

}  // namespace

bool DecodeLevelZero(const TDictionarySource& dictionary, const TTXDImage& entry, TPixelGrid& pixels,
                     TTextureHeader& header) {
  const std::unique_ptr<TReadStream> stream = dictionary.Open();
  stream->SetPosition(entry.HeaderOffset);
  stream->Read(header.Bytes.data(), header.Bytes.size());
  // The header read leaves the stream at the level's size field. It is skipped, not read, because
  // the block decoder is given the width and height from the header instead.
  stream->SetPosition(stream->Position() + LevelSizeFieldLength);
  DecodeBlocks(*stream, header.Width(), header.Height(), entry.HasAlpha, pixels);
  return entry.HasAlpha;
}

bool DecodeRasterLevelZero(const TDictionarySource& dictionary, const TTXDImage& entry, TPixelGrid& pixels,
                           TTextureHeader& header) {
  const std::unique_ptr<TReadStream> stream = dictionary.Open();
  stream->SetPosition(entry.HeaderOffset);
  stream->Read(header.Bytes.data(), header.Bytes.size());
  const TRasterRecord record = ReadRasterRecord(*stream, entry.HeaderOffset);
  DecodeRasterLevel(*stream, record, 0, pixels);
  return RasterHasAlpha(record);
}

TDdsTexture ReadStoredLevels(const TDictionarySource& dictionary, const TTXDImage& entry, TTextureHeader& header) {
  const std::unique_ptr<TReadStream> stream = dictionary.Open();
  stream->SetPosition(entry.HeaderOffset);
  stream->Read(header.Bytes.data(), header.Bytes.size());
  const TRasterRecord record = ReadRasterRecord(*stream, entry.HeaderOffset);
  return ReadDdsTexture(*stream, record);
}

}  // namespace quorbel
