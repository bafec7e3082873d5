#pragma once
// The composed frames of one animated GIF: every frame as the complete picture
// the screen shows at that point, with a mask when the GIF has transparency.
// Composed once at load and shared, read-only, by the animated image and all
// of its copies; the last holder frees it.

#include <vector>

#include "html/images/TGif.h"
#include "platform/Picture.h"

namespace norlo {

struct TgfFrame {
  int frLeft = 0, frTop = 0, frWidth = 0, frHeight = 0;
  int frDelay = 0;  // milliseconds, at least 30
  TDisposalType frDisposalMethod = dtUndefined;
};

struct TGifFrames {
  int Width = 0, Height = 0;  // the GIF's logical screen
  bool Transparent = false;   // some frame has a transparent colour
  int NumIterations = 1;      // passes through the frames; 0 = without end
  std::vector<TgfFrame> Frames;
  std::vector<platform::Picture> Pictures;  // one per frame

  int Count() const { return static_cast<int>(Frames.size()); }
};

// Composes what a GIF reader read. Fails (TooLarge, ZeroSize, NoColorTable)
// without allocating more than the limits allow.
TGifError ComposeGifFrames(const TGif& Gif, const TGifLimits& Limits, TGifFrames& Out);

}  // namespace norlo
