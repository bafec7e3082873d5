// Composed frames (transparency, disposal, frames beyond the screen) and the
// animation's timing and passes on the manual clock.

#include <gtest/gtest.h>

#include "html/images/TGIFImage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/images/GifTestSupport.h"
#include "tests/support/gif/GifWriter.h"

namespace norlo::test {
namespace {

// Builds small GIFs in memory, decodes them and compares the composed pixels, masks, delays and
// frame numbers with what they should be. Screen and Fill make the specs, and Decode sends them
// through the test writer and the real reader. Pictures are fetched by an index from 0, while
// CurrentFrame counts from 1. An animation moves when SetAnimate has started it and CheckTime is
// then given a clock reading, so the timing tests advance the headless clock by hand and wait for
// no real time.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// One colour over the whole frame; Index picks from Screen's palette, where 1 is red, 2 green and
// 3 blue. The graphic control block is switched on because a GIF carries delay, disposal and
// transparent index there.
GifFrameSpec Fill(int L, int T, int W, int H, std::uint8_t Index) {
  GifFrameSpec f;
  f.left = L;
  f.top = T;
  f.width = W;
  f.height = H;
  f.indexes.assign(std::size_t(W) * std::size_t(H), Index);
  f.graphicControl = true;
  return f;
}

// The EXPECT records a failure but does not stop the test, so callers assert the result again
// before they use it.
std::unique_ptr<TGIFImage> Decode(const GifSpec& Spec) {
  bool single = false;
  auto image = DecodeGifImage(Bytes(WriteGif(Spec)), single);
  EXPECT_TRUE(image);
  return image;
}

// Index 0 is black and not used by the Fill calls here, which leaves it free to serve as the
// transparent index.
GifSpec Screen(int W, int H) {
  GifSpec spec;
  spec.width = W;
  spec.height = H;
  spec.globalPalette = {0x000000, kRed, kGreen, kBlue};
  return spec;
}

TEST(GifComposition, TransparentFrameWithDisposalToBackgroundClearsItsArea) {
  GifSpec spec = Screen(4, 2);
  GifFrameSpec first = Fill(0, 0, 2, 2, 1);  // red on the left half
  first.transparentIndex = 0;
  // Disposal 2 gives the frame's area back to the background before the next frame is drawn. With
  // the frame left in place, pixel (0, 0) would still be red in the second picture.
  first.disposal = 2;
  GifFrameSpec second = Fill(2, 0, 2, 2, 2);  // green on the right half
  second.transparentIndex = 0;
  spec.frames = {first, second};
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->NumFrames(), 2);
  const auto f1 = image->Frames().Picture(0);
  const auto f2 = image->Frames().Picture(1);
  // Frame 1: red and opaque where drawn, see-through elsewhere.
  EXPECT_EQ(f1->Pixel(0, 0), PixelOf(kRed));
  EXPECT_FALSE(f1->IsMasked(1, 1));
  EXPECT_TRUE(f1->IsMasked(3, 0));
  // Frame 2: the first frame's area was given back, the new one is opaque.
  EXPECT_TRUE(f2->IsMasked(0, 0));
  EXPECT_TRUE(f2->IsMasked(1, 1));
  EXPECT_EQ(f2->Pixel(3, 1), PixelOf(kGreen));
  EXPECT_FALSE(f2->IsMasked(3, 1));
}

TEST(GifComposition, LaterFramesDrawOverEarlierOnesAndTransparentPixelsKeepThem) {
  GifSpec spec = Screen(3, 1);
  GifFrameSpec first = Fill(0, 0, 3, 1, 1);
  GifFrameSpec second = Fill(0, 0, 3, 1, 3);
  // The middle pixel is transparent, so the composed row reads blue, red, blue. The red comes from
  // the first frame and counts as opaque, which is why it must not be masked.
  second.indexes = {3, 0, 3};
  second.transparentIndex = 0;
  spec.frames = {first, second};
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  const auto f2 = image->Frames().Picture(1);
  EXPECT_EQ(f2->Pixel(0, 0), PixelOf(kBlue));
  EXPECT_EQ(f2->Pixel(1, 0), PixelOf(kRed));
  EXPECT_FALSE(f2->IsMasked(1, 0));
  // Without transparency in the first frame, it has no see-through pixels there.
  EXPECT_FALSE(image->Frames().Picture(0)->IsMasked(1, 0));
}

TEST(GifComposition, FramesReachingPastTheScreenAreCut) {
  GifSpec spec = Screen(3, 2);
  // The second frame spans columns 2 to 6 and rows 1 to 7, so on a 3 x 2 screen only its pixel (2,
  // 1) can show. Its frHeight becomes 2, the screen's full height, and not the single row left
  // below its top.
  spec.frames = {Fill(0, 0, 3, 2, 1), Fill(2, 1, 5, 7, 2)};  // taller and wider than the screen
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  const auto f2 = image->Frames().Picture(1);
  EXPECT_EQ(f2->Width(), 3);
  EXPECT_EQ(f2->Height(), 2);
  EXPECT_EQ(f2->Pixel(2, 1), PixelOf(kGreen));
  EXPECT_EQ(f2->Pixel(1, 1), PixelOf(kRed));
  EXPECT_EQ(image->Frames().Frames[1].frHeight, 2);  // cut to the screen height
}

TEST(GifComposition, FrameDelaysAreAtLeastThirtyMilliseconds) {
  GifSpec spec = Screen(1, 1);
  // Delays are written in hundredths of a second: 2 means 20 ms and is raised to 30, 3 is exactly
  // 30, and 25 gives 250.
  for (int delay : {0, 1, 2, 3, 25}) {
    GifFrameSpec f = Fill(0, 0, 1, 1, 1);
    f.delay = delay;
    spec.frames.push_back(f);
  }
  spec.frames.push_back(Fill(0, 0, 1, 1, 1));
  // Without a graphic control block the frame has no delay of its own and gets the 30 ms minimum.
  spec.frames.back().graphicControl = false;
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  std::vector<int> delays;
  for (const auto& f : image->Frames().Frames) delays.push_back(f.frDelay);
  EXPECT_EQ(delays, (std::vector<int>{30, 30, 30, 30, 250, 30}));
}

// Steps the image on the manual clock every Step ms until it stops or Limit
// ms have passed; returns the frames shown, in order, after each change.
std::vector<int> RunAnimation(TGIFImage& Image, platform::headless::HeadlessEventLoop& Clock,
                              int Step, int Limit) {
  // The list opens with the frame on show before any step, so it holds one entry more than there
  // were changes.
  std::vector<int> shown{Image.CurrentFrame()};
  for (int t = 0; t < Limit && Image.Animate(); t += Step) {
    Clock.Advance(Step);
    // CheckTime tells whether the frame changed. A step shorter than the delay may change nothing
    // and then adds no entry.
    if (Image.CheckTime(Clock.NowMilliseconds())) shown.push_back(Image.CurrentFrame());
  }
  return shown;
}

// loopCount is what the file says, iterations the passes that come of it: no extension gives 1, a
// count of 2 gives 3, and 0 stays 0 and runs without end.
struct Loops {
  const char* name;
  std::optional<int> loopCount;
  int iterations;
  std::vector<int> shown;  // frames shown until the animation rests (or 20 steps)
};

class GifLoops : public ::testing::TestWithParam<Loops> {};

TEST_P(GifLoops, RunsTheGivenNumberOfPassesAndRestsOnTheLastFrame) {
  platform::headless::HeadlessPlatform platform;
  GifSpec spec = Screen(1, 1);
  spec.loopCount = GetParam().loopCount;
  for (int i = 0; i < 3; ++i) {
    GifFrameSpec f = Fill(0, 0, 1, 1, std::uint8_t(i + 1));
    f.delay = 10;  // 100 ms
    spec.frames.push_back(f);
  }
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->NumIterations(), GetParam().iterations);
  image->SetAnimate(true, platform.Events().NowMilliseconds());
  // Twenty steps of 50 ms against 100 ms frames allow ten changes, so the endless row lists eleven
  // frames. The row with three passes stops after eight changes.
  EXPECT_EQ(RunAnimation(*image, platform.Events(), 50, 1000), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GifLoops,
    ::testing::Values(Loops{"noExtensionRunsOnce", std::nullopt, 1, {1, 2, 3}},
                      Loops{"loopTwoRunsThreeTimes", 2, 3, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
                      Loops{"loopZeroRunsWithoutEnd", 0, 0, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GifAnimation, FrameWaitsItsDelayOnTheClock) {
  platform::headless::HeadlessPlatform platform;
  auto& clock = platform.Events();
  GifSpec spec = Screen(1, 1);
  GifFrameSpec a = Fill(0, 0, 1, 1, 1);
  a.delay = 20;  // 200 ms
  GifFrameSpec b = Fill(0, 0, 1, 1, 2);
  b.delay = 0;  // 30 ms
  spec.frames = {a, b};
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  image->SetAnimate(true, clock.NowMilliseconds());
  // One millisecond short of the delay nothing may move; at exactly 200 ms the change is due.
  clock.Advance(199);
  EXPECT_FALSE(image->CheckTime(clock.NowMilliseconds()));
  clock.Advance(1);
  EXPECT_TRUE(image->CheckTime(clock.NowMilliseconds()));
  EXPECT_EQ(image->CurrentFrame(), 2);
  EXPECT_EQ(image->CurrentInterval(), 30);
  // The new wait runs from the change at 200 ms, so 29 ms later the 30 ms are not yet up.
  clock.Advance(29);
  EXPECT_FALSE(image->CheckTime(clock.NowMilliseconds()));
}

TEST(GifAnimation, CopiesStepOnTheirOwnAndOutliveTheOriginal) {
  platform::headless::HeadlessPlatform platform;
  auto& clock = platform.Events();
  GifSpec spec = Screen(1, 1);
  spec.loopCount = 0;
  for (int i = 0; i < 3; ++i) spec.frames.push_back(Fill(0, 0, 1, 1, std::uint8_t(i + 1)));
  auto original = Decode(spec);
  ASSERT_TRUE(original);
  auto copy = original->CreateCopy();
  EXPECT_TRUE(copy->IsCopy());
  EXPECT_FALSE(copy->Animate());
  original->SetAnimate(true, clock.NowMilliseconds());
  clock.Advance(30);
  EXPECT_TRUE(original->CheckTime(clock.NowMilliseconds()));
  // The copy was never started, so the same clock reading that moves the original leaves it on
  // frame 1.
  EXPECT_FALSE(copy->CheckTime(clock.NowMilliseconds()));
  EXPECT_EQ(original->CurrentFrame(), 2);
  EXPECT_EQ(copy->CurrentFrame(), 1);

  // Gives the first frame's red picture although the original now stands on frame 2. It is taken
  // before the reset to show that a picture handed out outlives its image.
  auto firstFrame = original->MaskedBitmap();
  original.reset();
  copy->SetCurrentFrame(3);
  EXPECT_EQ(copy->CurrentPicture()->Pixel(0, 0), PixelOf(kBlue));
  EXPECT_EQ(firstFrame->Pixel(0, 0), PixelOf(kRed));
}

TEST(GifAnimation, CurrentFrameWrapsOutOfRangeValues) {
  GifSpec spec = Screen(1, 1);
  for (int i = 0; i < 3; ++i) spec.frames.push_back(Fill(0, 0, 1, 1, 1));
  auto image = Decode(spec);
  ASSERT_TRUE(image);
  // With three frames, one past the end wraps to the first, and 0 wraps to the last.
  image->SetCurrentFrame(4);
  EXPECT_EQ(image->CurrentFrame(), 1);
  image->SetCurrentFrame(0);
  EXPECT_EQ(image->CurrentFrame(), 3);
}

TEST(GifAnimation, SingleFrameGifsDoNotAnimate) {
  platform::headless::HeadlessPlatform platform;
  GifSpec spec = Screen(2, 2);
  spec.frames = {Fill(0, 0, 2, 2, 1)};
  bool single = false;
  auto image = DecodeGifImage(Bytes(WriteGif(spec)), single);
  ASSERT_TRUE(image);
  EXPECT_TRUE(single);
  // Asking a GIF of one frame to animate has no effect; Animate stays false.
  image->SetAnimate(true, 0);
  EXPECT_FALSE(image->Animate());
}

}  // namespace
}  // namespace norlo::test
