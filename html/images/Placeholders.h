#pragma once
// The two stand-in pictures: one shown while a picture is awaited (or when
// pictures are off), one for a picture that cannot be read. 16 x 16 each,
// drawn here rather than loaded, so they are always there.

#include <memory>

#include "platform/Picture.h"

namespace norlo {

const std::shared_ptr<const platform::Picture>& PlaceholderBitmap();
// The broken-picture sign with its mask (its rounded corners see-through).
const std::shared_ptr<const platform::Picture>& BrokenImageBitmap();

bool IsPlaceholderPicture(const platform::Picture* Picture);

}  // namespace norlo
