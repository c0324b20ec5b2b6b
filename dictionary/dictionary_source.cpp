#include "dictionary_source.h"

#include "catalogue.h"
#include "file_stream.h"

namespace quorbel {

std::string TDictionarySource::FileName() const { return FileNamePart(Path()); }

std::unique_ptr<TReadStream> TFileSource::Open() const { return std::make_unique<TFileStream>(FPath); }

}  // namespace quorbel
