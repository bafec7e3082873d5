#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Color.h"

namespace norlo::platform {

// An RGBA picture in memory with an optional transparency mask.
//
// Pixels are 32-bit values laid out like Color with alpha in the top byte:
// 0xAABBGGRR (in memory on little-endian machines: R, G, B, A). Alpha 255 is opaque.
// Rows are stored top to bottom without padding.
//
// The mask, when present, has one byte per pixel: non-zero marks a transparent pixel
// that drawing through the mask leaves untouched. Alpha is used only when the picture
// is drawn with alpha (the mask is ignored then, and vice versa).
//
// Size limits: both dimensions at most kMaxDimension and the pixel count at most
// kMaxPixels, so that a hostile header cannot make us allocate without bound.
class Picture {
 public:
  static constexpr int kMaxDimension = 16384;
  static constexpr std::int64_t kMaxPixels = 32LL * 1024 * 1024;  // 128 MiB of pixels

  Picture() = default;

  // A picture filled with `fill` (alpha included); nullopt for a non-positive or
  // oversized size.
  static std::optional<Picture> Create(int width, int height, std::uint32_t fill = 0xFF000000);
  static bool IsAcceptableSize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

  // Pixel access; coordinates must be inside the picture.
  std::uint32_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, std::uint32_t value) { pixels_[Index(x, y)] = value; }
  std::uint32_t* Row(int y) { return pixels_.data() + Index(0, y); }
  const std::uint32_t* Row(int y) const { return pixels_.data() + Index(0, y); }
  std::span<std::uint32_t> Pixels() { return pixels_; }
  std::span<const std::uint32_t> Pixels() const { return pixels_; }

  // Whether any pixel's alpha is below 255 (and drawing with alpha matters).
  bool HasTransparentAlpha() const;

  bool HasMask() const { return !mask_.empty(); }
  // Adds a mask with every pixel opaque, or every pixel transparent when asked
  // (no-op when one exists) / drops the mask.
  void EnableMask(bool transparent = false);
  void RemoveMask() { mask_.clear(); }
  bool IsMasked(int x, int y) const { return HasMask() && mask_[Index(x, y)] != 0; }
  // Requires a mask (EnableMask first).
  void SetMasked(int x, int y, bool transparent) { mask_[Index(x, y)] = transparent ? 1 : 0; }
  std::span<const std::uint8_t> Mask() const { return mask_; }

  static constexpr std::uint32_t MakePixel(Color rgb, std::uint8_t alpha = 255) {
    return (rgb & 0x00FFFFFF) | (std::uint32_t(alpha) << 24);
  }
  static constexpr std::uint8_t AlphaOf(std::uint32_t pixel) { return std::uint8_t(pixel >> 24); }
  static constexpr Color ColorOf(std::uint32_t pixel) { return pixel & 0x00FFFFFF; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint8_t> mask_;
};

// Picture formats told apart by their first bytes.
enum class PictureFormat { Unknown, Bmp, Gif, Jpeg, Png };
PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes);

}  // namespace norlo::platform
