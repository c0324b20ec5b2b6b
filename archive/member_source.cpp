/*
 * Copies an entry's place, names and damage text out of the directory when it is built, so a
 * source keeps no reference to that directory; each Open then starts from those copies with a file
 * stream of its own.
 */
#include "member_source.h"

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "window_stream.h"

namespace quorbel {

TArchiveMemberSource::TArchiveMemberSource(const TArchiveDirectory& directory, const TArchiveEntry& entry)
    : FArchivePath(directory.Path),
      FEntryName(entry.Name),
      FPath(directory.Path + "/" + entry.Name),
      FOffset(entry.Offset),
      FSize(entry.Size),
      FDamage(DamageText(directory, entry)) {}

std::unique_ptr<TReadStream> TArchiveMemberSource::Open() const {
  // Tested first, so a damaged entry is reported without the archive being opened.
  if (!FDamage.empty()) throw EFileOpenError(FDamage);
  // Offsets and sizes of entries are below 2^43, within the stream's signed positions.
  return std::make_unique<TWindowStream>(std::make_unique<TFileStream>(FArchivePath),
                                         static_cast<std::int64_t>(FOffset), static_cast<std::int64_t>(FSize));
}

std::string TArchiveMemberSource::FileName() const { return FileNamePart(FArchivePath) + "/" + FEntryName; }

}  // namespace quorbel
