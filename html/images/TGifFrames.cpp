/*
 * Builds each frame's full-screen picture by copying the one before it and drawing the new frame's
 * visible pixels on top. ComposeGifFrames finishes its checks before it fills Out, so a refused
 * GIF leaves Out at its defaults. Frames must be composed in order, as each needs the picture and
 * the disposal of its predecessor. A mask exists only when some frame has a transparent colour.
 */
#include "html/images/TGifFrames.h"

#include <algorithm>

#include "platform/Geometry.h"

namespace norlo {

namespace {

constexpr std::uint32_t kBlack = platform::Picture::MakePixel(0);

// The part of a frame's rectangle on the screen.
platform::Rect ScreenPart(const TGifImageDescriptor& D, int Width, int Height) {
  return platform::Rect{D.rLeft, D.rTop, D.rLeft + D.rWidth, D.rTop + D.rHeight}.Intersection(
      platform::Rect{0, 0, Width, Height});
}

void DrawFrame(const TGifImageDescriptor& D, const TGifColorTable& Table, int TransparentIndex,
               platform::Picture& Screen) {
  // A frame whose reading stopped before its pixels were allocated has an empty list; without this
  // test the loop would read outside it.
  if (D.rPixelList.size() != std::size_t(D.rWidth) * std::size_t(D.rHeight)) return;
  const platform::Rect part = ScreenPart(D, Screen.Width(), Screen.Height());
  for (int y = part.top; y < part.bottom; ++y) {
    // Rows are stepped by the declared width, not the clipped one: for a frame 10 wide with its
    // top at 2, screen row 5 starts at index 30.
    const std::uint8_t* indexes =
        D.rPixelList.data() + std::size_t(y - D.rTop) * std::size_t(D.rWidth) + (part.left - D.rLeft);
    std::uint32_t* row = Screen.Row(y);
    for (int x = part.left; x < part.right; ++x, ++indexes) {
      const int index = *indexes;
      if (index == TransparentIndex) continue;
      // Indexes past the table's end show black.
      row[x] = index < Table.rSize ? platform::Picture::MakePixel(Table.rColors[std::size_t(index)])
                                   : kBlack;
      // A drawn pixel must become opaque again, since the mask may still mark it from an earlier
      // frame.
      if (Screen.HasMask()) Screen.SetMasked(x, y, false);
    }
  }
}

}  // namespace

TGifError ComposeGifFrames(const TGif& Gif, const TGifLimits& Limits, TGifFrames& Out) {
  Out = TGifFrames{};
  const int count = Gif.ImageCount();
  const int width = Gif.Width(), height = Gif.Height();
  if (width <= 0 || height <= 0) return TGifError::ZeroSize;
  const bool transparent = Gif.IsTransparent();
  if (count > Limits.MaxFrames || !Limits.StripFits(width, height, count, transparent)) {
    return TGifError::TooLarge;
  }
  for (int i = 0; i < count; ++i) {
    if (!Gif.GetColorTable(i)) return TGifError::NoColorTable;
  }
  if (!platform::Picture::IsAcceptableSize(width, height)) return TGifError::TooLarge;

  Out.Width = width;
  Out.Height = height;
  Out.Transparent = transparent;
  const int loops = Gif.LoopCount();
  // No loop count means one pass and 0 means without end. Other counts are repeats after the first
  // pass, so 3 gives 4 passes.
  Out.NumIterations = loops < 0 ? 1 : (loops > 0 ? loops + 1 : 0);
  Out.Frames.reserve(std::size_t(count));
  Out.Pictures.reserve(std::size_t(count));

  for (int i = 0; i < count; ++i) {
    const TGifImageDescriptor& d = Gif.Images[std::size_t(i)];
    TgfFrame frame;
    frame.frLeft = d.rLeft;
    frame.frTop = d.rTop;
    frame.frWidth = d.rWidth;
    frame.frHeight = d.rHeight;
    frame.frDisposalMethod = static_cast<TDisposalType>(Gif.GetImageDisposal(i));
    const int ms = Gif.GetImageDelay(i) * 10;
    // Delays of 1 or 2 hundredths (10 or 20 ms) are raised to 30 ms; from 3 hundredths on they
    // stand as written.
    frame.frDelay = ms <= 28 ? 30 : ms;

    platform::Picture screen;
    if (i == 0) {
      screen = *platform::Picture::Create(width, height, kBlack);
      if (transparent) {
        screen.EnableMask(true);
      }
    } else {
      // Each frame starts from the previous one. A frame that gives its area
      // back (to the background or to what was before) leaves it see-through.
      screen = Out.Pictures.back();
      const TgfFrame& before = Out.Frames.back();
      // Both disposals only mark the earlier frame's area in the mask, and its colours stay
      // underneath. A GIF without transparency has no mask to mark, so the previous picture
      // carries over whole.
      if (transparent && (before.frDisposalMethod == dtToBackground ||
                          before.frDisposalMethod == dtToPrevious)) {
        const platform::Rect part = ScreenPart(Gif.Images[std::size_t(i - 1)], width, height);
        for (int y = part.top; y < part.bottom; ++y)
          for (int x = part.left; x < part.right; ++x) screen.SetMasked(x, y, true);
      }
    }
    DrawFrame(d, *Gif.GetColorTable(i), Gif.GetTransparentIndex(i), screen);
    Out.Frames.push_back(frame);
    Out.Pictures.push_back(std::move(screen));
  }
  return TGifError::None;
}

}  // namespace norlo
