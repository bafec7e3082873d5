/*
 * Builds full-screen pictures from a parsed GIF on demand. MakeGifFrames checks the GIF, fills the
 * frame list and takes over the data. Picture then looks for a kept frame, composes forward from
 * the nearest earlier one, and hands each result to Keep, which drops old frames once the byte
 * budget is passed. FKept, FUse, FUsePlace and FKeptBytes describe the same set of kept frames and
 * have to change together.
 */
#include "html/images/TGifFrames.h"

#include <algorithm>
#include <vector>

#include "platform/Geometry.h"

namespace norlo {

namespace {

constexpr std::uint32_t kBlack = platform::Picture::MakePixel(0);

// The part of a frame's rectangle on the screen.
platform::Rect ScreenPart(const TGifImageDescriptor& D, int Width, int Height) {
  // A frame at left 90 and 20 wide on a screen of 100 gives columns 90 to 99.
  return platform::Rect{D.rLeft, D.rTop, D.rLeft + D.rWidth, D.rTop + D.rHeight}.Intersection(
      platform::Rect{0, 0, Width, Height});
}

void DrawFrame(const TGifImageDescriptor& D, const std::vector<std::uint8_t>& Pixels,
               const TGifColorTable& Table, int TransparentIndex, platform::Picture& Screen) {
  // An image read only in part has no pixels. It then draws nothing and the screen stays as the
  // frame before left it.
  if (Pixels.size() != std::size_t(D.rWidth) * std::size_t(D.rHeight)) return;
  const platform::Rect part = ScreenPart(D, Screen.Width(), Screen.Height());
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint8_t* indexes =
        Pixels.data() + std::size_t(y - D.rTop) * std::size_t(D.rWidth) + (part.left - D.rLeft);
    std::uint32_t* row = Screen.Row(y);
    for (int x = part.left; x < part.right; ++x, ++indexes) {
      const int index = *indexes;
      // Without a transparent colour TransparentIndex is -1, which no index of 0 to 255 matches.
      if (index == TransparentIndex) continue;
      // Indexes past the table's end show black.
      row[x] = index < Table.rSize ? platform::Picture::MakePixel(Table.rColors[std::size_t(index)])
                                   : kBlack;
      // A drawn pixel must become visible again where the mask was set before.
      if (Screen.HasMask()) Screen.SetMasked(x, y, false);
    }
  }
}

}  // namespace

// Before must be the picture of frame Index - 1, and null only for frame 0, because the disposal
// applied here is that frame's.
platform::Picture TGifFrames::Compose(int Index, const platform::Picture* Before) const {
  platform::Picture screen;
  if (!Before) {
    screen = *platform::Picture::Create(Width, Height, kBlack);
    if (Transparent) screen.EnableMask(true);
  } else {
    // Each frame starts from the previous one. A frame that gives its area
    // back (to the background or to what was before) leaves it see-through.
    screen = *Before;
    const TgfFrame& before = Frames[std::size_t(Index - 1)];
    if (Transparent &&
        (before.frDisposalMethod == dtToBackground || before.frDisposalMethod == dtToPrevious)) {
      // Only the mask changes; the old colours stay underneath until something is drawn over them.
      const platform::Rect part = ScreenPart(FSource.Images[std::size_t(Index - 1)], Width, Height);
      for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) screen.SetMasked(x, y, true);
    }
  }
  // The table is never null here, since MakeGifFrames refuses a GIF with an image that has none.
  DrawFrame(FSource.Images[std::size_t(Index)], FSource.Pixels(Index),
            *FSource.GetColorTable(Index), FSource.GetTransparentIndex(Index), screen);
  ++FCompositions;
  return screen;
}

void TGifFrames::Touch(int Index) const {
  // splice moves the list node without invalidating its iterator, so FUsePlace needs no update.
  FUse.splice(FUse.end(), FUse, FUsePlace[std::size_t(Index)]);
}

// Index must not be kept already, or it would stand in FUse twice and its bytes would count twice.
// Picture composes only frames that are not kept.
void TGifFrames::Keep(int Index, std::shared_ptr<const platform::Picture> Picture) const {
  FKept[std::size_t(Index)] = std::move(Picture);
  FUsePlace[std::size_t(Index)] = FUse.insert(FUse.end(), Index);
  FKeptBytes += FFrameBytes;
  // The frame just composed always stays; the others go, least recently
  // shown first, until the rest fits.
  while (FKeptBytes > FBudget && FUse.size() > 1) {
    // With frames of 1000 bytes and a budget of 2500, the third brings the sum to 3000, so the
    // oldest goes and 2000 remain.
    const int oldest = FUse.front();
    FUse.pop_front();
    // The place in FUsePlace is now stale. Touch is called only for kept frames, and Keep writes a
    // new place first.
    FKept[std::size_t(oldest)].reset();
    FKeptBytes -= FFrameBytes;
  }
}

std::shared_ptr<const platform::Picture> TGifFrames::Picture(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  if (FKept[std::size_t(Index)]) {
    Touch(Index);
    return FKept[std::size_t(Index)];
  }
  int from = Index - 1;
  while (from >= 0 && !FKept[std::size_t(from)]) --from;
  // This pointer holds the starting picture itself, because Keep may drop that frame while the
  // loop still composes from it.
  std::shared_ptr<const platform::Picture> picture = from >= 0 ? FKept[std::size_t(from)] : nullptr;
  // With frames 0 and 2 kept, asking for 5 composes 3, 4 and 5.
  for (int i = from + 1; i <= Index; ++i) {
    picture = std::make_shared<const platform::Picture>(Compose(i, picture.get()));
    Keep(i, picture);
  }
  return picture;
}

TGifError MakeGifFrames(TGif Gif, const TGifLimits& Limits, TGifFrames& Out) {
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
  // The count in the file is of repeats after the first pass: 3 gives 4 passes, 0 runs without
  // end, and no count gives one pass.
  Out.NumIterations = loops < 0 ? 1 : (loops > 0 ? loops + 1 : 0);
  Out.Frames.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    const TGifImageDescriptor& d = Gif.Images[std::size_t(i)];
    TgfFrame frame;
    frame.frLeft = d.rLeft;
    frame.frTop = d.rTop;
    frame.frWidth = d.rWidth;
    frame.frHeight = d.rHeight;
    frame.frDisposalMethod = static_cast<TDisposalType>(Gif.GetImageDisposal(i));
    // Hundredths become milliseconds, with short delays raised: 2 gives 20 and so 30, while 5
    // gives 50.
    const int ms = Gif.GetImageDelay(i) * 10;
    frame.frDelay = ms <= 28 ? 30 : ms;
    Out.Frames.push_back(frame);
  }
  const std::int64_t pixels = std::int64_t{width} * height;
  // Four bytes a pixel and one more for the mask: 100 x 50 with transparency counts 25000.
  Out.FFrameBytes = pixels * 4 + (transparent ? pixels : 0);
  Out.FBudget = Limits.MaxComposedBytes;
  Out.FKept.resize(std::size_t(count));
  Out.FUsePlace.resize(std::size_t(count));
  // Moved last, because the loops above still read from Gif.
  Out.FSource = std::move(Gif);
  return TGifError::None;
}

}  // namespace norlo
