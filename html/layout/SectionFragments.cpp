// The fragments of a text section's lines: made when a line is completed,
// cut at inline border ends and placed across the page once the whole page is
// laid out; painting and the position queries read them and change nothing.
#include <algorithm>

#include "html/layout/IndentManager.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"

namespace norlo {

// Document y of a control's top on its line, by its vertical alignment.
int TSection::ControlTop(const TInlineControl& Control, const LineRec& Line) {
  const int64_t H = Control.ControlHeight();
  const int64_t top = Line.Top;
  // The sums run in 64 bits so that extreme coordinates cannot overflow before ClampCoord narrows
  // the result.
  const int64_t baseline = int64_t{Line.Top} + Line.SpaceBefore + Line.LineHt - Line.Descent;
  const int64_t bottom = int64_t{Line.Top} + Line.SpaceBefore + Line.LineHt + Line.SpaceAfter;
  // This is also the answer for an alignment the switch does not list: the control's top then
  // starts from the line's bottom edge.
  int64_t y = bottom;
  switch (Control.FormAlign) {
    case ATop: y = top + Control.VSpaceT; break;
    // Centred in the whole line, spacing included. With Top 100, SpaceBefore 2, LineHt 20 and
    // SpaceAfter 3 the line spans 100 to 125, so a control 15 high gets 100 + (25 - 15) / 2 = 105.
    case AMiddle: y = top + (bottom - top - H) / 2; break;
    case ABaseline: y = baseline - Control.VSpaceB - H; break;
    case ABottom: y = bottom - Control.VSpaceB - H; break;
    default: break;
  }
  return ClampCoord(y + Control.PlaceShift());
}

// Appends fragments whose X counts from zero; FinishFragments must then add the indent and
// justification. Returns the width to align by, which leaves out trailing spaces and breaks
// although the fragments still cover them. Cuts, if given, must be in ascending order, because
// nextCut only moves forward.
int64_t TSection::EmitFragments(int LineStart, int End, const std::vector<int>* Cuts,
                                std::vector<LineFragment>& Out) const {
  // The line is aligned by its width without what ends it invisibly.
  int strip = End;
  while (strip > LineStart && (BuffS[static_cast<size_t>(strip - 1)] == u' ' ||
                               BuffS[static_cast<size_t>(strip - 1)] == kBreakChar))
    --strip;
  const platform::TextSpacing plain;
  int64_t x = 0, aligned = 0;
  auto nextCut = Cuts ? Cuts->begin() : std::vector<int>::const_iterator{};
  int cutPieceStart = -1;  // where the piece the next fragment continues began
  for (int i = LineStart; i < End;) {
    const char16_t c = BuffS[static_cast<size_t>(i)];
    if (c == kObjectChar || c == kBreakChar || c == kControlChar) {
      LineFragment f;
      f.Start = i;
      f.End = i + 1;
      f.X = ClampCoord(x);
      Fonts.GetFontObjAt(i, f.Run);
      bool emit = false;
      // A break character, or a placeholder with no object or control at its position, yields no
      // fragment and no width, so there can be gaps between the positions of neighbouring
      // fragments.
      if (TFloatingObj* obj = c == kObjectChar ? ObjectAt(i) : nullptr) {
        emit = true;
        if (obj->Floats()) {
          f.Type = LineFragment::Kind::Float;
        } else {
          f.Type = LineFragment::Kind::Object;
          f.Width = ClampCoord(int64_t{obj->ImageWidth} + obj->HSpaceL + obj->HSpaceR);
        }
      } else if (const TInlineControl* control = c == kControlChar ? ControlAt(i) : nullptr) {
        emit = true;
        f.Type = LineFragment::Kind::Control;
        f.Width = ControlSpan(control);
      }
      if (emit) {
        Out.push_back(f);
        x += f.Width;
        if (i < strip) aligned += f.Width;
      }
      ++i;
      continue;
    }
    LineFragment f;
    // PieceEnd can return i itself, for instance when an object is recorded there; taking at least
    // one character keeps the loop moving.
    int e = std::max(PieceEnd(i, End, &f.Run), i + 1);
    const int pieceEnd = e;
    if (Cuts) {
      while (nextCut != Cuts->end() && *nextCut <= i) ++nextCut;
      // Cuts at or before i have been passed by now, so the shortened piece keeps at least one
      // character and repeated cuts do no harm.
      if (nextCut != Cuts->end() && *nextCut < e) e = *nextCut;
    }
    f.Start = i;
    f.End = e;
    f.X = ClampCoord(x);
    // A piece parted by a border is measured from the piece's start, as the line that
    // holds it was, so that its parts end on the same rounded pixels as the whole.
    const int from = cutPieceStart >= 0 ? cutPieceStart : i;
    // If a piece from 10 to 14 is cut at 12, its second part still measures from 10. With extents
    // of 13 up to 12 and 27 up to 14, the parts get widths 13 and 27 - 13 = 14, which add up to
    // the whole.
    cutPieceStart = e < pieceEnd ? from : -1;
    const TFontObj* run = f.Run >= 0 ? Fonts[static_cast<size_t>(f.Run)] : nullptr;
    if (run) {
      platform::TextSpacing spacing = plain;
      spacing.charExtra = run->Spacing().charExtra;
      auto extent = [&](int to) {
        return platform::TextExtent(run->Font(),
                                    std::u16string_view(BuffS).substr(
                                        static_cast<size_t>(from), static_cast<size_t>(to - from)),
                                    spacing);
      };
      const int before = from < i ? extent(i) : 0;
      // The trailing blanks begin inside this fragment: its width includes them, while the aligned
      // width takes just the head before strip.
      if (i < strip && e > strip) {
        const platform::TextExtents w =
            platform::TextExtentSplit(run->Font(),
                                      std::u16string_view(BuffS).substr(
                                          static_cast<size_t>(from), static_cast<size_t>(e - from)),
                                      static_cast<size_t>(strip - from), spacing);
        f.Width = w.total - before;
        aligned += int64_t{w.head} - before + run->Overhang;
      } else {
        f.Width = extent(e) - before;
        // Overhang is added per fragment, so cutting a line can change the returned sum;
        // MeasureBorderPieces, which passes cuts, discards it.
        if (e <= strip) aligned += int64_t{f.Width} + run->Overhang;
      }
    }
    Out.push_back(f);
    x += f.Width;
    i = e;
  }
  return aligned;
}

// Works in place on the whole line's fragments in order, fresh from EmitFragments. A second pass
// over the same fragments would add the indent and the justification again.
void TSection::FinishFragments(const LineRec& Line, std::span<LineFragment> Frags) const {
  const int64_t textBottom = int64_t{Line.Top} + Line.SpaceBefore + Line.LineHt;
  platform::TextSpacing justify;
  justify.justifyExtra = Line.Extra;
  justify.justifySpaces = Line.Spaces;
  int breaks = 0;
  int64_t shift = Line.LineIndent;
  bool anythingBefore = false;
  for (LineFragment& f : Frags) {
    f.X = ClampCoord(f.X + shift);
    f.BreakIndex = breaks;
    switch (f.Type) {
      case LineFragment::Kind::Text:
        if (Line.Spaces > 0) {
          const int n = platform::CountBreakCharacters(std::u16string_view(BuffS).substr(
              static_cast<size_t>(f.Start), static_cast<size_t>(f.End - f.Start)));
          int64_t share = 0;
          // Break characters are numbered across the whole line, not per fragment. If those in
          // this fragment receive 5 pixels together, it grows by 5 and the fragments after it move
          // right by 5.
          for (int k = 0; k < n; ++k) share += justify.JustificationFor(breaks + k);
          breaks += n;
          f.Width = ClampCoord(f.Width + share);
          shift += share;
        }
        break;
      case LineFragment::Kind::Object: f.Top = ClampCoord(textBottom - Line.LineHt); break;
      case LineFragment::Kind::Float:
        // Queued at the top of the line when it comes first, else below the text.
        f.Top = anythingBefore ? ClampCoord(textBottom) : Line.Top;
        break;
      case LineFragment::Kind::Control:
        if (const TInlineControl* control = ControlAt(f.Start)) f.Top = ControlTop(*control, Line);
        break;
    }
    // Floats do not count, so several floats at the head of a line all get the line's top.
    if (f.Type != LineFragment::Kind::Float) anythingBefore = true;
  }
}

// Gives the x without the section's own X, which Place adds separately. A position in a gap yields
// the left edge of the next fragment, one past the end yields the right edge of the last, and a
// line without fragments yields its indent.
int TSection::XInLine(const LineRec& Line, int Pos) const {
  const std::span<const LineFragment> frags = FragmentsOf(Line);
  int end = Line.LineIndent;
  for (const LineFragment& f : frags) {
    if (Pos < f.End) {
      if (Pos <= f.Start || f.Type != LineFragment::Kind::Text) return f.X;
      platform::TextSpacing s;
      s.justifyExtra = Line.Extra;
      s.justifySpaces = Line.Spaces;
      // Numbering resumes where the earlier fragments stopped, so the measured part gets the same
      // justification as in FinishFragments.
      s.breakIndex = f.BreakIndex;
      return AddCoord(f.X, MeasurePiece(f.Start, Pos - f.Start, s));
    }
    end = AddCoord(f.X, f.Width);
  }
  return end;
}

// A lone fragment is held in the line itself, marked by FirstFragment -1; any other number, zero
// included, goes to Store. Frags must not view Store, since the insertion may move its contents.
void TSection::KeepFragments(LineRec& Line, std::span<const LineFragment> Frags,
                             std::vector<LineFragment>& Store) {
  if (Frags.size() == 1) {
    const LineFragment only = Frags[0];  // Frags may be the line's own
    Line.FirstFragment = -1;
    Line.FragmentCount = 1;
    Line.OnlyFragment = only;
    return;
  }
  Line.FirstFragment = static_cast<int>(Store.size());
  Line.FragmentCount = static_cast<int>(Frags.size());
  Store.insert(Store.end(), Frags.begin(), Frags.end());
}

void TSection::MeasureBorderPieces(LineRec& Line, std::vector<LineFragment>& Store) const {
  TInlineList& list = FParentSectionList->InlineList;
  // Border positions are document-wide, while BStart and BEnd are relative to the section. With
  // StartCurs 100, Line.Start 20 and Ln 30, the line covers 120 to 150; a border from 110 to 130
  // becomes 20 to 30 with OpenStart set.
  const int S = StartCurs + Line.Start;
  Line.BorderList.clear();
  std::vector<int> cuts;
  std::vector<int> overlapping;
  list.ForEachOverlapping(S, S + Line.Ln, [&](int i) { overlapping.push_back(i); });
  // In the order of the records, as they were always measured and painted.
  std::reverse(overlapping.begin(), overlapping.end());
  for (const int i : overlapping) {
    const int sb = list.GetStartB(i), eb = list.GetEndB(i);
    BorderRec b;
    b.MargArray = list[i].MargArray;
    b.OpenStart = sb < S;
    b.BStart = (b.OpenStart ? S : sb) - StartCurs;
    b.OpenEnd = S + Line.Ln < eb;
    b.BEnd = (b.OpenEnd ? S + Line.Ln : eb) - StartCurs;
    Line.BorderList.push_back(b);
    cuts.push_back(b.BStart);
    cuts.push_back(b.BEnd);
  }
  if (Line.BorderList.empty()) {
    // Even an uncut line must move its fragments to the new store, because Place replaces the old
    // one.
    KeepFragments(Line, FragmentsOf(Line), Store);
    return;
  }
  // Text is painted in pieces that end where a border does.
  std::sort(cuts.begin(), cuts.end());
  std::vector<LineFragment> frags;
  EmitFragments(Line.Start, Line.Start + Line.Ln, &cuts, frags);
  FinishFragments(Line, frags);
  KeepFragments(Line, frags, Store);

  const int textBottom = AddCoord(Line.Top, int64_t{Line.SpaceBefore} + Line.LineHt);
  // Expects fragments from left to right. The one holding a border's start opens its rectangle,
  // later ones inside the border stretch it vertically, and the one holding its end fixes the
  // right edge. The cuts make text fragments meet border ends exactly, so whole fragment edges can
  // be used.
  auto mark = [&](int from, int to, int xFrom, int xTo, int top, int bottom) {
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
  int lineEnd = Line.LineIndent;
  for (const LineFragment& f : frags) {
    const TFontObj* run = f.Run >= 0 ? Fonts[static_cast<size_t>(f.Run)] : nullptr;
    const int baseline = textBottom - Line.Descent;
    // With a baseline of 100, Descent 4 and FontHeight 16, the cell runs from 89 to 104. Without a
    // font both edges fall on the baseline.
    const int cellTop = baseline + (run ? run->Descent - run->FontHeight + 1 : 0);
    const int cellBottom = baseline + (run ? run->Descent : 0);
    const int right = AddCoord(f.X, f.Width);
    switch (f.Type) {
      case LineFragment::Kind::Text: mark(f.Start, f.End, f.X, right, cellTop, cellBottom); break;
      case LineFragment::Kind::Object: {
        // Measured against the line's top, where layout leaves its objects.
        const TFloatingObj* obj = ObjectAt(f.Start);
        mark(f.Start, f.End, f.X, right, std::min(cellTop, Line.Top),
             std::max(cellBottom, AddCoord(Line.Top, obj ? obj->ImageHeight : 0)));
        break;
      }
      case LineFragment::Kind::Control:
        if (const TInlineControl* control = ControlAt(f.Start)) {
          // The border encloses the control without its side margins, whereas lineEnd below
          // includes them.
          const int left = AddCoord(f.X, control->HSpaceL);
          mark(f.Start, f.End, left, AddCoord(left, control->ControlWidth()), f.Top,
               AddCoord(f.Top, control->ControlHeight()));
        }
        break;
      case LineFragment::Kind::Float: break;
    }
    if (f.Type != LineFragment::Kind::Float) lineEnd = right;
  }
  // A border that ends on a character without a fragment, such as a break, has no right edge yet
  // and takes the end of the line's content.
  for (BorderRec& b : Line.BorderList)
    if (b.Measured && (b.OpenEnd || !b.HasRight)) b.BRect.right = lineEnd;
  // Pieces of a single floating object are dropped.
  std::erase_if(Line.BorderList, [this](const BorderRec& b) {
    if (b.BEnd - b.BStart != 1 || BuffS[static_cast<size_t>(b.BStart)] != kObjectChar) return false;
    const TFloatingObj* obj = ObjectAt(b.BStart);
    return obj && obj->Floats();
  });
}

void TSection::Place(TIndentManager& IMgr, int X, int, int) {
  if (Len == 0 || !FParentSectionList) return;
  OriginX = X;
  FPlaced = true;
  if (FParentSectionList->InlineList.Count() > 0) {
    std::vector<LineFragment> cut;
    cut.reserve(Fragments.size());
    for (LineRec& line : Lines) MeasureBorderPieces(line, cut);
    // The lines' FirstFragment values now index into cut, so it must become Fragments before
    // FragmentsOf is used below. The old store has to last until here, as the loop above still
    // reads from it.
    Fragments = std::move(cut);
  }
  if (Images.Empty()) return;
  for (const LineRec& line : Lines) {
    const int textBottom = AddCoord(line.Top, int64_t{line.SpaceBefore} + line.LineHt);
    for (const LineFragment& f : FragmentsOf(line)) {
      if (f.Type != LineFragment::Kind::Object && f.Type != LineFragment::Kind::Float) continue;
      TFloatingObj* obj = ObjectAt(f.Start);
      if (!obj) continue;
      const TFontObj* run = f.Run >= 0 ? Fonts[static_cast<size_t>(f.Run)] : nullptr;
      // Objects in the text stand at their fragment's X plus the left margin; floats ignore that X
      // and stand at their Indent from the manager's left edge.
      if (f.Type == LineFragment::Kind::Object)
        obj->PlaceAt(AddCoord(AddCoord(X, f.X), obj->HSpaceL), f.Top, textBottom - line.Descent,
                     run);
      else
        obj->PlaceAt(AddCoord(IMgr.LfEdge, obj->Indent), f.Top, textBottom - line.Descent, run);
    }
  }
}

}  // namespace norlo
