// Painting a text section: line by line, inline borders first, then text and
// inline objects; floating objects are deferred to the end of the pass.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "html/layout/BorderPainter.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/IndentManager.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "platform/Canvas.h"

namespace norlo {
namespace {

// BRect is the area inside the borders, in page coordinates, so the scroll offset is taken off and
// the outer edge is found by adding the widths: an inner left of 100 with a left border of 2 gives
// an outer left of 98.
void PaintPiece(const BorderRec& B, platform::Canvas& Canvas, int XOffset, int YOffset,
                bool Print) {
  const TMarginArray& M = B.MargArray;
  const platform::Rect inner = B.BRect.Offset(XOffset, -YOffset);
  const platform::Color bg = static_cast<platform::Color>(M[PropIndices::BackgroundColor]);
  if (bg != platform::kColorNone) Canvas.FillRect(inner, bg);
  const platform::Rect outer{inner.left - M[PropIndices::BorderLeftWidth],
                             inner.top - M[PropIndices::BorderTopWidth],
                             inner.right + M[PropIndices::BorderRightWidth],
                             inner.bottom + M[PropIndices::BorderBottomWidth]};
  SideColors colors = {static_cast<platform::Color>(M[PropIndices::BorderLeftColor]),
                       static_cast<platform::Color>(M[PropIndices::BorderTopColor]),
                       static_cast<platform::Color>(M[PropIndices::BorderRightColor]),
                       static_cast<platform::Color>(M[PropIndices::BorderBottomColor])};
  SideStyles styles = {static_cast<BorderStyleType>(M[PropIndices::BorderLeftStyle]),
                       static_cast<BorderStyleType>(M[PropIndices::BorderTopStyle]),
                       static_cast<BorderStyleType>(M[PropIndices::BorderRightStyle]),
                       static_cast<BorderStyleType>(M[PropIndices::BorderBottomStyle])};
  // The arrays run left, top, right, bottom, so 0 and 2 are the left and right sides. An open side
  // has no border painted, though the outer rectangle keeps its width.
  if (B.OpenStart) styles[0] = bssNone;
  if (B.OpenEnd) styles[2] = bssNone;
  PaintBoxBorder(Canvas, outer, inner, colors, styles, bg, Print);
}

// The colour under marked text.
constexpr platform::Color kMarkColor = platform::Rgb(255, 226, 64);

// Whether the section position Pos lies in a marked range, and the section position up
// to which that holds (where the range ends, or where the next one starts).
struct MarkSpan {
  bool Marked = false;
  int Until = 0;
};

// Needs ranges that are sorted and do not overlap; their ends are exclusive. With ranges 10-15 and
// 20-25 and StartCurs = 8, Pos 0 is unmarked until 2, Pos 2 is marked until 7, and Pos 7 is
// unmarked until 12. After the last range Until is INT32_MAX, so it never cuts a piece.
MarkSpan MarkAt(const std::vector<std::pair<int, int>>& Ranges, int StartCurs, int Pos) {
  const int64_t At = int64_t{StartCurs} + Pos;
  auto it = std::upper_bound(Ranges.begin(), Ranges.end(), At,
                             [](int64_t p, const std::pair<int, int>& r) { return p < r.second; });
  if (it == Ranges.end()) return MarkSpan{false, INT32_MAX};
  const auto Local = [StartCurs](int64_t Abs) {
    return static_cast<int>(std::clamp<int64_t>(Abs - StartCurs, INT32_MIN, INT32_MAX));
  };
  if (it->first <= At) return MarkSpan{true, Local(it->second)};
  return MarkSpan{false, Local(it->first)};
}

}  // namespace

// With tops 0, 20 and 40, Y = 25 gives 1. A Y above the first line gives -1, which the caller must
// expect.
int TSection::LineIndexAt(int Y) const {
  // Last line whose top is at or above Y.
  auto it = std::upper_bound(Lines.begin(), Lines.end(), Y,
                             [](int y, const LineRec& l) { return y < l.Top; });
  return static_cast<int>(it - Lines.begin()) - 1;
}

// Returns the bottom of the section in page coordinates whether or not anything was painted, so
// skipping a section outside the band does not change the result.
int TSection::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr,
                    int X, int, int) {
  const int result = AddCoord(YDraw, SectionHeight);
  if (Len == 0 || !FParentSectionList) return result;
  const int YOff = FParentSectionList->YOff;
  const int64_t top = int64_t{YDraw} - YOff, bottom = int64_t{YDraw} + DrawHeight - YOff;
  if (bottom < ARect.top - kPaintSlack || top > ARect.bottom + kPaintSlack) return result;
  // A line that starts above the band may still reach into it, so the search begins earlier by the
  // largest line extent. With ARect.top = 0, YOff = 1000 and MaxLineExtent = 40 it begins at 960,
  // less the slack.
  const int64_t firstTop = int64_t{ARect.top} + YOff - kPaintSlack - MaxLineExtent;
  auto it = std::lower_bound(Lines.begin(), Lines.end(), firstTop,
                             [](const LineRec& l, int64_t y) { return l.Top < y; });
  for (; it != Lines.end(); ++it) {
    const LineRec& line = *it;
    // Tops ascend, so no later line can reach the band. The test below only skips its own line,
    // because a later one may still be visible.
    if (int64_t{line.Top} - YOff > ARect.bottom + kPaintSlack) break;
    if (int64_t{line.Top} + line.LineImgHt - YOff < ARect.top - kPaintSlack) continue;
    if (line.Ln == 0) continue;
    DrawLine(Canvas, line, X, ARect, IMgr);
  }
  return result;
}

