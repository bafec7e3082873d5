/*
 * Runs the shared platform contract against HeadlessPlatform, then checks what this backend adds:
 * exact font numbers, drawing kept as a list of operations, a clock that moves when told to, and
 * dialogs answered from a queue. The tests that need a platform hold it as a local, so its
 * services and its installation as the current platform end with the test. Canvas tests draw first
 * and then read the recorded operations back by index, which makes the order of the drawing calls
 * part of the expectation. The colour and region tests at the end work on plain values and need no
 * platform.
 */
#include <gtest/gtest.h>

#include "platform/Color.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/platform/PlatformContract.h"

namespace norlo::platform::testing {

// The factory builds a new platform for each contract test, so state such as the clipboard or the
// clock does not carry over from one test to the next.
INSTANTIATE_TEST_SUITE_P(Headless, PlatformContract,
                         ::testing::Values(BackendFactory{
                             "Headless",
                             [] { return std::make_unique<headless::HeadlessPlatform>(); }}),
                         BackendName);

namespace {

using headless::CanvasOpKind;
using headless::HeadlessPlatform;
using headless::RecordingCanvas;

// The default height of -16 gives round numbers that the tests below rely on: ascent 16, cell 20,
// and 8 pixels for a narrow character.
FontPtr Font16(HeadlessPlatform& p, int height = -16) {
  FontDescription d;
  d.family = u"Arial";
  d.height = height;
  return p.Fonts().CreateFont(d);
}

// A negative height fixes the ascent and adds a quarter, rounded down, as descent: -13 gives 13 +
// 3 = 16. A positive height fixes the whole cell, so 16 is split into 13 + 3. Zero behaves like
// -16. The narrow advance is half the ascent rounded down, 13 giving 6, but at least 1, as the -1
// case shows.
TEST(HeadlessFontTest, MetricsFollowTheDocumentedFormula) {
  HeadlessPlatform p;
  struct Case {
    int height, cell, ascent, descent, internalLeading, advance, wide;
  };
  const Case cases[] = {
      {-16, 20, 16, 4, 4, 8, 16},        {-13, 16, 13, 3, 3, 6, 13}, {20, 20, 16, 4, 4, 8, 16},
      {16, 16, 13, 3, 3, 6, 13},         {0, 20, 16, 4, 4, 8, 16},   {-1, 1, 1, 0, 0, 1, 1},
      {-100, 125, 100, 25, 25, 50, 100},
  };
  for (const Case& c : cases) {
    // Names the requested height in a failure message, since the expectations are the same lines
    // for each case.
    SCOPED_TRACE(c.height);
    const FontPtr font = Font16(p, c.height);
    const FontMetrics& m = font->Metrics();
    EXPECT_EQ(m.height, c.cell);
    EXPECT_EQ(m.ascent, c.ascent);
    EXPECT_EQ(m.descent, c.descent);
    EXPECT_EQ(m.internalLeading, c.internalLeading);
    EXPECT_EQ(m.externalLeading, 0);
    EXPECT_EQ(m.aveCharWidth, c.advance);
    EXPECT_EQ(m.maxCharWidth, c.wide);
    EXPECT_EQ(font->Advance(U'x'), c.advance);
    EXPECT_EQ(font->Advance(U' '), c.advance);
    // The ideograph and the emoji take the full ascent as their width, twice a Latin letter at
    // even sizes.
    EXPECT_EQ(font->Advance(U'\u4E00'), c.wide);
    EXPECT_EQ(font->Advance(U'\U0001F600'), c.wide);
  }
  // "Hello" at -16 is 40 pixels; a surrogate pair counts once.
  EXPECT_EQ(TextExtent(*Font16(p), u"Hello"), 40);
  // The clef is two UTF-16 units but one code point, so it adds one wide advance of 16 and not
  // two.
  EXPECT_EQ(TextExtent(*Font16(p), u"a\U0001D11E"), 8 + 16);
  EXPECT_EQ(TextExtent(*Font16(p), std::u16string(1, char16_t(0xD800))), 8);  // as U+FFFD
}

// The default set is resolved from the face, ANSI for Arial but symbol for Symbol, while a set
// asked for by name is kept. The metrics report the resolved value.
TEST(HeadlessFontTest, CharsetChosen) {
  HeadlessPlatform p;
  const auto chosen = [&](std::u16string family, std::uint8_t set) {
    FontDescription d;
    d.family = std::move(family);
    d.charset = set;
    return p.Fonts().CreateFont(d)->Metrics().charset;
  };
  EXPECT_EQ(chosen(u"Arial", charset::kDefault), charset::kAnsi);
  EXPECT_EQ(chosen(u"Arial", charset::kShiftJis), charset::kShiftJis);
  EXPECT_EQ(chosen(u"Arial", charset::kEastEurope), charset::kEastEurope);
  EXPECT_EQ(chosen(u"Symbol", charset::kDefault), charset::kSymbol);
  // Removing a face makes its aliases disappear with it.
  p.Fonts().RemoveFace(u"Liberation Mono");
  EXPECT_FALSE(p.Fonts().IsFamilyInstalled(u"Courier New"));
  // Arial maps to a different face, so it still resolves after the monospaced one has been
  // removed.
  EXPECT_EQ(Font16(p)->Metrics().family, u"Liberation Sans");
}

// The first run checks baseline placement and letter spacing, the second the opaque background and
// the rectangle given with the call. Changing the background mode between them shows that a run
// keeps the state it was drawn with.
TEST(RecordingCanvasTest, RecordsTextPlacedOnTheBaselineWithTheClipInForce) {
  HeadlessPlatform p;
  RecordingCanvas canvas(300, 100);
  canvas.SetFont(Font16(p));
  canvas.SetTextColor(SystemColorValue(SystemColor::WindowText));
  canvas.SetBackgroundMode(BackgroundMode::Transparent);
  canvas.SetTextVerticalAlign(TextVerticalAlign::Baseline);
  canvas.SetTextCharacterExtra(1);
  canvas.IntersectClip(Rect{0, 0, 200, 50});
  // Each character advances 8 pixels plus 1 extra, so the offsets are 0, 9, 18 and 27 and the
  // returned width is 36, with the extra also counted after the last character.
  EXPECT_EQ(canvas.TextOut(10, 40, u"ab c"), 4 * 9);
  canvas.SetBackgroundMode(BackgroundMode::Opaque);
  canvas.TextOutInRect(0, 0, Rect{0, 0, 5, 5}, true, u"z");

  const std::vector<TextRun> runs = canvas.TextRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].origin, (Point{10, 24}));  // baseline 40 - ascent 16
  EXPECT_EQ(runs[0].baseline, 40);
  EXPECT_EQ(runs[0].offsets, (std::vector<int>{0, 9, 18, 27}));
  EXPECT_EQ(runs[0].textColor, SystemColorValue(SystemColor::WindowText));
  EXPECT_FALSE(runs[0].opaqueCells);
  EXPECT_TRUE(runs[1].opaqueCells);
  // The rectangle passed with the call is kept on the run itself, apart from the canvas clip,
  // which is read from the operation below.
  EXPECT_EQ(runs[1].clipRect, (Rect{0, 0, 5, 5}));
  const auto texts = canvas.OpsOfKind(CanvasOpKind::Text);
  EXPECT_EQ(texts[0].clip.Bounds(), (Rect{0, 0, 200, 50}));
}

