#pragma once
// A dictionary file opened for reading only, with others denied write access where the
// platform supports it. Reads go through a buffer, so that the scan's many small reads
// and short forward moves cost no system call each.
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

  std::string FPath;
  std::intptr_t FHandle = -1;
  std::int64_t FSize = 0;
  std::int64_t FPosition = 0;
  std::vector<unsigned char> FBuffer;
  std::int64_t FBufferStart = 0;
  std::size_t FBufferLength = 0;
};

}  // namespace quorbel
