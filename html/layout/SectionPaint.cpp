// Painting a text section: line by line, inline borders first, then text and
// inline objects; floating objects are deferred to the end of the pass.
#include <algorithm>

#include "html/layout/BorderPainter.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/IndentManager.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "platform/Canvas.h"

namespace norlo {
namespace {

void PaintPiece(const BorderRec& B, platform::Canvas& Canvas, int XOffset, int YOffset, bool Print) {
  const TMarginArray& M = B.MargArray;
  // BRect is in document y, and taking off the scroll offset gives canvas y. The border is added
  // outside it: a left edge at 40 with a 3 wide border puts the outer edge at 37.
  const platform::Rect inner = B.BRect.Offset(XOffset, -YOffset);
  const platform::Color bg = static_cast<platform::Color>(M[PropIndices::BackgroundColor]);
  if (bg != platform::kColorNone) Canvas.FillRect(inner, bg);
  const platform::Rect outer{inner.left - M[PropIndices::BorderLeftWidth], inner.top - M[PropIndices::BorderTopWidth],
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
  // A border that goes on from the line before has no left side here, and one that runs on to the
  // next has no right side. Over three lines the first shows the left side, the last the right
  // side and the middle one neither.
  if (B.OpenStart) styles[0] = bssNone;
  if (B.OpenEnd) styles[2] = bssNone;
  PaintBoxBorder(Canvas, outer, inner, colors, styles, bg, Print);
}

}  // namespace

int TSection::LineIndexAt(int Y) const {
  // Last line whose top is at or above Y.
  auto it = std::upper_bound(Lines.begin(), Lines.end(), Y, [](int y, const LineRec& l) { return y < l.Top; });
  // Needs Lines sorted by Top. With tops 0, 20 and 40, Y 25 gives 1; a Y above the first line
  // gives -1.
  return static_cast<int>(it - Lines.begin()) - 1;
}

int TSection::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X, int,
                    int) {
  // The bottom of the section is returned even when nothing is painted, so the caller can go on
  // from it.
  const int result = AddCoord(YDraw, SectionHeight);
  if (Len == 0 || !FParentSectionList) return result;
  const int YOff = FParentSectionList->YOff;
  const int64_t top = int64_t{YDraw} - YOff, bottom = int64_t{YDraw} + DrawHeight - YOff;
  if (bottom < ARect.top - kPaintSlack || top > ARect.bottom + kPaintSlack) return result;
  // The binary search skips lines starting too far above the band to reach into it. This relies on
  // Lines being sorted by Top and on MaxLineExtent being no less than the reach of the section's
  // tallest line.
  const int64_t firstTop = int64_t{ARect.top} + YOff - kPaintSlack - MaxLineExtent;
  auto it = std::lower_bound(Lines.begin(), Lines.end(), firstTop,
                             [](const LineRec& l, int64_t y) { return l.Top < y; });
  for (; it != Lines.end(); ++it) {
    LineRec& line = *it;
    if (int64_t{line.Top} - YOff > ARect.bottom + kPaintSlack) break;
    // The search start is only a rough bound, so each line's own height decides here; a short line
    // can still end above the band.
    if (int64_t{line.Top} + line.LineImgHt - YOff < ARect.top - kPaintSlack) continue;
    if (line.Ln == 0) continue;
    DrawLine(Canvas, line, X, 0, ARect, IMgr);
  }
  return result;
}

void TSection::MeasureBorderPieces(LineRec& Line, int, int) {
  TInlineList& list = FParentSectionList->InlineList;
  // Inline ranges count from the document's start while pieces count from the section's. With
  // StartCurs 100 and a line of 30 characters at 20, the line covers 120 to 150; a range 110 to
  // 130 becomes the piece 20 to 30, open at its start only.
  const int S = StartCurs + Line.Start;
  Line.BorderList.clear();
  for (int i = 0; i < list.Count(); ++i) {
    const int sb = list.GetStartB(i), eb = list.GetEndB(i);
    if (!(S < eb && sb < S + Line.Ln)) continue;
    BorderRec b;
    b.MargArray = list[i].MargArray;
    b.OpenStart = sb < S;
    b.BStart = (b.OpenStart ? S : sb) - StartCurs;
    b.OpenEnd = S + Line.Ln < eb;
    b.BEnd = (b.OpenEnd ? S + Line.Ln : eb) - StartCurs;
    Line.BorderList.push_back(b);
  }
}

// Document y of a control's top on its line, by its vertical alignment.
int TSection::ControlTop(const TInlineControl& Control, const LineRec& Line) {
  const int64_t H = Control.ControlHeight();
  const int64_t top = Line.Top;
  // With Top 100, SpaceBefore 2, LineHt 20, Descent 5 and SpaceAfter 3, the baseline is 117 and
  // the bottom 125. A control 15 high without spacing then starts at 105 for AMiddle, 102 for
  // ABaseline and 110 for ABottom, before PlaceShift.
  const int64_t baseline = int64_t{Line.Top} + Line.SpaceBefore + Line.LineHt - Line.Descent;
  const int64_t bottom = int64_t{Line.Top} + Line.SpaceBefore + Line.LineHt + Line.SpaceAfter;
  int64_t y = bottom;
  switch (Control.FormAlign) {
    case ATop: y = top + Control.VSpaceT; break;
    case AMiddle: y = top + (bottom - top - H) / 2; break;
    case ABaseline: y = baseline - Control.VSpaceB - H; break;
    case ABottom: y = bottom - Control.VSpaceB - H; break;
    default: break;
  }
  return ClampCoord(y + Control.PlaceShift());
}

void TSection::DrawLine(platform::Canvas& Canvas, LineRec& Line, int X, int, const platform::Rect&,
                        TIndentManager& IMgr) {
  TSectionList& root = *FParentSectionList;
  const int YOff = root.YOff;
  const int Yb = AddCoord(Line.Top, int64_t{Line.SpaceBefore} + Line.LineHt);  // bottom of the text
  const int end = Line.Start + Line.Ln;
  bool measure = false;
  // The border pieces are found once, at the line's first paint. FirstX keeps the X they were
  // measured at, so a later paint at another X only shifts them.
  if (Line.FirstDraw) {
    MeasureBorderPieces(Line, X, Yb);
    measure = !Line.BorderList.empty();
    if (measure) Line.FirstX = X;
    Line.FirstDraw = false;
  }
  int selB = -1, selE = -1;
  // Selection bounds are made relative to the section. Both stay -1 without a selection or on a
  // copy, which fails the selB < selE test below.
  if (!root.IsCopy && root.SelE > root.SelB) {
    selB = root.SelB - StartCurs;
    selE = root.SelE - StartCurs;
  }
  const bool clipPre = Preformatted && !OwnerHidesOverflow();
  // The text pass runs twice on the first paint with inline borders: once to
  // measure the pieces, once to paint over them.
  for (int pass = measure ? 0 : 1; pass < 2; ++pass) {
    const bool paint = pass == 1;
    if (paint)
      for (const BorderRec& b : Line.BorderList)
        if (b.Measured) PaintPiece(b, Canvas, X - Line.FirstX, YOff, root.Printing);
    int x = AddCoord(X, Line.LineIndent);
    if (paint) {
      Line.DrawY = Yb - Line.LineHt;
      // Kept for later queries: TSectionList::FindCursor takes its caret x from DrawXX.
      Line.DrawXX = x;
      Line.Painted = true;
    }
    platform::TextSpacing spacing;
    spacing.justifyExtra = Line.Extra;
    spacing.justifySpaces = Line.Spaces;
    bool anythingBefore = false;
    for (int i = Line.Start; i < end;) {
      const char16_t c = BuffS[static_cast<size_t>(i)];
      TFontObj* run = Fonts.GetFontObjAt(i);
      // Characters hang on the line's common baseline, Yb less Line.Descent. With Yb 120, both
      // descents 4 and a font height of 16, the cell runs from 105 to 120.
      const int cellTop = Yb - Line.Descent + (run ? run->Descent - run->FontHeight + 1 : 0);
      const int cellBottom = Yb - Line.Descent + (run ? run->Descent : 0);
      // Grows the border pieces in the measuring pass. A piece opens at the x where its first
      // character lies, stretches up and down over each item it covers, and gets its right edge
      // from the item that holds its end. The values stay in document y, because PaintPiece takes
      // the scroll offset off.
      auto markPieces = [&](int from, int to, int xFrom, int xTo, int top, int bottom) {
        if (paint) return;
        for (BorderRec& b : Line.BorderList) {
          if (b.BStart >= from && b.BStart < to && !b.Measured) {
            b.Measured = true;
            b.BRect = platform::Rect{xFrom, top, xFrom, bottom};
          } else if (b.Measured && b.BStart < to && from < b.BEnd) {
            b.BRect.top = std::min(b.BRect.top, top);
            b.BRect.bottom = std::max(b.BRect.bottom, bottom);
          }
          if (b.Measured && !b.HasRight && b.BEnd > from && b.BEnd <= to) {
            b.BRect.right = xTo;
            b.HasRight = true;
          }
        }
      };
      if (c == kObjectChar || c == kBreakChar || c == 2) {
        TFloatingObj* obj = c == kObjectChar ? ObjectAt(i) : nullptr;
        if (obj && !obj->Floats()) {
          const int w = ClampCoord(int64_t{obj->ImageWidth} + obj->HSpaceL + obj->HSpaceR);
          if (paint)
            obj->Draw(Canvas, AddCoord(x, obj->HSpaceL), Yb - Line.LineHt, Yb - Line.Descent, run);
          markPieces(i, i + 1, x, AddCoord(x, w), std::min(cellTop, obj->DrawYY), std::max(cellBottom, AddCoord(obj->DrawYY, obj->ImageHeight)));
          x = AddCoord(x, w);
          anythingBefore = true;
        } else if (obj && paint) {
          // A float at the start of the line stands at its top, one after other content below its
          // text. It is only queued, and x does not move, as floats take no width in the line.
          const int top = anythingBefore ? Yb : Line.Top;
          root.DrawList.AddImage(obj, AddCoord(IMgr.LfEdge, obj->Indent), top, Yb - Line.Descent, run);
        } else if (TInlineControl* control = c == kControlChar ? ControlAt(i) : nullptr) {
          const int w = ControlSpan(control);
          const int left = AddCoord(x, control->HSpaceL);
          const int top = ControlTop(*control, Line);
          if (paint) {
            control->ShowIt = true;
            // ControlTop gives document y, so the scroll offset comes off for the canvas but not
            // for markPieces.
            control->Place(Canvas, left, top - YOff);
          }
          markPieces(i, i + 1, left, AddCoord(left, control->ControlWidth()), top,
                     AddCoord(top, control->ControlHeight()));
          x = AddCoord(x, w);
          anythingBefore = true;
        }
        ++i;
        continue;
      }
      // At least one character is taken, otherwise an empty piece would keep the loop from ending.
      int e = std::max(PieceEnd(i, end), i + 1);
      // Cutting at the selection and border edges makes each piece wholly inside or outside them.
      // For a piece 10 to 30 with a selection 15 to 22, the turns paint 10 to 15, 15 to 22 and 22
      // to 30.
      if (selB > i && selB < e) e = selB;
      if (selE > i && selE < e) e = selE;
      for (const BorderRec& b : Line.BorderList) {
        if (b.BStart > i && b.BStart < e) e = b.BStart;
        if (b.BEnd > i && b.BEnd < e) e = b.BEnd;
      }
      const std::u16string_view piece = std::u16string_view(BuffS).substr(static_cast<size_t>(i), static_cast<size_t>(e - i));
      spacing.charExtra = run ? run->Spacing().charExtra : 0;
      const int width = run ? platform::TextExtent(run->Font(), piece, spacing) : 0;
      if (paint && run) {
        std::u16string text(piece);
        // Blanks at the end of the line are not painted, though the width was already taken with
        // them, and a line broken at a soft hyphen gets its visible one here.
        if (e == end) {
          while (!text.empty() && (text.back() == u' ' || text.back() == kBreakChar)) text.pop_back();
          if (Line.Shy) text.push_back(u'-');
        }
        int y = Yb - Line.Descent - YOff;
        // A superscript rises by a third of its font height, 5 for a height of 15; a subscript
        // sinks by half its descent plus one, 3 for a descent of 4.
        if (run->SScript == ASuper) y -= run->FontHeight / 3;
        if (run->SScript == ASub) y += run->Descent / 2 + 1;
        Canvas.SetFont(run->FontHandle());
        Canvas.SetTextCharacterExtra(spacing.charExtra);
        Canvas.SetTextVerticalAlign(platform::TextVerticalAlign::Baseline);
        const platform::Color fg = run->TheFont->Color;
        const platform::Color bg = run->TheFont->bgColor;
        const bool selected = selB <= i && e <= selE && selB < selE;
        if (selected) {
          Canvas.SetBackgroundMode(platform::BackgroundMode::Opaque);
          Canvas.SetBackgroundColor(fg);
          // Selected text swaps its colours. Without a background colour of its own the text takes
          // the inverse of the foreground, so black text turns white on black.
          Canvas.SetTextColor(bg != platform::kColorNone ? bg : (platform::ResolveColor(fg) ^ 0xFFFFFF));
        } else {
          Canvas.SetTextColor(fg);
          if (bg != platform::kColorNone) {
            Canvas.SetBackgroundMode(platform::BackgroundMode::Opaque);
            Canvas.SetBackgroundColor(bg);
          } else {
            Canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
          }
        }
        // The justification still to come on this line, so that piece by
        // piece gives what the whole line would.
        if (Line.Spaces > 0) {
          // If the two blanks already passed took 6 of 10 extra units on a line with four, this
          // piece is told to spread 4 units over the remaining 2.
          int given = 0;
          for (int k = 0; k < spacing.breakIndex; ++k) given += spacing.JustificationFor(k);
          Canvas.SetTextJustification(Line.Extra - given, Line.Spaces - spacing.breakIndex);
        } else {
          Canvas.SetTextJustification(0, 0);
        }
        if (clipPre) {
          Canvas.SaveClip();
          Canvas.IntersectClip(platform::Rect{IMgr.LfEdge, Line.Top - YOff, AddCoord(X, IMgr.ClipWidth), Yb - YOff + 1});
        }
        if (!text.empty()) Canvas.TextOut(x, y, text);
        if (clipPre) Canvas.RestoreClip();
        if (run->Active && root.Host && root.Host->ShowFocusRect())
          Canvas.DrawFocusRect(platform::Rect{x, Yb - YOff - run->FontHeight, AddCoord(x, width + 1), Yb - YOff});
      }
      markPieces(i, e, x, AddCoord(x, width), cellTop, cellBottom);
      x = AddCoord(x, width);
      // Moves on in both passes and only after the piece is measured and painted, since the next
      // piece's share of the justification depends on the blanks before it.
      spacing.breakIndex += platform::CountBreakCharacters(piece);
      anythingBefore = true;
      i = e;
    }
    if (!paint)
      for (BorderRec& b : Line.BorderList) {
        // A piece that runs on to the next line, or whose end no item reached, closes at the final
        // x of the line.
        if (b.Measured && (b.OpenEnd || !b.HasRight)) b.BRect.right = x;
      }
    if (paint) {
      // The canvas keeps this setting, so it is cleared before anything else is painted with it.
      Canvas.SetTextJustification(0, 0);
      // The caret of a viewer that shows one without a selection.
      if (root.Host && root.Host->ShowDummyCaret() && root.SelB == root.SelE) {
        const int pos = root.SelB - StartCurs;
        if (pos >= Line.Start && (pos < end || (pos == end && StartCurs + Len >= root.Len))) {
          const int cx = AddCoord(Line.DrawXX, WidthWithJustify(Line, pos - Line.Start));
          // At the end of the section there is no character at pos, so the last one supplies the
          // font.
          const TFontObj* run = Fonts.GetFontObjAt(std::min(pos, Len - 1));
          const int h = run ? run->FontHeight : Line.LineHt;
          Canvas.FillRect(platform::Rect{cx, Yb - YOff - h, cx + 1, Yb - YOff}, 0);
        }
      }
    }
  }
  // Pieces of a single floating object are dropped.
  std::erase_if(Line.BorderList, [this](const BorderRec& b) {
    // A float takes no width on the line, so a border around it alone would have nothing to
    // enclose. A longer piece that also covers other characters stays.
    if (b.BEnd - b.BStart != 1 || BuffS[static_cast<size_t>(b.BStart)] != kObjectChar) return false;
    const TFloatingObj* obj = ObjectAt(b.BStart);
    return obj && obj->Floats();
  });
}

}  // namespace norlo
