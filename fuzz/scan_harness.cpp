// The catalogue scan on arbitrary bytes, with checks of what the scan promises its callers.
#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "harness.h"

namespace quorbel::fuzz {

namespace {

// Thrown by the receiver once the walk has listed enough lines: a record that the walk
// reads again in place fills one entry per pass, over 200,000 of them from a tiny file, and
// under the sanitizers each costs microseconds. It also exercises the scan's way out on an
// exception.
struct TEnough {};

// Keeps every text the scan hands over, as the window's list does.
class TKeepingReceiver final : public TLoadReceiver {
public:
  explicit TKeepingReceiver(std::size_t maxLines) : FMaxLines(maxLines) {}
  void Clearing() override {}
  void Title(const std::string& fileName, std::uint32_t count) override {
    FTitled = true;
    FTitle = fileName + " " + std::to_string(count);
  }
  void Line(const std::string& listText) override {
    if (FLines.size() == FMaxLines) throw TEnough{};
    FLines.push_back(listText);
  }
  void Failure(const std::string& failureText) override { FFailure = failureText; }
  void Finishing(std::uint32_t) override {}

  bool Titled() const { return FTitled; }
  const std::vector<std::string>& Lines() const { return FLines; }
  const std::string& FailureText() const { return FFailure; }

private:
  std::size_t FMaxLines;
  bool FTitled = false;
  std::string FTitle;
  std::vector<std::string> FLines;
  std::string FFailure;
};

enum class TScanEnd { Complete, Failed, Refused, Stopped };

struct TScanResult {
  TScanEnd End = TScanEnd::Refused;
  bool Titled = false;
};

// Runs one scan and checks the promises that hold whatever the bytes are.
TScanResult Scan(const std::uint8_t* data, std::size_t size, std::size_t maxLines, TCatalogue& textures,
                 TExportFlags& flags, TWalk walk = TWalk::Design) {
  TMemoryStream stream(data, size);
  TKeepingReceiver receiver(maxLines);
  TScanResult result;
  try {
    const bool complete = ScanDictionary(stream, "fuzz.txd", textures, flags, receiver, walk);
    result.End = complete ? TScanEnd::Complete : TScanEnd::Failed;
  } catch (const EOutOfMemory&) {
    result.End = TScanEnd::Refused;
  } catch (const EArithmeticError&) {
    result.End = TScanEnd::Refused;
  } catch (const ENotADictionary&) {
    if (receiver.Titled() || !textures.empty() || !flags.empty()) Fail("a file refused as no dictionary was scanned");
    result.End = TScanEnd::Refused;
  } catch (const TEnough&) {
    result.End = TScanEnd::Stopped;
  }
  result.Titled = receiver.Titled();
  if (!result.Titled) return result;
  if (textures.size() != flags.size()) Fail("catalogue and export flags differ in length");
  if (receiver.Lines().size() > textures.size()) Fail("more list lines than catalogue entries");
  for (std::size_t i = 0; i < receiver.Lines().size(); ++i) {
    if (receiver.Lines()[i] != textures[i].ListText) Fail("list line differs from its entry's ListText");
    if (textures[i].Mipmaps.size() != textures[i].MipCount) Fail("listed entry has the wrong number of levels");
    if (textures[i].ListText.size() > 255) Fail("list line longer than 255 characters");
  }
  if (result.End == TScanEnd::Complete && receiver.Lines().size() != textures.size())
    Fail("a complete walk listed fewer lines than the count");
  if (result.End == TScanEnd::Failed && receiver.FailureText().empty()) Fail("walk failed without a failure text");
  if (result.End != TScanEnd::Failed && !receiver.FailureText().empty()) Fail("failure text from a walk that did not fail");
  // Entries the walk did not reach must be empty, so that none looks like a texture.
  const TTXDImage empty;
  for (std::size_t i = receiver.Lines().size(); i < textures.size(); ++i)
    if (!(textures[i] == empty)) Fail("an entry the walk did not reach is not empty");
  return result;
}

// FNV-1a over every field, so that two catalogues can be compared without both being held:
// a hostile count may make one catalogue take hundreds of megabytes.
class TFingerprint {
public:
  void Add(const void* data, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) FValue = (FValue ^ static_cast<const std::uint8_t*>(data)[k]) * 1099511628211ull;
  }
  template <typename T> void AddValue(T value) { Add(&value, sizeof value); }
  void AddText(const std::string& text) {
    AddValue(text.size());
    Add(text.data(), text.size());
  }
  std::uint64_t Value() const { return FValue; }

private:
  std::uint64_t FValue = 14695981039346656037ull;
};

std::uint64_t Fingerprint(const TCatalogue& textures, const TExportFlags& flags) {
  TFingerprint print;
  print.AddValue(textures.size());
  print.AddValue(flags.size());
  for (const TTXDImage& entry : textures) {
    print.AddText(entry.Name);
    print.AddText(entry.AlphaName);
    print.AddText(entry.ListText);
    print.AddValue(entry.HasAlpha);
    print.AddValue(entry.HeaderOffset);
    print.AddValue(entry.MipCount);
    print.AddValue(entry.Depth);
    print.AddValue(entry.Compression);
    print.AddValue(entry.Width);
    print.AddValue(entry.Height);
    print.AddValue(entry.Mipmaps.size());
    for (const TMipmapInfo& level : entry.Mipmaps) {
      print.AddValue(level.DataOffset);
      print.AddValue(level.DataSize);
      print.AddValue(level.Width);
      print.AddValue(level.Height);
    }
  }
  return print.Value();
}

// The game's walk: at most 2^16 - 1 textures, each listed one at a texture chunk.
void ScanChunks(const std::uint8_t* data, std::size_t size, std::size_t maxLines) {
  TCatalogue textures;
  TExportFlags flags;
  const TScanResult result = Scan(data, size, maxLines, textures, flags, TWalk::Chunks);
  if (!result.Titled) return;
  if (textures.size() > 0xFFFF) Fail("the game's walk took a count beyond its two bytes");
  for (const TTXDImage& entry : textures) {
    if (entry == TTXDImage{}) break;
    const std::size_t at = entry.HeaderOffset;
    if (at + 4 > size || data[at] != TextureChunkId || data[at + 1] || data[at + 2] || data[at + 3])
      Fail("the game's walk listed a texture that is not at a texture chunk");
  }
}

}  // namespace

