#include "html/images/Placeholders.h"

#include <array>
#include <string_view>

namespace norlo {

namespace {

constexpr int kSize = 16;

// One character per pixel: '.' see-through (or the background), others a colour.
std::shared_ptr<const platform::Picture> Paint(const std::array<std::string_view, kSize>& Rows,
                                               bool Masked) {
  auto picture = std::make_shared<platform::Picture>(*platform::Picture::Create(kSize, kSize));
  if (Masked) picture->EnableMask();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // White is the starting colour, so 'w' needs no case of its own and reaches the default
      // branch.
      platform::Color color = platform::Rgb(255, 255, 255);
      switch (Rows[std::size_t(y)][std::size_t(x)]) {
        case 'k': color = platform::Rgb(0, 0, 0); break;
        case 'g': color = platform::Rgb(128, 128, 128); break;
        case 'l': color = platform::Rgb(192, 192, 192); break;
        case 'b': color = platform::Rgb(64, 128, 224); break;
        case 'G': color = platform::Rgb(32, 160, 64); break;
        case 'y': color = platform::Rgb(255, 208, 0); break;
        case 'r': color = platform::Rgb(208, 32, 32); break;
        case '.':
          // Without a mask a '.' is simply a white pixel.
          if (Masked) picture->SetMasked(x, y, true);
          break;
        default: break;
      }
      // Runs for masked pixels as well, so each pixel gets a defined colour, white beneath the
      // mask.
      picture->SetPixel(x, y, platform::Picture::MakePixel(color));
    }
  }
  return picture;
}

}  // namespace

// The static local is initialised once, and callers receive a reference to that same pointer. The
// rows hold no '.', so no mask is asked for.
const std::shared_ptr<const platform::Picture>& PlaceholderBitmap() {
  // A small framed landscape: a picture still to come.
  static const auto picture = Paint(
      {
          "gggggggggggggggg",
          "gwwwwwwwwwwwwwwk",
          "gwbbbbbbbbbbbbwk",
          "gwbbbbbbbbyybbwk",
          "gwbbbbbbbbyybbwk",
          "gwbbbbbbbbbbbbwk",
          "gwbbbbGbbbbbbbwk",
          "gwbbbGGGbbbbbbwk",
          "gwbbGGGGGbbGbbwk",
          "gwbGGGGGGGGGGbwk",
          "gwGGGGGGGGGGGGwk",
          "gwGGGGGGGGGGGGwk",
          "gwGGGGGGGGGGGGwk",
          "gwwwwwwwwwwwwwwk",
          "gkkkkkkkkkkkkkkk",
          "wwwwwwwwwwwwwwww",
      },
      false);
  return picture;
}

// Here the mask matters: the first row, "......rrrr......", hides six pixels on either side of
// four red ones.
const std::shared_ptr<const platform::Picture>& BrokenImageBitmap() {
  // A rounded warning sign: a picture that could not be read.
  static const auto picture = Paint(
      {
          "......rrrr......",
          "....rrrrrrrr....",
          "...rrrrrrrrrr...",
          "..rrrrrwwrrrrr..",
          ".rrrrrrwwrrrrrr.",
          ".rrrrrrwwrrrrrr.",
          "rrrrrrrwwrrrrrrr",
          "rrrrrrrwwrrrrrrr",
          "rrrrrrrwwrrrrrrr",
          "rrrrrrrwwrrrrrrr",
          ".rrrrrrrrrrrrrr.",
          ".rrrrrrwwrrrrrr.",
          "..rrrrrwwrrrrr..",
          "...rrrrrrrrrr...",
          "....rrrrrrrr....",
          "......rrrr......",
      },
      true);
  return picture;
}

bool IsPlaceholderPicture(const platform::Picture* Picture) {
  return Picture && (Picture == PlaceholderBitmap().get() || Picture == BrokenImageBitmap().get());
}

}  // namespace norlo
