#pragma once
// What making a texture from an image can refuse. Each message names the image file.
#include "dictionary/errors.h"

namespace quorbel {

// An image file that cannot be read: not PNG, JPEG, BMP or TGA, damaged, cut short, or
// larger than a texture can be. The message begins "Cannot read image "NAME": ".
class EImageUnreadable : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

// An image that cannot become the texture asked for: a size the game cannot use, a name a
// texture cannot have, a format Quorbel does not write. The message names the image.
class EEncodeRefused : public EQuorbelError {
public:
  using EQuorbelError::EQuorbelError;
};

}  // namespace quorbel
