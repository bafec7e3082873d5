#pragma once
// Reads GIF87a and GIF89a data into frames: the screen descriptor, colour
// tables, graphic controls, the loop count and every image's LZW data, which
// is checked as it is read (a damaged image ends the GIF there) and decoded
// into palette indices only when its frame is composed. Composing the frames
// into pictures is DecodeGifImage's part.
//
// Every read is bounded by the data. Sizes that the data declares are checked
// before memory is taken for them, as each frame is read: the frame count, the
// pixels of one frame and of all frames, and the size of the composed
// animation (GifLimits).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "html/images/GifError.h"
#include "html/images/GifLimits.h"
#include "platform/Color.h"

namespace norlo {

struct TGifColorTable {
  int rSize = 0;  // entries read from the file
  std::array<platform::Color, 256> rColors{};
};

// How a frame leaves the screen before the next one is drawn.
enum TDisposalType { dtUndefined, dtDoNothing, dtToBackground, dtToPrevious };

struct TGifGraphicControl {
  int Disposal = 0;  // 0..7 as written
  bool UserInput = false;
  bool TransparentFlag = false;
  int Delay = 0;  // hundredths of a second
  int TransparentIndex = 0;
};

struct TGifImageDescriptor {
  int rLeft = 0, rTop = 0, rWidth = 0, rHeight = 0;  // height cut to the screen's
  bool rLocalColorValid = false;
  bool rInterlaced = false;
  bool rSorted = false;
  int rLocalColorSize = 0;
  int rColorTable = -1;  // index into ColorTables: the local table, else the global one
  int rLZWSize = 0;
  std::optional<TGifGraphicControl> Control;
  // The image's LZW data (its sub-blocks joined), kept to be decoded when the
  // frame is composed; rHasPixels tells whether reading got as far as it.
  std::vector<std::uint8_t> rData;
  bool rHasPixels = false;
};

class TGif {
 public:
  // Reads the whole GIF. On failure before any image was begun the error is
  // returned and nothing is kept; an error inside or after an image ends
  // reading quietly with the images begun so far (the damaged one keeps the
  // pixels decoded before the damage), except TooLarge, which always fails.
  TGifError LoadFromBytes(std::span<const std::uint8_t> Data, const TGifLimits& Limits = {});

  int Width() const { return FScreenWidth; }
  int Height() const { return FScreenHeight; }
  int ImageCount() const { return static_cast<int>(Images.size()); }
  int LoopCount() const { return FLoopCount; }  // -1 without a loop count
  bool IsTransparent() const;
  int BackgroundIndex() const { return FBackgroundIndex; }

  // Per frame: the delay in hundredths (at least 1), the disposal (0 without
  // graphic control) and the transparent index (-1 when none).
  int GetImageDelay(int Image) const;
  int GetImageDisposal(int Image) const;
  int GetTransparentIndex(int Image) const;
  const TGifColorTable* GetColorTable(int Image) const;
  // The image's rWidth x rHeight palette indices, decoded now: 0 where the
  // data does not reach, nothing at all for an image read only in part.
  std::vector<std::uint8_t> Pixels(int Image) const;

  // The extension label of the last UnknownExtension error.
  int LastExtensionLabel() const { return FExtensionLabel; }

  std::vector<TGifImageDescriptor> Images;
  std::vector<TGifColorTable> ColorTables;

 private:
  class Reader;
  TGifError ReadImage(Reader& In, const TGifLimits& Limits);
  TGifError ReadExtension(Reader& In);
  void Reset();

  int FScreenWidth = 0, FScreenHeight = 0;
  int FGlobalColorTable = -1;
  int FBackgroundIndex = 0;
  int FLoopCount = -1;
  int FExtensionLabel = 0;
  std::optional<TGifGraphicControl> FPendingControl;
  std::int64_t FPixelBytes = 0;
  bool FAnyTransparent = false;
};

}  // namespace norlo
