// Frames composed when first shown and kept within a budget: whatever the
// budget and the order frames are asked for in, every frame shows what
// composing all of them in order shows, and the kept frames stay within the
// budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "html/images/TGIFImage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/images/GifTestSupport.h"
#include "tests/support/gif/GifWriter.h"

namespace norlo::test {
namespace {

constexpr int kW = 6, kH = 4;

GifFrameSpec Patch(int L, int T, int W, int H, int Disposal, int Seed) {
  GifFrameSpec f;
  f.left = L;
  f.top = T;
  f.width = W;
  f.height = H;
  f.graphicControl = true;
  f.disposal = Disposal;
  f.transparentIndex = 0;
  for (int i = 0; i < W * H; ++i)
    f.indexes.push_back(std::uint8_t((i + Seed) % 3 == 0 ? 0 : 1 + (i + Seed) % 3));
  return f;
}

// Frames that overlap and give their areas back in every way, each frame
// leaning on what the ones before it left: a frame that restores what was
// before it follows one that goes to the background, and so on.
std::string AnimationBytes(bool Transparent) {
  GifSpec spec;
  spec.width = kW;
  spec.height = kH;
  spec.globalPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  spec.loopCount = 0;
  spec.frames = {Patch(0, 0, 6, 4, 1, 0), Patch(1, 1, 3, 2, 3, 1), Patch(2, 0, 4, 3, 2, 2),
                 Patch(0, 2, 5, 2, 3, 3), Patch(3, 1, 3, 3, 0, 4), Patch(1, 0, 2, 4, 3, 5),
                 Patch(0, 0, 6, 1, 2, 6)};
  if (!Transparent)
    for (GifFrameSpec& f : spec.frames) f.transparentIndex = -1;
  return WriteGif(spec);
}

std::unique_ptr<TGIFImage> Decode(const std::string& Gif, std::int64_t Budget) {
  TGifLimits limits;
  limits.MaxComposedBytes = Budget;
  bool single = false;
  return DecodeGifImage(Bytes(Gif), single, limits);
}

bool SamePicture(const platform::Picture& A, const platform::Picture& B) {
  return A.Width() == B.Width() && A.Height() == B.Height() &&
         std::ranges::equal(A.Pixels(), B.Pixels()) && std::ranges::equal(A.Mask(), B.Mask());
}

constexpr std::int64_t kFrameBytes = kW * kH * 5;  // pixels and mask

TEST(GifFrameBudget, EveryFrameShowsTheSameWhateverTheBudgetAndTheOrder) {
  struct Order {
    const char* name;
    std::vector<int> frames;  // 0-based
  };
  const Order orders[] = {
      {"two passes", {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6}},
      {"backwards", {6, 5, 4, 3, 2, 1, 0}},
      {"jumps", {3, 0, 6, 2, 5, 1, 4, 4, 0, 6}},
      {"back after the end", {0, 1, 2, 3, 4, 5, 6, 5, 1, 6, 0}},
  };
  for (bool transparent : {true, false}) {
    const std::string gif = AnimationBytes(transparent);
    // Reference: every frame composed once, in order, all kept.
    const auto reference = Decode(gif, 1 << 20);
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->NumFrames(), 7);
    std::vector<std::shared_ptr<const platform::Picture>> expected;
    for (int i = 0; i < 7; ++i) expected.push_back(reference->Frames().Picture(i));
    for (std::int64_t budget : {std::int64_t{0}, kFrameBytes, 2 * kFrameBytes, 3 * kFrameBytes + 1})
      for (const Order& order : orders) {
        const auto image = Decode(gif, budget);
        ASSERT_TRUE(image);
        const TGifFrames& frames = image->Frames();
        for (int i : order.frames) {
          const auto shown = frames.Picture(i);
          ASSERT_TRUE(shown);
          EXPECT_TRUE(SamePicture(*shown, *expected[std::size_t(i)]))
              << order.name << ", frame " << i << ", budget " << budget << ", transparent "
              << transparent;
          EXPECT_LE(frames.KeptBytes(), std::max(budget, kFrameBytes));
        }
      }
  }
}

TEST(GifFrameBudget, FramesAreComposedWhenFirstShownAndAgainOnlyWhenGivenUp) {
  const std::string gif = AnimationBytes(true);
  // Room for all: each frame is composed once, however often it is shown.
  const auto roomy = Decode(gif, 7 * kFrameBytes);
  ASSERT_TRUE(roomy);
  EXPECT_EQ(roomy->Frames().Compositions(), 0);
  EXPECT_TRUE(roomy->CurrentPicture());
  EXPECT_EQ(roomy->Frames().Compositions(), 1);
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 7; ++i) roomy->Frames().Picture(i);
  EXPECT_EQ(roomy->Frames().Compositions(), 7);
  EXPECT_EQ(roomy->Frames().KeptFrames(), 7);

  // Room for two: playing in order composes one frame per step, also across
  // the jump back to the first frame, which starts from the empty screen.
  const auto tight = Decode(gif, 2 * kFrameBytes);
  ASSERT_TRUE(tight);
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 7; ++i) tight->Frames().Picture(i);
  EXPECT_EQ(tight->Frames().Compositions(), 21);
  EXPECT_EQ(tight->Frames().KeptFrames(), 2);

  // The last frame needs the six before it when none is kept.
  const auto jump = Decode(gif, 0);
  ASSERT_TRUE(jump);
  jump->Frames().Picture(6);
  EXPECT_EQ(jump->Frames().Compositions(), 7);
  EXPECT_EQ(jump->Frames().KeptFrames(), 1);
}

// A picture handed out stays whole after the frames give it up; two showings
// of the same GIF step on their own through the shared frames.
TEST(GifFrameBudget, ShownPicturesOutliveTheirPlaceInTheFramesAndCopiesStepApart) {
  platform::headless::HeadlessPlatform platform;
  auto& clock = platform.Events();
  const std::string gif = AnimationBytes(true);
  const auto reference = Decode(gif, 1 << 20);
  auto image = Decode(gif, 0);
  ASSERT_TRUE(image && reference);
  const auto first = image->MaskedBitmap();
  auto copy = image->CreateCopy();
  image->SetAnimate(true, clock.NowMilliseconds());
  copy->SetCurrentFrame(5);
  for (int step = 0; step < 10; ++step) {
    clock.Advance(40);
    image->CheckTime(clock.NowMilliseconds());
    EXPECT_TRUE(SamePicture(*image->CurrentPicture(),
                            *reference->Frames().Picture(image->CurrentFrame() - 1)));
    EXPECT_TRUE(SamePicture(*copy->CurrentPicture(), *reference->Frames().Picture(4)));
  }
  EXPECT_EQ(image->Frames().KeptFrames(), 1);
  EXPECT_TRUE(SamePicture(*first, *reference->Frames().Picture(0)));
}

}  // namespace
}  // namespace norlo::test
