/*
 * Turns SVG bytes into a shared drawing and renders that drawing to pixels on demand. Read is the
 * way in: the bytes pass confinement, decoding and a size check, and a failure at any of these
 * gives nullptr. RasterAt then makes a new picture for each call within the picture limits, while
 * Still keeps its first successful result.
 */
#include "html/images/TSvgImage.h"

#include <algorithm>
#include <cmath>

#include "html/images/SvgConfinement.h"
#include "platform/Platform.h"

namespace norlo {

std::shared_ptr<const TSvgImage> TSvgImage::Read(std::span<const std::uint8_t> Bytes) {
  platform::Platform* Backend = platform::TryCurrent();
  if (!Backend) return nullptr;
  const std::optional<std::string> Confined = ConfineSvg(Bytes);
  if (!Confined) return nullptr;
  // The decoder gets the confined text, not the raw bytes. The span only points into Confined,
  // which has to stay alive during the call.
  std::unique_ptr<platform::VectorPicture> Drawing = Backend->Pictures().DecodeVector(
      std::span(reinterpret_cast<const std::uint8_t*>(Confined->data()), Confined->size()));
  if (!Drawing) return nullptr;
  const platform::Size Size = Drawing->DefaultSize();
  if (!platform::Picture::IsAcceptableSize(Size.width, Size.height)) return nullptr;
  return std::make_shared<const TSvgImage>(std::move(Drawing));
}

TSvgImage::TSvgImage(std::unique_ptr<platform::VectorPicture> Drawing)
    : FDrawing(std::move(Drawing)), FSize(FDrawing->DefaultSize()) {}

platform::Size TSvgImage::FitToPictureLimits(int W, int H) {
  if (W <= 0 || H <= 0) return {};
  if (platform::Picture::IsAcceptableSize(W, H)) return {W, H};
  // The largest scale at which both sides and the pixel count fit, computed in
  // doubles since W * H may not fit in 32 bits.
  const double Limit = platform::Picture::kMaxDimension;
  // The tightest of three limits wins. An area four times too large gives a square root of 1/2, as
  // halving both sides quarters the count.
  const double Scale = std::min(
      {Limit / W, Limit / H, std::sqrt(double(platform::Picture::kMaxPixels) / (double(W) * H))});
  platform::Size Fitted{std::max(1, int(std::floor(W * Scale))),
                        std::max(1, int(std::floor(H * Scale)))};
  Fitted.width = std::min(Fitted.width, platform::Picture::kMaxDimension);
  Fitted.height = std::min(Fitted.height, platform::Picture::kMaxDimension);
  // Rounding of the square root may leave the count a pixel row over.
  while (!platform::Picture::IsAcceptableSize(Fitted.width, Fitted.height)) {
    int& Larger = Fitted.width >= Fitted.height ? Fitted.width : Fitted.height;
    // At least one pixel goes each round, so the loop advances even when Larger / 100 is 0.
    Larger -= std::max(1, Larger / 100);
  }
  return Fitted;
}

std::shared_ptr<const platform::Picture> TSvgImage::RasterAt(int W, int H) const {
  const platform::Size Size = FitToPictureLimits(W, H);
  if (Size.width <= 0) return nullptr;
  std::optional<platform::Picture> Raster = FDrawing->Render(Size.width, Size.height);
  if (!Raster) return nullptr;
  return std::make_shared<const platform::Picture>(std::move(*Raster));
}

std::shared_ptr<const platform::Picture> TSvgImage::Still() const {
  // A failed rendering leaves FStill empty, so the next call tries again.
  if (!FStill) FStill = RasterAt(FSize.width, FSize.height);
  return FStill;
}

}  // namespace norlo
