#pragma once
// The variable-length-code LZW of GIF image data, decoded into a frame's
// palette indices with the rows in file order or interlaced.

#include <cstdint>
#include <span>
#include <vector>

#include "html/images/GifError.h"

namespace norlo {

// Decodes `Data` (the image's data sub-blocks joined) into `Pixels`, which holds
// Width x Height indices, row by row, and is written only where the data
// reaches; the rest keeps its values. Decoding stops at the end code, when
// every pixel is written, or when the data holds no further whole code.
// Errors: InvalidLzwCodeSize for a minimum code size above 11, InvalidLzwData
// for a code beyond the table or an end code right after a clear code; the
// pixels decoded before the error stay written.
TGifError DecodeGifLzw(std::span<const std::uint8_t> Data, int MinCodeSize, int Width, int Height,
                       bool Interlaced, std::vector<std::uint8_t>& Pixels);

// What DecodeGifLzw would return for the same data and frame, found without
// writing the pixels (it follows the codes and counts the pixels they make),
// several times quicker.
TGifError CheckGifLzw(std::span<const std::uint8_t> Data, int MinCodeSize, int Width, int Height);

}  // namespace norlo
