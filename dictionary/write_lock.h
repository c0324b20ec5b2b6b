#pragma once
// One writer at a time for a file that is read, changed and written back: an advisory
// lock (flock on POSIX, LockFileEx on Windows) that every Quorbel writer takes before it
// reads what it will change, and holds until the change is in place. A second writer is
// refused at once instead of reading data that the first is about to replace.
#include <cstdint>
#include <string>

#include "dictionary/errors.h"

namespace quorbel {

// Another program (or another Quorbel) holds the lock: "NAME is being changed by another
// program."
class EFileBusy : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

class TWriteLock {
public:
  // Locks the file at path. Throws EFileBusy while another writer holds it. A file that
  // cannot be opened is not locked and not reported here: the read or the write that
  // follows reports it in its own words.
  explicit TWriteLock(const std::string& path);
  ~TWriteLock();
  TWriteLock(const TWriteLock&) = delete;
  TWriteLock& operator=(const TWriteLock&) = delete;

private:
  std::intptr_t FHandle = -1;
};

}  // namespace quorbel
