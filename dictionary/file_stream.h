#pragma once
// A dictionary file opened for reading only, with others denied write access where the
// platform supports it. Reads go through a buffer, so that the scan's many small reads
// and short forward moves cost no system call each. A damaged file whose records make
// the scan jump back and forth between distant places would cost a system call per
// jump; the number of reads is therefore bounded (MaxScatteredReads), and a file that
// needs more is refused with EDamagedFile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "read_stream.h"

namespace quorbel {

class TFileStream final : public TReadStream {
public:
  // Throws EFileOpenError naming the file and the reason.
  explicit TFileStream(const std::string& path);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::int64_t Position() const override { return FPosition; }
  void SetPosition(std::int64_t position) override { FPosition = position; }
  std::int64_t Size() const override { return FSize; }

private:
  bool Fill(std::int64_t position);
  // Every read of the file goes through here; throws EDamagedFile past FReadLimit.
  std::size_t ReadFromFile(std::int64_t position, void* buffer, std::size_t count);

  std::string FPath;
  std::intptr_t FHandle = -1;
  std::int64_t FSize = 0;
  std::int64_t FPosition = 0;
  std::vector<unsigned char> FBuffer;
  std::int64_t FBufferStart = 0;
  std::size_t FBufferLength = 0;
  std::uint64_t FReads = 0;
  std::uint64_t FReadLimit = 0;
};

}  // namespace quorbel
