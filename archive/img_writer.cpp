/*
 * Turns planned entries into archive bytes on a sink, which is only ever written forward. The
 * directory is built in memory and written in one call; entry data are copied through one shared
 * buffer, with zeros filling gaps and sector ends. The entries must already have their sectors, in
 * rising order.
 */
#include "img_writer.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "dictionary/errors.h"
#include "dictionary/file_stream.h"

namespace quorbel {

namespace {

constexpr std::size_t CopyBufferSize = 256 * 1024;

// A file stream bounds the reads that jump about (see MaxScatteredReads); entries stored
// out of order would make one such read each, so the archive is opened anew now and then.
constexpr std::size_t EntriesPerArchiveStream = 4096;

void WriteZeros(TByteSink& sink, std::uint64_t count) {
  static const std::uint8_t Zeros[ArchiveSectorSize] = {};
  while (count > 0) {
    // The last chunk may be short: 5000 zeros go out as 2048, 2048 and 904.
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof Zeros));
    sink.Write(Zeros, chunk);
    count -= chunk;
  }
}

void CopyBytes(TReadStream& from, std::uint64_t size, TByteSink& to, std::vector<std::uint8_t>& buffer,
               const std::string& path) {
  while (size > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
    // A read may return less than asked, so only the bytes got are written and counted; zero bytes
    // with some still due means the file ended early.
    const std::size_t got = from.Read(buffer.data(), chunk);
    if (got == 0)
      throw EInOutError("Cannot read file \"" + path + "\": it ended early, changed while the archive was written.");
    to.Write(buffer.data(), got);
    size -= got;
  }
}

class TArchiveReader {
public:
  explicit TArchiveReader(const std::string& path) : FPath(path) {}
  TReadStream& At(std::uint64_t offset) {
    // The stream opens at the first call and again at the 4097th, which counts as the new stream's
    // first use.
    if (!FStream || ++FUses > EntriesPerArchiveStream) {
      FStream = std::make_unique<TFileStream>(FPath);
      FUses = 1;
    }
    FStream->SetPosition(static_cast<std::int64_t>(offset));
    return *FStream;
  }

private:
  std::string FPath;
  std::unique_ptr<TFileStream> FStream;
  std::size_t FUses = 0;
};

}  // namespace

void WriteDirectory(TByteSink& sink, TArchiveVersion version, const std::vector<TPlannedEntry>& entries) {
  std::vector<TDirectoryRecord> records;
  records.reserve(entries.size());
  for (const TPlannedEntry& entry : entries) records.push_back(entry.Record);
  const std::vector<std::uint8_t> bytes = DirectoryBytes(records, version);
  sink.Write(bytes.data(), bytes.size());
}

void WriteEntryData(TByteSink& sink, std::uint64_t at, const std::string& archive,
                    const std::vector<TPlannedEntry>& entries, bool keptToo) {
  std::vector<std::uint8_t> buffer(CopyBufferSize);
  TArchiveReader stored(archive);
  for (const TPlannedEntry& entry : entries) {
    // A skipped entry leaves the running position alone, so its old sector is never compared with
    // it.
    if (!keptToo && !entry.NewData()) continue;
    const std::uint64_t start = entry.Sector * ArchiveSectorSize;
    // Both values are unsigned: without this check the gap below would wrap round to a huge count
    // of zeros.
    if (start < at) throw std::logic_error("archive entries placed out of order");
    WriteZeros(sink, start - at);
    if (entry.Bytes) {
      sink.Write(entry.Bytes->data(), entry.Bytes->size());
    } else if (entry.NewData()) {
      TFileStream file(entry.File);
      CopyBytes(file, entry.Size, sink, buffer, entry.File);
    } else {
      CopyBytes(stored.At(entry.SourceOffset), entry.Size, sink, buffer, archive);
    }
    // An entry of 3000 bytes in two sectors ends 4096 bytes after its start, so 1096 zeros follow
    // its data.
    at = start + entry.Sectors() * ArchiveSectorSize;
    WriteZeros(sink, at - start - entry.Size);
  }
}

}  // namespace quorbel
