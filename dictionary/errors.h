#pragma once
// The program's own exceptions. Every message is meant to be read by a user:
// it names the file or the limit involved and what went wrong.
#include <stdexcept>
#include <string>

namespace quorbel {

class EQuorbelError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened for reading.
class EFileOpenError : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// A file that cannot be created or replaced.
class EFileCreateError : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// A write or a read that failed after the file was opened (a full disk, an I/O error).
class EInOutError : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// A file that is something else than a texture dictionary (a picture or a text renamed
// to .txd): its first chunk is not a dictionary's.
class ENotADictionary : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// A picture that a file format cannot hold: one without pixels, or one beyond the format's
// limits (JPEG's 65,500 pixels a side). Nothing of it was written.
class EImageRefused : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// A file whose records make no sense in a way that would cost unbounded work to follow.
class EDamagedFile : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// Memory that cannot be had: a size beyond what Quorbel allows itself.
class EOutOfMemory : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// Floating-point division by zero or an invalid operation (0 / 0).
class EArithmeticError : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// "Cannot open file "x". No such file or directory" and the like, from errno.
std::string DescribeFileError(const char* what, const std::string& path, int errorNumber);

#ifdef _WIN32
// The system's own text for a Windows error code (GetLastError), in UTF-8, and a message
// like DescribeFileError's with it. The C library's errno knows too few of Windows'
// reasons (a sharing violation, a name the file system refuses) to stand in for them.
std::string WindowsErrorText(unsigned long code);
std::string DescribeWindowsError(const char* what, const std::string& path, unsigned long code);
#endif

#ifndef _WIN32
// What a file of the POSIX mode st_mode is, for messages: "a FIFO", "a symbolic link"...
std::string FileKindName(unsigned int mode);
#endif

}  // namespace quorbel
