// The document of list --json, streamed, on arbitrary bytes: for every catalogue small
// enough to build whole it must be the very text that nlohmann's dump of the whole
// document gives, which is how the command wrote it before it streamed.
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/list_json.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/latin1.h"
#include "harness.h"

namespace quorbel::fuzz {

namespace {

using TJson = nlohmann::ordered_json;

// Thrown once the walk has listed enough lines (see the scan harness).
struct TEnough {};

class TOutcomeReceiver final : public TLoadReceiver {
public:
  explicit TOutcomeReceiver(std::size_t maxLines) : FMaxLines(maxLines) {}
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t count) override { Outcome.Count = count; }
  void Line(const std::string&) override {
    if (Listed == FMaxLines) throw TEnough{};
    ++Listed;
  }
  void Failure(const std::string& text) override { Outcome.Failure = Latin1ToUtf8(text); }
  void Finishing(std::uint32_t) override { Outcome.Complete = true; }

  cli::TListOutcome Outcome;
  std::size_t Listed = 0;

private:
  std::size_t FMaxLines;
};

// Takes the text and keeps only its length, for documents too large to compare.
class TCountingBuffer final : public std::streambuf {
public:
  std::uint64_t Count = 0;

protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    Count += static_cast<std::uint64_t>(count);
    return count;
  }
  int_type overflow(int_type c) override {
    ++Count;
    return traits_type::not_eof(c);
  }
};

// The document as the command built it before it streamed.
std::string Reference(const cli::TListOutcome& outcome, const TCatalogue& textures, std::size_t listed) {
  TJson entries = TJson::array();
  for (std::size_t i = 0; i < listed && i < textures.size(); ++i) {
    const TTXDImage& entry = textures[i];
    TJson mipmaps = TJson::array();
    for (const TMipmapInfo& level : entry.Mipmaps)
      mipmaps.push_back({{"DataOffset", level.DataOffset},
                         {"DataSize", level.DataSize},
                         {"Width", level.Width},
                         {"Height", level.Height}});
    entries.push_back({{"Name", Latin1ToUtf8(entry.Name)},
                       {"AlphaName", Latin1ToUtf8(entry.AlphaName)},
                       {"ListText", Latin1ToUtf8(entry.ListText)},
                       {"HasAlpha", entry.HasAlpha},
                       {"HeaderOffset", entry.HeaderOffset},
                       {"MipCount", entry.MipCount},
                       {"Depth", entry.Depth},
                       {"Compression", entry.Compression},
                       {"Width", entry.Width},
                       {"Height", entry.Height},
                       {"Mipmaps", std::move(mipmaps)}});
  }
  const TJson document = {{"count", outcome.Count},
                          {"complete", outcome.Complete},
                          {"failure", outcome.Failure ? TJson(*outcome.Failure) : TJson(nullptr)},
                          {"error", outcome.Error ? TJson(*outcome.Error) : TJson(nullptr)},
                          {"textures", std::move(entries)}};
  return document.dump(2, ' ', false, TJson::error_handler_t::replace);
}

}  // namespace

void RunListJson(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  if (DeclaredCount(data, size) > bounds.MaxCount) return;
  TMemoryStream stream(data, size);
  TCatalogue textures;
  TExportFlags flags;
  TOutcomeReceiver receiver(bounds.MaxLines);
  try {
    ScanDictionary(stream, "fuzz.txd", textures, flags, receiver);
  } catch (const EQuorbelError& error) {
    // A message with bytes that are not UTF-8, as a path typed by a user may hold.
    receiver.Outcome.Error = std::string(error.what()) + " \xFF\xC3";
  } catch (const TEnough&) {
    receiver.Outcome.Error = "stopped";
  }
  std::size_t levels = 0;
  for (std::size_t i = 0; i < receiver.Listed; ++i) levels += textures[i].Mipmaps.size();
  if (levels > bounds.MaxLines) {
    TCountingBuffer counted;
    std::ostream out(&counted);
    cli::WriteListJson(out, receiver.Outcome, textures, receiver.Listed);
    if (counted.Count < 100 * levels) Fail("streamed JSON is shorter than its levels need");
    return;
  }
  std::ostringstream out;
  cli::WriteListJson(out, receiver.Outcome, textures, receiver.Listed);
  if (out.str() != Reference(receiver.Outcome, textures, receiver.Listed))
    Fail("streamed JSON differs from the dump of the whole document");
}

}  // namespace quorbel::fuzz