// Clip calls are recorded as operations too, while setting the pen or brush is not. The seven
// entries are therefore line, save, exclude, fill, picture, restore and focus rectangle, and the
// indexes below count on that order.
TEST(RecordingCanvasTest, RecordsShapesPicturesAndClipChanges) {
  RecordingCanvas canvas(100, 100);
  canvas.SetPen(Pen{Rgb(1, 2, 3), 2, PenStyle::Dot});
  canvas.SetBrush(Brush{0, true});
  canvas.Line(Point{0, 0}, Point{10, 10});
  canvas.SaveClip();
  // Cutting away the left half leaves 50 to 100 across, which is the clip the fill must carry even
  // though it asks for the full canvas.
  canvas.ExcludeClip(Rect{0, 0, 50, 100});
  canvas.FillRect(Rect{0, 0, 100, 100}, Rgb(255, 0, 0));
  auto picture = Picture::Create(4, 3);
  ASSERT_TRUE(picture);
  picture->EnableMask();
  canvas.StretchPicture(*picture, Rect{10, 10, 18, 16}, PictureDrawMode::Masked);
  canvas.RestoreClip();
  canvas.DrawFocusRect(Rect{1, 1, 5, 5});

  const auto& ops = canvas.Ops();
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].kind, CanvasOpKind::Polyline);
  EXPECT_EQ(ops[0].points, (std::vector<Point>{{0, 0}, {10, 10}}));
  // Pen and brush are stored with the operation, so they can be checked after the canvas has moved
  // on.
  EXPECT_EQ(ops[0].pen.style, PenStyle::Dot);
  EXPECT_TRUE(ops[0].brush.clear);
  EXPECT_EQ(ops[3].kind, CanvasOpKind::FillRect);
  EXPECT_EQ(ops[3].clip.Bounds(), (Rect{50, 0, 100, 100}));
  EXPECT_EQ(ops[4].kind, CanvasOpKind::Picture);
  EXPECT_EQ(ops[4].source, (Rect{0, 0, 4, 3}));
  EXPECT_EQ(ops[4].pictureSize, (Size{4, 3}));
  EXPECT_TRUE(ops[4].pictureHasMask);
  EXPECT_EQ(ops[4].pictureMode, PictureDrawMode::Masked);
  EXPECT_EQ(ops[6].kind, CanvasOpKind::FocusRect);
  // The focus rectangle comes after the restore, so its clip is the full canvas again.
  EXPECT_EQ(ops[6].clip.Bounds(), (Rect{0, 0, 100, 100}));
}