void TSection::PaintText(platform::Canvas& Canvas, const LineRec& Line, const TFontObj& Run,
                         int From, int To, int X, int Width, const platform::TextSpacing& Spacing,
                         PieceLook Look, int SectionX, TIndentManager& IMgr) const {
  const TSectionList& root = *FParentSectionList;
  const int YOff = root.YOff;
  const int Yb = AddCoord(Line.Top, int64_t{Line.SpaceBefore} + Line.LineHt);  // bottom of the text
  std::u16string text(
      std::u16string_view(BuffS).substr(static_cast<size_t>(From), static_cast<size_t>(To - From)));
  // Only the piece that closes the line loses its trailing spaces and break characters. The hyphen
  // of a soft break is added after the trimming, so it stands directly behind the word.
  if (To == Line.Start + Line.Ln) {
    while (!text.empty() && (text.back() == u' ' || text.back() == kBreakChar)) text.pop_back();
    if (Line.Shy) text.push_back(u'-');
  }
  // The baseline in window coordinates: Top 200, SpaceBefore 4 and LineHt 20 give Yb = 224, and
  // with Descent 5 and YOff 100 the text stands at 119.
  int y = Yb - Line.Descent - YOff;
  // A superscript with FontHeight 12 rises by 4; a subscript with Descent 3 sinks by 2.
  if (Run.SScript == ASuper) y -= Run.FontHeight / 3;
  if (Run.SScript == ASub) y += Run.Descent / 2 + 1;
  Canvas.SetFont(Run.FontHandle());
  Canvas.SetTextCharacterExtra(Run.Spacing().charExtra);
  Canvas.SetTextVerticalAlign(platform::TextVerticalAlign::Baseline);
  const platform::Color fg = Run.TheFont->Color;
  const platform::Color bg = Run.TheFont->bgColor;
  if (Look == PieceLook::Selected) {
    Canvas.SetBackgroundMode(platform::BackgroundMode::Opaque);
    Canvas.SetBackgroundColor(fg);
    // Selected text swaps its two colours. Without a background colour the text takes the inverse
    // of its own: black text becomes white on black. The colour is resolved first because the
    // inversion works on its RGB bits.
    Canvas.SetTextColor(bg != platform::kColorNone ? bg : (platform::ResolveColor(fg) ^ 0xFFFFFF));
  } else if (Look == PieceLook::Marked) {
    // Dark text on the mark colour reads on light and dark pages alike.
    Canvas.SetBackgroundMode(platform::BackgroundMode::Opaque);
    Canvas.SetBackgroundColor(kMarkColor);
    Canvas.SetTextColor(platform::Rgb(0, 0, 0));
  } else {
    Canvas.SetTextColor(fg);
    if (bg != platform::kColorNone) {
      Canvas.SetBackgroundMode(platform::BackgroundMode::Opaque);
      Canvas.SetBackgroundColor(bg);
    } else {
      Canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
    }
  }
  // The justification still to come on this line, so that piece by piece
  // gives what the whole line would.
  if (Line.Spaces > 0) {
    // Adds up what the breaks before this piece have received. If Extra is 10 over 4 spaces and
    // the first two took 3 each, the remaining 4 are spread over the remaining 2 spaces.
    int given = 0;
    for (int k = 0; k < Spacing.breakIndex; ++k) given += Spacing.JustificationFor(k);
    Canvas.SetTextJustification(Line.Extra - given, Line.Spaces - Spacing.breakIndex);
  } else {
    Canvas.SetTextJustification(0, 0);
  }
  // Preformatted lines do not wrap to the width, so they are cut at the edges of the flow here,
  // unless the owner hides its overflow already.
  const bool clipPre = Preformatted && !OwnerHidesOverflow();
  if (clipPre) {
    Canvas.SaveClip();
    Canvas.IntersectClip(platform::Rect{IMgr.LfEdge, Line.Top - YOff,
                                        AddCoord(SectionX, IMgr.ClipWidth), Yb - YOff + 1});
  }
  if (!text.empty()) Canvas.TextOut(X, y, text);
  if (clipPre) Canvas.RestoreClip();
  if (Run.Active && root.Host && root.Host->ShowFocusRect())
    Canvas.DrawFocusRect(
        platform::Rect{X, Yb - YOff - Run.FontHeight, AddCoord(X, Width + 1), Yb - YOff});
}

