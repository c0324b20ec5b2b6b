#pragma once
// A dictionary held in an IMG archive, opened anew for every operation as a loose file is:
// each Open opens the archive and returns a window on the entry's bytes, so the scan, the
// decoder and the exports treat it exactly like a file of those bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/dictionary_source.h"
#include "img_directory.h"

namespace quorbel {

class TArchiveMemberSource final : public TDictionarySource {
public:
  TArchiveMemberSource(const TArchiveDirectory& directory, const TArchiveEntry& entry);

  // Throws EFileOpenError when the archive cannot be opened, or naming the entry when the
  // directory marked it as damaged.
  std::unique_ptr<TReadStream> Open() const override;
  // ARCHIVE/ENTRY: the archive's path as given, a slash, the entry's stored name.
  const std::string& Path() const override { return FPath; }
  // ARCHIVE.img/ENTRY.txd: the archive's file name and the entry's name.
  std::string FileName() const override;

  const std::string& ArchivePath() const { return FArchivePath; }
  const std::string& EntryName() const { return FEntryName; }

private:
  std::string FArchivePath;
  std::string FEntryName;
  std::string FPath;
  std::uint64_t FOffset;
  std::uint64_t FSize;
  std::string FDamage;  // empty for a usable entry
};

}  // namespace quorbel
