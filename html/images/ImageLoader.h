#pragma once
// Turns picture bytes or a picture file into a picture: GIF by our own
// decoder (one frame becomes a still picture, more stay an animation), BMP,
// JPEG, PNG and SVG through the platform's decoders (an SVG confined to its
// own bytes first). Nothing here throws;
// what cannot be read gives an empty TPictureRef.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "html/images/TPictureRef.h"

namespace norlo {

// Picture files larger than this are not read at all.
inline constexpr std::int64_t kPictureFileCap = 64 * 1024 * 1024;

// Transparent is in and out: LLCorner asks for the lower-left pixel's colour
// to be see-through; the answer tells how the mask was made (TrGif for a GIF's
// own transparent colour, TrPng for a picture with alpha).
TPictureRef ReadImageStream(std::span<const std::uint8_t> Bytes, Transparency& Transparent);
TPictureRef ReadImageStream(std::string_view Bytes, Transparency& Transparent);

// Reads a picture file: only a regular file, at most kPictureFileCap bytes,
// opened without blocking (a FIFO or device is refused, not waited on).
TPictureRef ReadImageFile(const std::string& Path, Transparency& Transparent);

// A copy of the picture whose pixels of the lower-left pixel's colour are
// masked; the whole picture when it is one pixel. Nullptr for an empty one.
std::shared_ptr<const platform::Picture> MakeCornerMask(const platform::Picture& Picture);

}  // namespace norlo
