#pragma once
// The frames of one animated GIF: every frame as the complete picture the
// screen shows at that point, with a mask when the GIF has transparency.
//
// A frame is composed when it is first asked for, from the frame before it
// (the nearest one still kept, or the empty screen), decoding its data then,
// so loading costs the reading (and checking) of the GIF only. Composed frames are kept
// within a byte budget, the least recently shown given up first; a frame
// given up is composed again when it is shown again. Playing in order thus
// composes one frame per step once the budget is full, and a jump back (the
// next pass) starts again from the nearest kept frame before it.
//
// Shared, read-only in what it shows, by the animated image and all of its
// copies on the one user-interface thread; the last holder frees it. A
// picture handed out stays valid for as long as its holder keeps it, whether
// or not the frames still keep it.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "html/images/TGif.h"
#include "platform/Picture.h"

namespace norlo {

struct TgfFrame {
  int frLeft = 0, frTop = 0, frWidth = 0, frHeight = 0;
  int frDelay = 0;  // milliseconds, at least 30
  TDisposalType frDisposalMethod = dtUndefined;
};

class TGifFrames {
 public:
  TGifFrames() = default;
  // The kept frames' places refer into this object's own use list.
  TGifFrames(const TGifFrames&) = delete;
  TGifFrames& operator=(const TGifFrames&) = delete;
  TGifFrames(TGifFrames&&) = default;
  TGifFrames& operator=(TGifFrames&&) = default;

  int Width = 0, Height = 0;  // the GIF's logical screen
  bool Transparent = false;   // some frame has a transparent colour
  int NumIterations = 1;      // passes through the frames; 0 = without end
  std::vector<TgfFrame> Frames;

  int Count() const { return static_cast<int>(Frames.size()); }

  // The complete picture of frame Index (0-based), composed now when it is
  // not kept; nullptr outside 0..Count()-1.
  std::shared_ptr<const platform::Picture> Picture(int Index) const;

  // What the kept frames hold now.
  int KeptFrames() const { return static_cast<int>(FUse.size()); }
  std::int64_t KeptBytes() const { return FKeptBytes; }
  // How many frames have been composed so far, counting each composing again.
  std::int64_t Compositions() const { return FCompositions; }

 private:
  friend TGifError MakeGifFrames(TGif Gif, const TGifLimits& Limits, TGifFrames& Out);

  platform::Picture Compose(int Index, const platform::Picture* Before) const;
  void Keep(int Index, std::shared_ptr<const platform::Picture> Picture) const;
  void Touch(int Index) const;

  TGif FSource;                  // the frames' data, decoded as they are composed
  std::int64_t FBudget = 0;      // bytes of composed frames kept
  std::int64_t FFrameBytes = 0;  // what one composed frame holds
  // Composing changes only what is kept, never what a frame shows.
  mutable std::vector<std::shared_ptr<const platform::Picture>> FKept;
  mutable std::list<int> FUse;  // kept frames, least recently shown first
  mutable std::vector<std::list<int>::iterator> FUsePlace;
  mutable std::int64_t FKeptBytes = 0;
  mutable std::int64_t FCompositions = 0;
};

// Takes what a GIF reader read: checks the sizes and colour tables and makes
// the frame list; composes nothing yet. Fails (TooLarge, ZeroSize,
// NoColorTable) without allocating more than the limits allow.
TGifError MakeGifFrames(TGif Gif, const TGifLimits& Limits, TGifFrames& Out);

}  // namespace norlo