// Paints a line from its fragments. Only a selection end inside a fragment,
// and the caret, need a measurement: where in the fragment they fall.
void TSection::DrawLine(platform::Canvas& Canvas, const LineRec& Line, int X, const platform::Rect&,
                        TIndentManager& IMgr) const {
  TSectionList& root = *FParentSectionList;
  const int YOff = root.YOff;
  const int Yb = AddCoord(Line.Top, int64_t{Line.SpaceBefore} + Line.LineHt);  // bottom of the text
  const int end = Line.Start + Line.Ln;
  // Selection ends relative to the section: SelB = 105 with StartCurs = 100 gives 5. A selection
  // that began in an earlier section gives a negative start, which the comparisons below handle;
  // equal ends, as in -1 and -1, mean that nothing is selected.
  int selB = -1, selE = -1;
  if (!root.IsCopy && root.SelE > root.SelB) {
    selB = root.SelB - StartCurs;
    selE = root.SelE - StartCurs;
  }
  for (const BorderRec& b : Line.BorderList)
    if (b.Measured) PaintPiece(b, Canvas, X, YOff, root.Printing);
  platform::TextSpacing spacing;
  spacing.justifyExtra = Line.Extra;
  spacing.justifySpaces = Line.Spaces;
  for (const LineFragment& f : FragmentsOf(Line)) {
    const int x = AddCoord(X, f.X);
    const TFontObj* run = f.Run >= 0 ? Fonts[static_cast<size_t>(f.Run)] : nullptr;
    switch (f.Type) {
      case LineFragment::Kind::Object:
        if (TFloatingObj* obj = ObjectAt(f.Start))
          obj->Draw(Canvas, AddCoord(x, obj->HSpaceL), Yb - Line.LineHt, Yb - Line.Descent, run);
        break;
      case LineFragment::Kind::Float:
        // Floats are only collected here, and the root's Draw paints them after the whole walk.
        // They are passed page coordinates, as objects in the line are, while a control gets its
        // top with the scroll offset taken off.
        if (TFloatingObj* obj = ObjectAt(f.Start))
          root.DrawList.AddImage(obj, AddCoord(IMgr.LfEdge, obj->Indent), f.Top, Yb - Line.Descent,
                                 run);
        break;
      case LineFragment::Kind::Control:
        if (TInlineControl* control = ControlAt(f.Start)) {
          control->ShowIt = true;
          control->Place(Canvas, AddCoord(x, control->HSpaceL), f.Top - YOff);
        }
        break;
      case LineFragment::Kind::Text: {
        if (!run) break;
        // A selection end or a mark's end inside the fragment parts it.
        for (int from = f.Start; from < f.End;) {
          int to = f.End;
          if (selB > from && selB < to) to = selB;
          if (selE > from && selE < to) to = selE;
          const MarkSpan mark = MarkAt(root.MarkedRanges, StartCurs, from);
          if (mark.Until > from && mark.Until < to) to = mark.Until;
          spacing.breakIndex = f.BreakIndex;
          const int left = from == f.Start ? 0 : MeasurePiece(f.Start, from - f.Start, spacing);
          // Moves the index past the breaks between the fragment's start and this piece, so that
          // the piece gets the justification of its own spaces: BreakIndex 2 with one space before
          // the piece gives 3. It must follow the measurement of left, which starts at the
          // fragment's start.
          spacing.breakIndex += platform::CountBreakCharacters(std::u16string_view(BuffS).substr(
              static_cast<size_t>(f.Start), static_cast<size_t>(from - f.Start)));
          const int width =
              from == f.Start && to == f.End ? f.Width : MeasurePiece(from, to - from, spacing);
          // The cuts above leave no piece partly selected, so testing both ends is enough.
          // Selection wins over a mark.
          const bool selected = selB <= from && to <= selE && selB < selE;
          const PieceLook look = selected      ? PieceLook::Selected
                                 : mark.Marked ? PieceLook::Marked
                                               : PieceLook::Plain;
          PaintText(Canvas, Line, *run, from, to, AddCoord(x, left), width, spacing, look, X, IMgr);
          from = to;
        }
        break;
      }
    }
  }
  // Justification is canvas state; left set, it would stretch text painted later.
  Canvas.SetTextJustification(0, 0);
  // The caret of a viewer that shows one without a selection.
  if (root.Host && root.Host->ShowDummyCaret() && root.SelB == root.SelE) {
    const int pos = root.SelB - StartCurs;
    // A caret at the end of a line is drawn here only in a section that reaches the end of the
    // document, where no later text can take it.
    if (pos >= Line.Start && (pos < end || (pos == end && StartCurs + Len >= root.Len))) {
      const int cx = AddCoord(X, XInLine(Line, pos));
      // At the end of the section pos equals Len, where no character stands, so the font of the
      // last character gives the caret its height.
      const TFontObj* run = Fonts.GetFontObjAt(std::min(pos, Len - 1));
      const int h = run ? run->FontHeight : Line.LineHt;
      Canvas.FillRect(platform::Rect{cx, Yb - YOff - h, cx + 1, Yb - YOff}, 0);
    }
  }
}

}  // namespace norlo
