/*
 * Creates pixel buffers within fixed size limits, adds a mask of matching size on request, and
 * recognises picture formats by their leading bytes.
 */
#include "platform/Picture.h"

#include <algorithm>

namespace norlo::platform {

bool Picture::IsAcceptableSize(int width, int height) {
  // Both limits must hold: 16384 x 2048 is exactly kMaxPixels and passes, 16384 x 2049 fails.
  return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
         std::int64_t(width) * height <= kMaxPixels;
}

std::optional<Picture> Picture::Create(int width, int height, std::uint32_t fill) {
  if (!IsAcceptableSize(width, height)) return std::nullopt;
  Picture picture;
  picture.width_ = width;
  picture.height_ = height;
  picture.pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  return picture;
}

bool Picture::HasTransparentAlpha() const {
  return std::any_of(pixels_.begin(), pixels_.end(),
                     [](std::uint32_t p) { return AlphaOf(p) != 255; });
}

void Picture::EnableMask(bool transparent) {
  // An existing mask keeps its contents whatever the argument says. For an empty picture the mask
  // stays empty, so HasMask remains false.
  if (mask_.empty()) mask_.assign(pixels_.size(), transparent ? 1 : 0);
}

PictureFormat SniffPictureFormat(std::span<const std::uint8_t> b) {
  const auto starts = [&](std::initializer_list<std::uint8_t> sig) {
    // The size is compared first, so input shorter than a signature is never read past its end.
    return b.size() >= sig.size() && std::equal(sig.begin(), sig.end(), b.begin());
  };
  if (starts({'B', 'M'})) return PictureFormat::Bmp;
  if (starts({'G', 'I', 'F', '8'})) return PictureFormat::Gif;
  if (starts({0xFF, 0xD8, 0xFF})) return PictureFormat::Jpeg;
  if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return PictureFormat::Png;
  return PictureFormat::Unknown;
}

}  // namespace norlo::platform