void RunScan(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  // The game's walk reads two bytes of the count: a San Andreas file's device id beside
  // them makes the design's count exceed the bound.
  if ((DeclaredCount(data, size) & 0xFFFFu) <= bounds.MaxCount) ScanChunks(data, size, bounds.MaxLines);
  if (DeclaredCount(data, size) > bounds.MaxCount) return;
  const std::size_t half = size / 2;
  // Large counts are only sized, refused or cut short; comparing with a fresh scan then
  // costs a third pass over a large catalogue and adds little.
  const bool compare = DeclaredCount(data, half) <= bounds.MaxLines;
  // A fresh scan of the shortened bytes is what the reused catalogue must equal afterwards.
  TScanResult alone;
  std::uint64_t freshPrint = 0;
  if (compare) {
    TCatalogue fresh;
    TExportFlags freshFlags;
    alone = Scan(data, half, bounds.MaxLines, fresh, freshFlags);
    freshPrint = Fingerprint(fresh, freshFlags);
  }
  TCatalogue reused;
  TExportFlags reusedFlags;
  Scan(data, size, bounds.MaxLines, reused, reusedFlags);
  const TScanResult again = Scan(data, half, bounds.MaxLines, reused, reusedFlags);
  if (!compare) return;
  if (alone.End != again.End || alone.Titled != again.Titled) Fail("the same bytes scanned differently");
  // Once the second scan has sized the catalogue, nothing of the first may be left.
  if (again.Titled && Fingerprint(reused, reusedFlags) != freshPrint)
    Fail("a reused catalogue differs from a fresh one after the same scan");
}

}  // namespace quorbel::fuzz
