// What a user does with a dictionary file: open it, look at its textures level by level,
// export them. Each level is read from a file opened anew, as the display does.
#include <set>
#include <string>
#include <tuple>

#include "dictionary/block_decoder.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "dictionary/limits.h"
#include "dictionary/targa.h"
#include "export/bitmap_writer.h"
#include "harness.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::fuzz {

namespace {

// Thrown once the walk has listed enough lines (see the scan harness).
struct TEnough {};

class TSilentReceiver final : public TLoadReceiver {
public:
  explicit TSilentReceiver(std::size_t maxLines) : FMaxLines(maxLines) {}
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t) override {}
  void Line(const std::string&) override {
    if (++FLines > FMaxLines) throw TEnough{};
  }
  void Failure(const std::string&) override {}
  void Finishing(std::uint32_t) override {}

private:
  std::size_t FMaxLines;
  std::size_t FLines = 0;
};

// Counts what a writer produces and throws it away.
class TCountingSink final : public TByteSink {
public:
  void Write(const void*, std::size_t count) override { FCount += count; }
  std::uint64_t Count() const { return FCount; }

private:
  std::uint64_t FCount = 0;
};

// One decode as the display or the batch run would ask for it.
using TDecodeRequest = std::tuple<std::int64_t, std::uint16_t, std::uint16_t, bool>;

class TWholePath {
public:
  TWholePath(const std::string& path, const TBounds& bounds) : FPath(path), FBounds(bounds) {}

  void Run() {
    TCatalogue textures;
    TExportFlags flags;
    TSilentReceiver receiver(FBounds.MaxLines);
    try {
      LoadDictionary(FPath, textures, flags, receiver);
    } catch (const EOutOfMemory&) {
    } catch (const EArithmeticError&) {
    } catch (const ENotADictionary&) {
      if (!textures.empty()) Fail("a file refused as no dictionary left a catalogue");
    } catch (const TEnough&) {
    }
    for (const TTXDImage& entry : textures) {
      if (!IsBlockCompressed(entry)) continue;
      for (const TMipmapInfo& level : entry.Mipmaps)  // the display
        Decode({level.DataOffset, level.Width, level.Height, entry.HasAlpha});
      // The batch run: level 0 behind the texture header and the level's size field.
      Decode({std::int64_t{entry.HeaderOffset} + TTextureHeader::Size + 4, entry.Width, entry.Height,
              entry.HasAlpha});
    }
  }

private:
  void Decode(const TDecodeRequest& request) {
    const auto& [offset, width, height, hasAlpha] = request;
    // A user looks at one level at a time, but a file whose records the walk visits again
    // and again can name thousands of levels; past these bounds decoding on would only
    // time the harness.
    if (FDecodedCells >= FBounds.MaxDecodedCells || FDone.size() >= FBounds.MaxDecodes) return;
    if (std::uint64_t{width} * height > FBounds.MaxGridCells &&
        std::uint64_t{width} * height <= MaxGridPixels)
      return;
    if (!FDone.insert(request).second) return;
    TFileStream stream(FPath);
    stream.SetPosition(offset);
    try {
      DecodeBlocks(stream, width, height, hasAlpha, FPixels);
    } catch (const EOutOfMemory&) {
      return;
    }
    FDecodedCells += std::uint64_t{FPixels.Width()} * FPixels.Height();
    Export();
  }

  void Export() {
    TCountingSink targa;
    WriteTargaTo(targa, FPixels);
    if (targa.Count() != TargaHeaderSize + std::uint64_t{4} * FPixels.Width() * FPixels.Height())
      Fail("Targa data of the wrong length");
    // The colour picture, then the alpha channel in grey, as the batch run writes them.
    FillColourImage(FPixels, FImage);
    WriteCheckedBitmap();
    FillAlphaImage(FPixels, FImage);
    WriteCheckedBitmap();
  }

  void WriteCheckedBitmap() {
    if (FImage.Width != FPixels.Width() || FImage.Height != FPixels.Height()) Fail("bitmap image of the wrong size");
    TCountingSink bitmap;
    WriteBitmapTo(bitmap, FImage);
    const std::uint64_t rowSize = (std::uint64_t{FImage.Width} * 3 + 3) / 4 * 4;
    if (bitmap.Count() != BitmapHeadersSize + rowSize * FImage.Height) Fail("bitmap data of the wrong length");
  }

  std::string FPath;
  TBounds FBounds;
  TPixelGrid FPixels;
  TColorImage FImage;
  std::set<TDecodeRequest> FDone;
  std::uint64_t FDecodedCells = 0;
};

const std::string& InputPath() {
  static const fixtures::TTempFolder folder;
  static const std::string path = folder.File("input.txd");
  return path;
}

}  // namespace

void RunWholePath(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  if (DeclaredCount(data, size) > bounds.MaxCount) return;
  fixtures::SaveFile(InputPath(), fixtures::TBytes(data, data + size));
  TWholePath(InputPath(), bounds).Run();
}

}  // namespace quorbel::fuzz
