/*
 * Gives each Open call a stream of its own, over a file reopened by path or over one shared
 * buffer.
 */
#include "dictionary_source.h"

#include "catalogue.h"
#include "file_stream.h"

namespace quorbel {

std::string TDictionarySource::FileName() const { return FileNamePart(Path()); }

std::unique_ptr<TReadStream> TFileSource::Open() const { return std::make_unique<TFileStream>(FPath); }

// The shared vector is const because all streams opened later read the same one.
TMemorySource::TMemorySource(std::string path, std::vector<std::uint8_t> bytes)
    : FPath(std::move(path)), FBytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

std::unique_ptr<TReadStream> TMemorySource::Open() const { return std::make_unique<TMemoryStream>(FBytes); }

}  // namespace quorbel
