#pragma once
// What reading a dictionary into the model, editing it and writing it can refuse. Each
// message says what is wrong and where, for a user to read.
#include "dictionary/errors.h"

namespace quorbel {

// A dictionary file whose chunks cannot be followed: a length that runs past its chunk or
// the file, a record too short for its header or its levels, a count that does not match
// the records. The message begins "Damaged dictionary: ".
class EDamagedDictionary : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// An edit the dictionary cannot take (a name too long or already taken, a texture that is
// not there), or a model that cannot be written as it stands.
class EEditRefused : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

}  // namespace quorbel
