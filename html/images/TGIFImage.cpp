/*
 * Plays one showing of a GIF: a 1-based frame number, a pass number and the time of the last step
 * select a picture from frames that copies share. DecodeGifImage makes the first showing from
 * bytes and CreateCopy makes others. SetAnimate starts the timing, CheckTime is then polled with
 * the same clock, and Draw records the rectangle to repaint after a step.
 */
#include "html/images/TGIFImage.h"

#include <algorithm>

#include "platform/Canvas.h"

namespace norlo {

TGIFImage::TGIFImage(std::shared_ptr<const TGifFrames> Frames) : FFrames(std::move(Frames)) {
  if (!FFrames->Frames.empty()) FCurrentInterval = std::max(1, FFrames->Frames.front().frDelay);
}

std::unique_ptr<TGIFImage> TGIFImage::CreateCopy() const {
  auto copy = std::make_unique<TGIFImage>(FFrames);
  copy->Visible = Visible;
  copy->FIsCopy = true;
  return copy;
}

std::shared_ptr<const platform::Picture> TGIFImage::MaskedBitmap() const {
  return FFrames->Picture(0);
}

std::shared_ptr<const platform::Picture> TGIFImage::CurrentPicture() const {
  return FFrames->Picture(FCurrentFrame - 1);
}

void TGIFImage::SetAnimate(bool Value, std::int64_t Now) {
  // A request to start a GIF of fewer than two frames is ignored, so CheckTime never has to step
  // one.
  if (Value && IsAnimated()) {
    FCurrentInterval = std::max(1, FFrames->Frames[std::size_t(FCurrentFrame - 1)].frDelay);
    FLastTime = Now;
    FAnimate = true;
  } else if (!Value) {
    FAnimate = false;
  }
}

void TGIFImage::SetCurrentFrame(int Value) {
  const int count = NumFrames();
  if (count == 0) return;
  if (Value > count) Value = 1;
  if (Value <= 0) Value = count;
  FCurrentFrame = Value;
}

void TGIFImage::Draw(platform::Canvas& Canvas, int X, int Y, int Wid, int Ht) {
  FStretchedRect = platform::Rect{X, Y, X + Wid, Y + Ht};
  ShowIt = true;
  if (!Visible || NumFrames() == 0 || Wid <= 0 || Ht <= 0) return;
  const std::shared_ptr<const platform::Picture> picture = CurrentPicture();
  if (!picture) return;
  Canvas.StretchPicture(
      *picture, FStretchedRect,
      picture->HasMask() ? platform::PictureDrawMode::Masked : platform::PictureDrawMode::Opaque);
}

bool TGIFImage::CheckTime(std::int64_t Now) {
  // One call steps at most one frame, however late it comes. FLastTime becomes Now and not the
  // time the frame was due, so lost time is not caught up.
  if (!FAnimate || Now - FLastTime < FCurrentInterval) return false;
  FLastTime = Now;
  const int count = NumFrames();
  // A pass is counted on leaving the last frame. With NumIterations 2, the first arrival here
  // raises the pass to 2 and goes on to frame 1; the second stops with the last frame showing.
  // With 0 the test never holds and the GIF runs on.
  if (FCurrentFrame == count) {
    if (NumIterations() > 0 && FCurrentIteration >= NumIterations()) {
      FAnimate = false;
      return false;
    }
    ++FCurrentIteration;
  }
  FCurrentFrame = FCurrentFrame >= count ? 1 : FCurrentFrame + 1;
  FCurrentInterval = std::max(1, FFrames->Frames[std::size_t(FCurrentFrame - 1)].frDelay);
  return true;
}

std::unique_ptr<TGIFImage> DecodeGifImage(std::span<const std::uint8_t> Bytes, bool& SingleFrame,
                                          const TGifLimits& Limits, TGifError* Error) {
  SingleFrame = true;
  TGif gif;
  TGifError error = gif.LoadFromBytes(Bytes, Limits);
  auto frames = std::make_shared<TGifFrames>();
  if (error == TGifError::None) error = MakeGifFrames(std::move(gif), Limits, *frames);
  if (Error) *Error = error;
  if (error != TGifError::None) return nullptr;
  SingleFrame = frames->Count() < 2;
  return std::make_unique<TGIFImage>(std::move(frames));
}

}  // namespace norlo
