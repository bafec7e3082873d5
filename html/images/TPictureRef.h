#pragma once
// A picture as the picture cache hands it out: a still picture (its mask, when
// it has one, travels inside it) or an animated GIF whose frames are shared.
// Holders keep the picture alive for as long as they show it, whatever the
// cache does meanwhile.

#include <memory>

#include "html/images/TGIFImage.h"
#include "html/images/Transparency.h"
#include "platform/Picture.h"

namespace norlo {

struct TPictureRef {
  std::shared_ptr<const platform::Picture> Bitmap;
  std::shared_ptr<const TGIFImage> Gif;  // the cache's own; holders show copies of it
  Transparency Transp = NotTransp;

  explicit operator bool() const { return Bitmap || Gif; }
  bool IsAnimated() const { return Gif != nullptr; }
  // The still picture, or the first frame of an animation.
  std::shared_ptr<const platform::Picture> Still() const {
    return Gif ? Gif->MaskedBitmap() : Bitmap;
  }
  int Width() const { return Gif ? Gif->Width() : (Bitmap ? Bitmap->Width() : 0); }
  int Height() const { return Gif ? Gif->Height() : (Bitmap ? Bitmap->Height() : 0); }
};

}  // namespace norlo
