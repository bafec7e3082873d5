#pragma once
// A picture as the picture cache hands it out: a still picture (its mask, when
// it has one, travels inside it), an animated GIF whose frames are shared, or
// an SVG drawing that each holder draws at its own size.
// Holders keep the picture alive for as long as they show it, whatever the
// cache does meanwhile.

#include <memory>

#include "html/images/TGIFImage.h"
#include "html/images/TSvgImage.h"
#include "html/images/Transparency.h"
#include "platform/Picture.h"

namespace norlo {

struct TPictureRef {
  std::shared_ptr<const platform::Picture> Bitmap;
  std::shared_ptr<const TGIFImage> Gif;  // the cache's own; holders show copies of it
  std::shared_ptr<const TSvgImage> Svg;
  Transparency Transp = NotTransp;

  explicit operator bool() const { return Bitmap || Gif || Svg; }
  bool IsAnimated() const { return Gif != nullptr; }
  // The still picture, the first frame of an animation, or the drawing at its
  // own size.
  std::shared_ptr<const platform::Picture> Still() const {
    return Gif ? Gif->MaskedBitmap() : Svg ? Svg->Still() : Bitmap;
  }
  int Width() const {
    return Gif ? Gif->Width() : Svg ? Svg->Width() : (Bitmap ? Bitmap->Width() : 0);
  }
  int Height() const {
    return Gif ? Gif->Height() : Svg ? Svg->Height() : (Bitmap ? Bitmap->Height() : 0);
  }
};

}  // namespace norlo
