#pragma once
// Writes GIF files from palette indices, with the choices a decoder must cope
// with made explicit: code size, clear codes (at the start, when the table is
// full, every N codes, or never), interlacing, graphic controls and the loop
// extension. Used to build exact pictures for round trips.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norlo::test {

struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indexes;        // width x height, row by row
  std::vector<std::uint32_t> localPalette;  // 0xRRGGBB entries; empty for the global one
  bool interlaced = false;
  bool graphicControl = false;
  int disposal = 0;
  int delay = 0;  // hundredths of a second
  int transparentIndex = -1;
};

enum class ClearPolicy {
  StartAndWhenFull,  // the usual encoder
  StartOnly,         // keeps coding with a full table
  Never,             // no clear code at all
};

struct GifSpec {
  int width = 0, height = 0;
  std::vector<std::uint32_t> globalPalette;  // 0xRRGGBB, size a power of two from 2
  int minCodeSize = 0;                       // 0: from the palette, at least 2
  ClearPolicy clears = ClearPolicy::StartAndWhenFull;
  int clearEvery = 0;            // also a clear code after this many codes
  std::optional<int> loopCount;  // the NETSCAPE extension
  bool terminator = true;
  std::vector<GifFrameSpec> frames;
};

std::string WriteGif(const GifSpec& Spec);

// The LZW data of one image (without its sub-block framing).
std::vector<std::uint8_t> EncodeGifLzw(const std::vector<std::uint8_t>& Indexes, int MinCodeSize,
                                       ClearPolicy Clears, int ClearEvery);

// A one-frame GIF of the given size with a palette of 2^bits colours whose
// pixels are (x + y) modulo the palette size.
std::string SimpleGif(int Width, int Height, int Bits = 2);

}  // namespace norlo::test