// Timers fire inside Advance, and the clock reads the due time of the timer being fired, not the
// end of the step. One step of 161 ms therefore yields several firings with different times.
TEST(HeadlessEventLoopTest, TimersFireWhenTheClockAdvances) {
  HeadlessPlatform p;
  auto& loop = p.Events();
  std::vector<std::pair<char, std::int64_t>> fired;
  // Declared before the callback because the callback stops the timer by this id and then stores
  // the new one in it.
  TimerId animation = 0;
  animation = loop.StartTimer(50, [&] {
    fired.emplace_back('a', loop.NowMilliseconds());
    // First after 50 ms, then every 40 ms: the timer restarts itself shorter.
    loop.StopTimer(animation);
    animation = loop.StartTimer(40, [&] { fired.emplace_back('A', loop.NowMilliseconds()); });
  });
  loop.StartTimer(
      210, [&] { fired.emplace_back('h', loop.NowMilliseconds()); }, false);
  loop.Advance(49);
  EXPECT_TRUE(fired.empty());
  // Takes the clock from 49 to 210. The restarted timer is due at 90, 130, 170 and 210, and the
  // one-shot at 210 comes before it there because it was started first, at time 0 and not at 50.
  loop.Advance(161);
  // Equal due times fire in the order the timers were started.
  EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{
                       {'a', 50}, {'A', 90}, {'A', 130}, {'A', 170}, {'h', 210}, {'A', 210}}));
  EXPECT_EQ(loop.NowMilliseconds(), 210);
  EXPECT_EQ(loop.ActiveTimerCount(), 1u);  // the one-shot is gone
  loop.StopTimer(animation);
  loop.Advance(1000);
  EXPECT_EQ(fired.size(), 6u);
}

