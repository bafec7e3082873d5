/*
 * Holds the behaviour that a platform backend must share, as parameterised tests run once for each
 * instantiated factory. Because real backends differ in glyph widths, most text tests compare the
 * measuring functions with each other and with the font's own advances instead of fixed pixel
 * counts. Widths are added up in fractions of a pixel and rounded at the end, and the expected
 * values here are built the same way. Clip, event, clipboard and cursor tests check order and
 * nesting through the interfaces alone.
 */
#include <algorithm>
#include <vector>

#include "platform/CodePages.h"
#include "platform/TextMeasure.h"
#include "tests/platform/PlatformContract.h"

namespace norlo::platform::testing {
namespace {

FontPtr MakeFont(Platform& p, std::u16string family, int height) {
  FontDescription d;
  d.family = std::move(family);
  d.height = height;
  return p.Fonts().CreateFont(d);
}

// The width of text from first principles: exact advances of whole code points plus
// spacing, rounded once at the end.
int SumOfAdvances(const Font& font, std::u16string_view text, int charExtra) {
  // Kept in 64 bits and in units of 1/kSubpixels pixel, so that fractional advances add up without
  // loss. Rounding each character instead would let the error grow with the length of the text.
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    // CodePointAt reports how many UTF-16 units it read, two for a surrogate pair, and the index
    // moves on by that many. The extra spacing is added once per code point, not once per unit.
    sum += font.Advance64(CodePointAt(text, i, &units)) + std::int64_t{charExtra} * kSubpixels;
    i += units;
  }
  return static_cast<int>(RoundSubpixels(sum));
}

// A negative height asks for the character height, which is the cell without internal leading, and
// must be met exactly: -13 gives 13. A positive height asks for the cell, where scaling a real
// face may miss by one pixel.
TEST_P(PlatformContract, FontMetricsHangTogether) {
  for (const int height : {-16, -13, -9, -40, 20, 12}) {
    const FontPtr font = MakeFont(P(), u"Times New Roman", height);
    const FontMetrics& m = font->Metrics();
    SCOPED_TRACE(height);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GE(m.internalLeading, 0);
    EXPECT_EQ(m.CharacterHeight(), m.height - m.internalLeading);
    if (height < 0) {
      EXPECT_EQ(m.CharacterHeight(), -height);
    }
    if (height > 0) {
      EXPECT_NEAR(m.height, height, 1);
    }
    EXPECT_GT(m.aveCharWidth, 0);
    EXPECT_GE(m.maxCharWidth, m.aveCharWidth);
    EXPECT_EQ(m.charset, charset::kAnsi);  // the default set resolves to ANSI
    // The metrics name the face actually used, while Description keeps the request as it was made.
    EXPECT_EQ(m.family, u"Liberation Serif");
    EXPECT_GT(font->Advance(U'W'), 0);
    EXPECT_EQ(font->Description().height, height);
  }
}

// Familiar family names are looked up without regard to case and lead to the installed faces. An
// unknown family still yields a font, the serif face, so callers that care must ask
// IsFamilyInstalled first.
TEST_P(PlatformContract, AliasesNameInstalledFaces) {
  FontFactory& fonts = P().Fonts();
  for (const char16_t* alias : {u"Times New Roman", u"Arial", u"courier new", u"MS Sans Serif"}) {
    EXPECT_TRUE(fonts.IsFamilyInstalled(alias)) << EncodeUtf8(alias);
  }
  EXPECT_FALSE(fonts.IsFamilyInstalled(u"No Such Face"));
  EXPECT_EQ(MakeFont(P(), u"Courier New", -12)->Metrics().family, u"Liberation Mono");
  EXPECT_EQ(MakeFont(P(), u"ARIAL", -12)->Metrics().family, u"Liberation Sans");
  EXPECT_EQ(MakeFont(P(), u"sans-serif", -12)->Metrics().family, u"Liberation Sans");
  EXPECT_EQ(MakeFont(P(), u"No Such Face", -12)->Metrics().family, u"Liberation Serif");
  const std::vector<std::u16string> families = fonts.InstalledFamilies();
  // Sorting a copy brings equal names together, so a single search for equal neighbours finds any
  // duplicate.
  std::vector<std::u16string> sorted = families;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "duplicates";
}

// Recomputes prefix widths independently and checks three functions against them. The sample mixes
// a no-break space, a surrogate pair and an ideograph, because index steps and code points part
// ways there.
TEST_P(PlatformContract, ExtentsAndFitsAgreeWithAdvances) {
  const FontPtr font = MakeFont(P(), u"Arial", -16);
  const std::u16string text = u"Hi, w\u00A0r\U0001D11Eld \u4E00!";
  for (const int extra : {0, 2}) {
    TextSpacing spacing;
    spacing.charExtra = extra;
    const int extent = TextExtent(*font, text, spacing);
    EXPECT_EQ(extent, SumOfAdvances(*font, text, extra));
    const std::vector<int> partial = PartialExtents(*font, text, spacing);
    ASSERT_EQ(partial.size(), text.size());
    // The last prefix is the whole text, so it must agree with the extent to the pixel, spacing
    // after the last character included.
    EXPECT_EQ(partial.back(), extent);
    // A prefix fits when its exact width does (its rounded one may be a pixel less).
    std::vector<std::int64_t> exact(text.size(), 0);
    for (std::size_t i = 0, units = 1; i < text.size(); i += units) {
      const std::int64_t end = (i ? exact[i - 1] : 0) +
                               font->Advance64(CodePointAt(text, i, &units)) +
                               std::int64_t{extra} * kSubpixels;
      // Both halves of a surrogate pair get the width at the end of the pair, so a pair fits as a
      // whole or not at all.
      for (std::size_t k = 0; k < units; ++k) exact[i + k] = end;
      EXPECT_EQ(partial[i], RoundSubpixels(end));
    }
    // Tries each pixel width from below zero to beyond the full text, so both ends and the step at
    // each character are covered. Widths of zero or less must fit nothing.
    for (int width = -1; width <= extent + 3; ++width) {
      const TextFit fit = FitText(*font, text, width, spacing);
      std::size_t expected = 0;
      if (width > 0) {
        while (expected < text.size() && exact[expected] <= std::int64_t{width} * kSubpixels)
          ++expected;
        // Never inside a surrogate pair: back off to the pair's start.
        if (expected > 0 && expected < text.size() && IsLowSurrogate(text[expected])) --expected;
      }
      ASSERT_EQ(fit.count, expected) << "width " << width;
      EXPECT_EQ(fit.extent, expected == 0 ? 0 : partial[expected - 1]);
      // Follows from comparing exact widths: a sum that is no more than a whole number of pixels
      // cannot round to more than that number.
      EXPECT_LE(fit.extent, std::max(width, 0));
    }
  }
  EXPECT_EQ(FitText(*font, u"", 100).count, 0u);
}

// The spaces are at indexes 1, 3 and 5, so the characters after them, at 2, 4 and 6, are shifted
// by the running totals 3, 3 + 2 and 3 + 2 + 2.
TEST_P(PlatformContract, JustificationSpreadsTheExtraExactly) {
  const FontPtr font = MakeFont(P(), u"Arial", -16);
  const std::u16string line = u"a b c d";
  const int plain = TextExtent(*font, line);
  TextSpacing spacing;
  spacing.justifyExtra = 7;
  spacing.justifySpaces = 3;
  // 7 over 3 spaces: 3, 2, 2 pixels, in that order.
  EXPECT_EQ(TextExtent(*font, line, spacing), plain + 7);
  const std::vector<int> plainOffsets = CharacterOffsets(*font, line);
  const std::vector<int> offsets = CharacterOffsets(*font, line, spacing);
  EXPECT_EQ(offsets[2] - plainOffsets[2], 3);
  EXPECT_EQ(offsets[4] - plainOffsets[4], 5);
  EXPECT_EQ(offsets[6] - plainOffsets[6], 7);

  // Piece by piece, carrying the break count, gives the same line.
  TextSpacing second = spacing;
  // The first piece uses up break 0 and its 3 pixels. Starting the second piece at break 1 gives
  // it 2 + 2; starting at 0 again would give 3 + 2 and make the line one pixel too wide.
  second.breakIndex = 1;
  EXPECT_EQ(TextExtent(*font, u"a b", spacing) + TextExtent(*font, u" c d", second), plain + 7);

  // A canvas keeps the count across its outputs and starts again when set anew.
  auto target = Picture::Create(200, 40);
  ASSERT_TRUE(target);
  auto canvas = P().CreatePictureCanvas(*target);
  canvas->SetFont(font);
  canvas->SetTextJustification(7, 3);
  // Measuring does not move the break count. The line holds three spaces, yet the count is 1 after
  // the first output, which drew one.
  EXPECT_EQ(canvas->TextWidth(line), plain + 7);
  const int first = canvas->TextOut(0, 0, u"a b");
  EXPECT_EQ(canvas->CurrentSpacing().breakIndex, 1);
  const int rest = canvas->TextOut(first, 0, u" c d");
  EXPECT_EQ(first + rest, plain + 7);
  // Setting the justification resets the count even when the extra is zero. A caller must
  // therefore set it once per line and not between the pieces of a line.
  canvas->SetTextJustification(0, 0);
  EXPECT_EQ(canvas->CurrentSpacing().breakIndex, 0);
  EXPECT_EQ(canvas->TextWidth(line), plain);

  // Shares of a negative extra round down and still add up.
  TextSpacing shrink;
  shrink.justifyExtra = -4;
  shrink.justifySpaces = 3;
  // Cutting -4 / 3 towards zero would give -1 three times, a total of -3, and lose a pixel. The
  // shares must add up to exactly -4.
  EXPECT_EQ(shrink.JustificationFor(0) + shrink.JustificationFor(1) + shrink.JustificationFor(2),
            -4);
  EXPECT_EQ(shrink.JustificationFor(3), 0);  // a break beyond the counted ones gets nothing
}

// SaveClip returns the new depth, and each restore brings back the region as it was at the
// matching save, holes included.
TEST_P(PlatformContract, ClipSaveAndRestoreNest) {
  auto target = Picture::Create(100, 100);
  ASSERT_TRUE(target);
  auto canvas = P().CreatePictureCanvas(*target);
  EXPECT_EQ(canvas->ClipBounds(), (Rect{0, 0, 100, 100}));
  canvas->IntersectClip(Rect{10, 10, 90, 90});
  const Region outer = canvas->ClipRegion();
  EXPECT_EQ(canvas->SaveClip(), 1);
  canvas->ExcludeClip(Rect{20, 20, 30, 30});
  const Region middle = canvas->ClipRegion();
  EXPECT_EQ(middle.Area(), 80 * 80 - 100);
  EXPECT_FALSE(middle.Contains(Point{25, 25}));
  EXPECT_EQ(canvas->SaveClip(), 2);
  canvas->IntersectClip(Rect{0, 0, 25, 25});
  // The intersection leaves 10 to 25 both ways, 225 pixels. The earlier hole covers 20 to 25 of
  // that, 25 pixels, so 200 remain: narrowing the clip does not fill a hole.
  EXPECT_EQ(canvas->ClipRegion().Area(), 15 * 15 - 5 * 5);
  canvas->RestoreClip();
  EXPECT_TRUE(canvas->ClipRegion().SameArea(middle));
  canvas->RestoreClip();
  EXPECT_TRUE(canvas->ClipRegion().SameArea(outer));
  canvas->RestoreClip();  // nothing saved: ignored
  EXPECT_TRUE(canvas->ClipRegion().SameArea(outer));
}

// A call posted from within a posted call waits for the next round, so one round always ends even
// if its calls keep posting.
TEST_P(PlatformContract, PostedCallsRunInOrderOnTheNextRound) {
  EventLoop& loop = P().Events();
  std::vector<int> order;
  loop.Post([&] {
    order.push_back(1);
    loop.Post([&] { order.push_back(3); });
  });
  loop.Post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());  // never inside Post
  loop.ProcessPendingEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  loop.ProcessPendingEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  const std::int64_t before = loop.NowMilliseconds();
  EXPECT_GE(loop.NowMilliseconds(), before);
  const TimerId a = loop.StartTimer(1000, [] {});
  const TimerId b = loop.StartTimer(1000, [] {});
  // Zero is not handed out as an id, which lets callers use it for having no timer.
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  loop.StopTimer(a);
  loop.StopTimer(b);
  loop.StopTimer(b);  // twice: nothing happens
}

