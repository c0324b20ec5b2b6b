#pragma once
// Where a dictionary's bytes come from. Every operation that needs texture data opens the
// dictionary anew through its source and closes it before it returns: a loose file, a
// member of an archive, or bytes already held in memory (read once from a pipe).
#include <memory>
#include <string>
#include <vector>

#include "read_stream.h"

namespace quorbel {

class TDictionarySource {
public:
  virtual ~TDictionarySource() = default;
  // A new stream over the dictionary's bytes, positioned at 0. Throws EFileOpenError
  // naming the path and the reason when the bytes cannot be reached.
  virtual std::unique_ptr<TReadStream> Open() const = 0;
  // The path as the user named it; messages quote it.
  virtual const std::string& Path() const = 0;
  // The name the title step shows: the file name part of the path.
  virtual std::string FileName() const;
};

// A dictionary file of its own, opened by path each time (read only, others denied write
// access where the platform allows).
class TFileSource final : public TDictionarySource {
public:
  explicit TFileSource(std::string path) : FPath(std::move(path)) {}
  std::unique_ptr<TReadStream> Open() const override;
  const std::string& Path() const override { return FPath; }

private:
  std::string FPath;
};

// Bytes read once into memory (from a pipe, say). Every stream it opens shares them.
class TMemorySource final : public TDictionarySource {
public:
  TMemorySource(std::string path, std::vector<std::uint8_t> bytes);
  std::unique_ptr<TReadStream> Open() const override;
  const std::string& Path() const override { return FPath; }

private:
  std::string FPath;
  TMemoryStream::TSharedBytes FBytes;
};

}  // namespace quorbel