// A one-shot Timer turns inactive after firing and can be started again. The second start is still
// pending when the block ends, and the destructor stops it, so the count stays at 1.
TEST(HeadlessEventLoopTest, OwnedTimerStopsWithItsOwnerAndIdleRunsWhenDry) {
  HeadlessPlatform p;
  auto& loop = p.Events();
  int ticks = 0;
  {
    Timer hover(loop);
    hover.Start(
        200, [&] { ++ticks; }, false);
    EXPECT_TRUE(hover.IsActive());
    loop.Advance(200);
    EXPECT_FALSE(hover.IsActive());
    hover.Start(10, [&] { ++ticks; });
  }
  loop.Advance(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(loop.ActiveTimerCount(), 0u);

  std::vector<int> order;
  // Added before the call is posted, yet it runs after it: idle handlers wait until the posted
  // queue is empty.
  const IdleHandlerId idle = loop.AddIdleHandler([&] { order.push_back(0); });
  loop.Post([&] { order.push_back(1); });
  loop.RunUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  loop.RemoveIdleHandler(idle);
  loop.RunUntilIdle();
  EXPECT_EQ(order.size(), 2u);

  // A call that always reposts itself is bounded, not a hang.
  std::function<void()> again = [&] { loop.Post(again); };
  loop.Post(again);
  // The argument caps the number of calls. Each of the 50 leaves another in the queue, so the loop
  // would otherwise never run dry.
  EXPECT_EQ(loop.RunPosted(50), 50);
}

// A queued reply is used up by one box. After that a box answers with its default button, so the
// second call gives OK and the third, with Yes and No, gives Yes.
TEST(HeadlessDialogsTest, RecordsBoxesAndAnswersAsQueued) {
  HeadlessPlatform p;
  auto& dialogs = p.DialogBoxes();
  MessageBoxRequest request;
  request.caption = u"zip";
  request.text = u"Enter Password ";
  request.buttons = kButtonOk | kButtonCancel | kButtonCancelAll;
  request.password = true;
  dialogs.QueueReply(MessageBoxReply{DialogResult::Ok, u"secret"});
  EXPECT_EQ(dialogs.ShowMessageBox(request).password, u"secret");
  EXPECT_EQ(dialogs.ShowMessageBox(request).result, DialogResult::Ok);  // default button
  request.buttons = kButtonYes | kButtonNo;
  EXPECT_EQ(dialogs.ShowMessageBox(request).result, DialogResult::Yes);
  // Requests are recorded whether the answer came from the queue or from the default button.
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_TRUE(dialogs.Shown()[0].password);
  // With a No button, escape means No. A lone OK button also serves as the escape answer, so such
  // a box can still be dismissed.
  EXPECT_EQ(EscapeButtonResult(kButtonYes | kButtonNo), DialogResult::No);
  EXPECT_EQ(EscapeButtonResult(kButtonOk), DialogResult::Ok);
  EXPECT_EQ(DefaultButtonResult(kButtonAbort | kButtonRetry | kButtonIgnore), DialogResult::Retry);
  EXPECT_EQ(StandardButtonCaption(kButtonCancelAll), u"CancelAll");
}

// Construction installs a platform as the current one and destruction brings back the one before
// it, so platforms must be destroyed in the reverse order of their creation, as nested scopes do.
TEST(PlatformInstallationTest, NestsAndRestores) {
  HeadlessPlatform outer;
  {
    HeadlessPlatform inner;
    EXPECT_EQ(&Current(), &inner);
  }
  EXPECT_EQ(&Current(), &outer);
}

// A system colour is a flag plus an index that is looked up on resolving. An index outside the
// table, here 200, gives black, and kColorNone passes through unchanged so that callers can still
// recognise it.
TEST(ColorTest, SystemColoursResolveOnlyWhenPainted) {
  EXPECT_TRUE(IsSystemColor(SystemColorValue(SystemColor::ButtonFace)));
  EXPECT_FALSE(IsSystemColor(kColorNone));
  EXPECT_EQ(ResolveColor(SystemColorValue(SystemColor::ButtonFace)), Rgb(212, 208, 200));
  EXPECT_EQ(ResolveColor(SystemColorValue(SystemColor::Window)), Rgb(255, 255, 255));
  EXPECT_EQ(ResolveColor(SystemColorValue(SystemColor::Highlight)), Rgb(10, 36, 106));
  EXPECT_EQ(ResolveColor(kSystemColorFlag | 200), Rgb(0, 0, 0));
  EXPECT_EQ(ResolveColor(Rgb(1, 2, 3) | 0x02000000), Rgb(1, 2, 3));  // flag bits are not painted
  EXPECT_EQ(ResolveColor(kColorNone), kColorNone);
  // Red is in the lowest byte and blue in the third, so 0x00332211 has red 0x11 and blue 0x33.
  EXPECT_EQ(RedOf(0x00332211), 0x11);
  EXPECT_EQ(BlueOf(0x00332211), 0x33);
}

// Rectangles leave out their right and bottom edges: cutting 3 to 6 both ways removes 3 x 3
// pixels, and 100 - 9 = 91. A rectangle lying wholly in the hole does not intersect the region,
// though it is inside the region's bounds.
TEST(RegionTest, ExcludeAndIntersectAreExact) {
  Region region(Rect{0, 0, 10, 10});
  region.Exclude(Rect{3, 3, 6, 6});
  EXPECT_EQ(region.Area(), 91);
  EXPECT_FALSE(region.Contains(Point{4, 4}));
  EXPECT_TRUE(region.Contains(Point{2, 4}));
  EXPECT_TRUE(region.Intersects(Rect{0, 0, 4, 4}));
  EXPECT_FALSE(region.Intersects(Rect{3, 3, 6, 6}));
  region.Exclude(Rect{-5, -5, 50, 50});
  EXPECT_TRUE(region.IsEmpty());
  Region a(Rect{0, 0, 4, 4});
  a.Exclude(Rect{0, 0, 2, 4});
  // SameArea compares the covered pixels, so a region reached by cutting equals one built directly
  // as the remaining rectangle.
  EXPECT_TRUE(a.SameArea(Region(Rect{2, 0, 4, 4})));
  EXPECT_EQ(Rect{}.Union(Rect{1, 1, 2, 2}), (Rect{1, 1, 2, 2}));
}

}  // namespace
}  // namespace norlo::platform::testing
