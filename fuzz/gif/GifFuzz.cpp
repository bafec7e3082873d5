// Any bytes through the GIF reader and the frame composition, then a few
// steps of the animation and a copy, so the whole picture path runs.
#include <cstddef>
#include <cstdint>

#include "html/images/TGIFImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool single = false;
  // Smaller limits keep each run quick; the checks are the same.
  norlo::TGifLimits limits;
  limits.MaxStripBytes = 20000000;
  limits.MaxTransparentStripBytes = 10000000;
  limits.MaxIndexBytes = 20000000;
  auto image = norlo::DecodeGifImage({data, size}, single, limits);
  if (!image) return 0;
  auto copy = image->CreateCopy();
  image->SetAnimate(true, 0);
  for (int t = 0; t < 2000; t += 10) image->CheckTime(t);
  copy->SetCurrentFrame(image->NumFrames());
  volatile std::uint32_t sink = copy->CurrentPicture()->Pixel(0, 0);
  (void)sink;
  return 0;
}
