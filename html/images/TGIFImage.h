#pragma once
// An animated picture: the shared frames of a GIF and the state of one
// showing of them (current frame, pass, timing). Every image element that
// shows the same GIF gets its own TGIFImage (a copy) so each steps on its own;
// the frames themselves are shared and live as long as any copy does.

#include <cstdint>
#include <memory>

#include "html/images/TGifFrames.h"
#include "platform/Geometry.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TGIFImage {
 public:
  explicit TGIFImage(std::shared_ptr<const TGifFrames> Frames);

  // A new showing of the same frames: frame 1, pass 1, not animating.
  std::unique_ptr<TGIFImage> CreateCopy() const;

  int Width() const { return FFrames->Width; }
  int Height() const { return FFrames->Height; }
  int NumFrames() const { return FFrames->Count(); }
  int NumIterations() const { return FFrames->NumIterations; }
  bool IsAnimated() const { return NumFrames() > 1; }
  bool IsTransparent() const { return FFrames->Transparent; }
  bool IsCopy() const { return FIsCopy; }
  const TGifFrames& Frames() const { return *FFrames; }

  // The first frame with its mask (transparent GIFs).
  std::shared_ptr<const platform::Picture> MaskedBitmap() const;
  // The picture of the frame shown now, composed when it is not kept.
  std::shared_ptr<const platform::Picture> CurrentPicture() const;

  bool Animate() const { return FAnimate; }
  // Starting the animation times the current frame from Now (milliseconds of
  // the platform clock).
  void SetAnimate(bool Value, std::int64_t Now);
  int CurrentFrame() const { return FCurrentFrame; }
  // 1-based; values above the count give 1, values of 0 or below the last frame.
  void SetCurrentFrame(int Value);
  int CurrentIteration() const { return FCurrentIteration; }
  int CurrentInterval() const { return FCurrentInterval; }

  bool Visible = true;
  bool ShowIt = false;            // drawn in the last paint
  platform::Rect FStretchedRect;  // where the last Draw put it

  // Draws the current frame stretched into the rectangle, through the mask
  // when the GIF is transparent, and marks the image as shown.
  void Draw(platform::Canvas& Canvas, int X, int Y, int Wid, int Ht);

  // Steps to the next frame when its time has come. True when the frame
  // changed, so the caller repaints FStretchedRect.
  bool CheckTime(std::int64_t Now);

 private:
  std::shared_ptr<const TGifFrames> FFrames;
  int FCurrentFrame = 1;
  int FCurrentIteration = 1;
  bool FAnimate = false;
  bool FIsCopy = false;
  std::int64_t FLastTime = 0;
  int FCurrentInterval = 1;
};

// Decodes a GIF. SingleFrame tells whether it has fewer than two frames;
// nullptr when the GIF cannot be read (Error says why when given).
std::unique_ptr<TGIFImage> DecodeGifImage(std::span<const std::uint8_t> Bytes, bool& SingleFrame,
                                          const TGifLimits& Limits = {},
                                          TGifError* Error = nullptr);

}  // namespace norlo