// Setting plain text drops the HTML of the earlier content, so a paste cannot combine new text
// with old markup. The text is UTF-16 and the HTML UTF-8, hence the two spellings of the same
// accented letter.
TEST_P(PlatformContract, ClipboardKeepsTextAndHtml) {
  Clipboard& clipboard = P().SystemClipboard();
  clipboard.SetTextAndHtml(u"caf\u00E9 \U0001F600", "<b>caf\xC3\xA9</b>");
  EXPECT_EQ(clipboard.Text(), u"caf\u00E9 \U0001F600");
  EXPECT_EQ(clipboard.Html(), "<b>caf\xC3\xA9</b>");
  clipboard.SetText(u"plain");
  EXPECT_EQ(clipboard.Text(), u"plain");
  EXPECT_EQ(clipboard.Html(), "");
}

TEST_P(PlatformContract, SettingsAndCursors) {
  // Resolution and colour depth are expected to be the same fixed values in each backend, whereas
  // the wheel setting may differ and just has to be at least 1.
  EXPECT_EQ(P().Settings().ScreenPixelsPerInch(), 96);
  EXPECT_EQ(P().Settings().DisplayColorDepth(), 24);
  EXPECT_GE(P().Settings().WheelScrollLines(), 1);
  CursorService& cursors = P().Cursors();
  EXPECT_EQ(cursors.CurrentOverride(), CursorShape::Default);
  {
    // Overrides form a stack: each ScopedCursor pushes its shape and takes it off when its scope
    // ends, which uncovers the shape below.
    ScopedCursor busy(cursors, CursorShape::Wait);
    {
      ScopedCursor hand(cursors, CursorShape::HandPoint);
      EXPECT_EQ(cursors.CurrentOverride(), CursorShape::HandPoint);
    }
    EXPECT_EQ(cursors.CurrentOverride(), CursorShape::Wait);
  }
  EXPECT_EQ(cursors.CurrentOverride(), CursorShape::Default);
  cursors.PopOverrideCursor();  // unbalanced pop: ignored
  EXPECT_EQ(cursors.CurrentOverride(), CursorShape::Default);
}

// Both ways of asking must give this very instance, the one SetUp made, and not merely some
// platform.
TEST_P(PlatformContract, InstalledAsCurrent) {
  EXPECT_EQ(TryCurrent(), platform_.get());
  EXPECT_EQ(&Current(), platform_.get());
}

}  // namespace
}  // namespace norlo::platform::testing
