/*
 * Puts a 64 KB buffer of its own under std::cout and records the error of the first write that
 * fails. Output gathers in TOutputBuffer until it is full or flushed, when Drain hands it to the
 * descriptor. StandardOutputFailure flushes and reads the recorded error through Installed, so it
 * can name the reason just while a TStandardOutput lives.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "dictionary/errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quorbel::cli {

namespace {

#ifdef _WIN32
long WriteSome(const char* data, std::size_t count) { return _write(1, data, static_cast<unsigned>(count)); }
#else
long WriteSome(const char* data, std::size_t count) { return ::write(STDOUT_FILENO, data, count); }
#endif

}  // namespace

// Once a write has failed, everything after it is dropped: the output is lost anyway,
// and a long document then ends quickly.
class TOutputBuffer final : public std::streambuf {
public:
  TOutputBuffer() : FBytes(64 * 1024) { setp(FBytes.data(), FBytes.data() + FBytes.size()); }
  int Error() const { return FError; }

protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Drain() ? 0 : -1; }

private:
  bool Drain() {
    const char* data = pbase();
    std::size_t count = static_cast<std::size_t>(pptr() - pbase());
    // The put area is emptied up front, so overflow has room for its character; data and count
    // still hold the old range for the loop.
    setp(FBytes.data(), FBytes.data() + FBytes.size());
    while (count > 0 && FError == 0) {
      const long done = WriteSome(data, count);
      if (done < 0 && errno == EINTR) continue;
      // A write may take part of the bytes, and the loop goes on with the rest. One that takes
      // none counts as EIO, or the loop might never end.
      if (done <= 0) {
        FError = done < 0 ? errno : EIO;
        break;
      }
      data += done;
      count -= static_cast<std::size_t>(done);
    }
    return FError == 0;
  }

  std::vector<char> FBytes;
  int FError = 0;
};

namespace {
TOutputBuffer* Installed = nullptr;
}

TStandardOutput::TStandardOutput() : FBuffer(std::make_unique<TOutputBuffer>()) {
  // What the old buffer still holds goes out first, ahead of text written through the new one.
  std::cout.flush();
  FPrevious = std::cout.rdbuf(FBuffer.get());
  Installed = FBuffer.get();
}

TStandardOutput::~TStandardOutput() {
  std::cout.flush();
  std::cout.rdbuf(FPrevious);
  Installed = nullptr;
}

std::string StandardOutputFailure() {
  std::cout.flush();
  if (std::cout.good()) return {};
  std::string reason = "Cannot write to standard output.";
  if (Installed != nullptr && Installed->Error() != 0) reason += std::string(" ") + std::strerror(Installed->Error());
  return reason;
}

TStandardOutputSink::TStandardOutputSink() {
  std::cout.flush();
#ifdef _WIN32
  _setmode(1, _O_BINARY);  // no CR before every LF byte of the image
#endif
}

void TStandardOutputSink::Write(const void* data, std::size_t count) {
  // The bytes may just rest in the buffer here, so a failure can show at a later Write or at the
  // next flush.
  std::cout.write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
  if (!std::cout) throw EInOutError(StandardOutputFailure());
}

}  // namespace quorbel::cli
