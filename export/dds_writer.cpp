/*
 * Writes the header and then each stored level in order, byte for byte; both refusals come before
 * the first write, so a refused texture puts nothing into the sink.
 */
#include "dds_writer.h"

#include "dictionary/errors.h"
#include "raster/dds_header.h"

namespace quorbel {

void WriteDdsTo(TByteSink& sink, const TDdsTexture& texture) {
  const std::optional<TDdsPixelFormat> format = DdsPixelFormatOf(texture.Format, texture.AlphaFlag);
  if (!format) throw EImageRefused("no DDS pixel format holds " + RasterFormatText(texture.Format) + " as stored");
  if (texture.Levels.empty()) throw EImageRefused("the texture has no level to write");
  // The header takes the byte size of level 0 alone, so the check for empty Levels has to stay
  // above this access.
  const TDdsHeader header = MakeDdsHeader(*format, texture.Width, texture.Height,
                                          static_cast<std::uint32_t>(texture.Levels.size()), texture.Levels[0].size());
  const auto bytes = DdsHeaderBytesOf(header);
  sink.Write(bytes.data(), bytes.size());
  for (const std::vector<std::uint8_t>& level : texture.Levels) sink.Write(level.data(), level.size());
}

void WriteDds(const std::string& fileName, const TDdsTexture& texture) {
  TFileSink sink(fileName);
  WriteDdsTo(sink, texture);
  sink.Commit();
}

}  // namespace quorbel
