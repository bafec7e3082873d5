// Measuring a text section; its lines are broken by its inline formatting context.
#include <algorithm>

#include "html/layout/DocumentHost.h"
#include "html/layout/IndentManager.h"
#include "html/layout/InlineFormattingContext.h"
#include "html/layout/LineBreakChars.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"

namespace norlo {

// Null unless an object sits exactly at Posn; the search relies on Images being ordered by Pos.
TFloatingObj* TSection::ObjectAt(int Posn) const {
  const size_t i = FirstObjectFrom(Posn);
  return i < Images.Count() && Images[i]->Pos == Posn ? Images[i] : nullptr;
}

// Spaces are ignored, but at least one float is required, so empty or blank text gives false. So
// does a placeholder without an object.
bool TSection::HoldsOnlyFloats() const {
  bool floats = false;
  for (int i = 0; i < Len && i < static_cast<int>(BuffS.size()); ++i) {
    const char16_t c = BuffS[static_cast<size_t>(i)];
    if (c == u' ') continue;
    const TFloatingObj* obj = c == kObjectChar ? ObjectAt(i) : nullptr;
    if (!obj || !obj->Floats()) return false;
    floats = true;
  }
  return floats;
}

// FormControls must be ordered by Pos for the binary search; null means no control sits exactly
// there.
TInlineControl* TSection::ControlAt(int Posn) const {
  auto it = std::lower_bound(FormControls.begin(), FormControls.end(), Posn,
                             [](const TInlineControl* c, int p) { return c->Pos < p; });
  return it != FormControls.end() && (*it)->Pos == Posn ? *it : nullptr;
}

int TSection::ControlSpan(const TInlineControl* Control) {
  if (!Control) return 0;
  return ClampCoord(int64_t{Control->ControlWidth()} + Control->HSpaceL + Control->HSpaceR);
}

// Index of the first object at or after Posn (objects are in position order).
size_t TSection::FirstObjectFrom(int Posn) const {
  // Objects before lo lie before Posn and those from hi on do not; the two meet at the answer,
  // which is Count() when no object follows.
  size_t lo = 0, hi = Images.Count();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (Images[mid]->Pos < Posn)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

int TSection::NextObjectPos(int Posn) const {
  const size_t i = FirstObjectFrom(Posn);
  // INT32_MAX lets PieceEnd take a plain minimum when no object is left.
  return i < Images.Count() ? Images[i]->Pos : INT32_MAX;
}

// End of the text piece that starts at Start: the next font change, object,
// forced break or Limit, whichever comes first.
int TSection::PieceEnd(int Start, int Limit, int* Run) const {
  int end = Limit;
  int idx = 0;
  const bool found = Fonts.GetFontObjAt(Start, idx) != nullptr;
  // Run becomes -1 when no font covers Start, and callers then leave the piece unmeasured.
  if (Run) *Run = found ? idx : -1;
  if (found && static_cast<size_t>(idx) + 1 < Fonts.Count())
    end = std::min(end, Fonts[static_cast<size_t>(idx) + 1]->Pos);
  // An object or stop at Start itself makes the piece empty, which is why callers that loop take
  // at least one character.
  end = std::min(end, NextObjectPos(Start));
  end = std::min(end, NextHardStop(Start));
  return std::max(end, Start);
}

int TSection::NextHardStop(int Posn) const {
  // While the section is being built the buffer is scanned directly; afterwards the search uses
  // FHardStops, which must be sorted.
  if (FBuilding) {
    for (int i = Posn; i < static_cast<int>(BuffS.size()); ++i)
      if (BuffS[static_cast<size_t>(i)] == kBreakChar || BuffS[static_cast<size_t>(i)] == 2)
        return i;
    return static_cast<int>(BuffS.size());
  }
  auto it = std::lower_bound(FHardStops.begin(), FHardStops.end(), Posn);
  return it == FHardStops.end() ? Len : *it;
}

// The font at Start is used for all N characters, so the range must not cross a font change. The
// run's charExtra replaces the one passed in, while the justification fields are kept.
int TSection::MeasurePiece(int Start, int N, const platform::TextSpacing& Spacing) const {
  if (N <= 0) return 0;
  const TFontObj* run = Fonts.GetFontObjAt(Start);
  if (!run) return 0;
  platform::TextSpacing s = Spacing;
  s.charExtra = run->Spacing().charExtra;
  return platform::TextExtent(
      run->Font(),
      std::u16string_view(BuffS).substr(static_cast<size_t>(Start), static_cast<size_t>(N)), s);
}

bool TSection::IsBreakFriendly(int K) const {
  const char16_t c = BuffS[static_cast<size_t>(K)];
  return IsPlaceholder(c) || c == u' ' || c == u'-' || c == u'?' || IsWide(c);
}

// A line may end after K only where it does not part a surrogate pair.
bool TSection::CanBreakAfter(int K) const {
  // For a surrogate pair at 4 and 5 the answer is false for 4 and true for 5. A high surrogate
  // that ends the text has no partner, so a break after it is allowed.
  if (K < 0 || K >= Len) return false;
  return !(IsHighSurrogate(BuffS[static_cast<size_t>(K)]) && K + 1 < Len &&
           IsLowSurrogate(BuffS[static_cast<size_t>(K) + 1]));
}

// Width of the characters Start..End: objects by their width, text pieces by
// their extent with the run's overhang times OverhangSign, and the line's
// justification when Line is given. RoundUp rounds each piece's width up rather than
// to the nearest pixel.
int TSection::SumWidths(int Start, int End, int OverhangSign, const LineRec* Line,
                        bool RoundUp) const {
  platform::TextSpacing s;
  if (Line) {
    s.justifyExtra = Line->Extra;
    s.justifySpaces = Line->Spaces;
  }
  int64_t sum = 0;
  for (int i = Start; i < End;) {
    const char16_t c = BuffS[static_cast<size_t>(i)];
    if (c == kObjectChar || c == kBreakChar || c == kControlChar) {
      if (c == kObjectChar)
        if (TFloatingObj* obj = ObjectAt(i); obj && !obj->Floats())
          sum += int64_t{obj->ImageWidth} + obj->HSpaceL + obj->HSpaceR;
      if (c == kControlChar) sum += ControlSpan(ControlAt(i));
      ++i;
      continue;
    }
    int runIndex = -1;
    const int e = std::max(PieceEnd(i, End, &runIndex), i + 1);
    if (runIndex >= 0) {
      const TFontObj* run = Fonts[static_cast<size_t>(runIndex)];
      const std::u16string_view piece =
          std::u16string_view(BuffS).substr(static_cast<size_t>(i), static_cast<size_t>(e - i));
      s.charExtra = run->Spacing().charExtra;
      // For an extent of 50 and an overhang of 2, a sign of 1 gives 52, -1 gives 48 and 0 gives
      // 50. FindTextWidth adds the overhang, FindTextWidthA subtracts it and WidthWithJustify
      // leaves it out.
      sum += (RoundUp ? platform::TextExtentRoundedUp(run->Font(), piece, s)
                      : platform::TextExtent(run->Font(), piece, s)) +
             OverhangSign * run->Overhang;
    }
    // Only a justified line numbers its break characters.
    if (s.justifySpaces > 0)
      s.breakIndex += platform::CountBreakCharacters(
          std::u16string_view(BuffS).substr(static_cast<size_t>(i), static_cast<size_t>(e - i)));
    i = e;
  }
  return ClampCoord(sum);
}

int TSection::FindTextWidth(int Start, int N, bool RemoveSpaces) const {
  return MeasureText(Start, N, RemoveSpaces, false);
}

// Differs from FindTextWidth just in rounding each text piece up, which MinMaxWidth uses for its
// limits.
int TSection::IntrinsicTextWidth(int Start, int N, bool RemoveSpaces) const {
  return MeasureText(Start, N, RemoveSpaces, true);
}

int TSection::MeasureText(int Start, int N, bool RemoveSpaces, bool RoundUp) const {
  // Keeps the range inside the text: with Len 10, Start 8 and N 5 two characters remain, and a
  // Start past the end leaves none.
  N = std::clamp(N, 0, std::max(0, Len - Start));
  if (RemoveSpaces)
    while (N > 0 && (BuffS[static_cast<size_t>(Start + N - 1)] == u' ' ||
                     BuffS[static_cast<size_t>(Start + N - 1)] == kBreakChar))
      --N;
  return SumWidths(Start, Start + N, 1, nullptr, RoundUp);
}

int TSection::FindTextWidthA(int Start, int N) const {
  N = std::clamp(N, 0, std::max(0, Len - Start));
  return SumWidths(Start, Start + N, -1, nullptr);
}

// Width of the first N characters of a painted line, with the line's
// justification, as painting places them.
int TSection::WidthWithJustify(const LineRec& Line, int N) const {
  // Counting has to begin at the line's start, because SumWidths numbers the justified break
  // characters from there.
  N = std::clamp(N, 0, Line.Ln);
  return SumWidths(Line.Start, Line.Start + N, 0, &Line);
}

int TSection::FindCountThatFits(int Width, int Start, int Max, const LineRec* Line) const {
  if (Width <= 0 || Max <= 0) return 0;
  const int extra = Line ? Line->Extra : 0;
  const int spaces = Line ? Line->Spaces : 0;
  // Remembers one result. FontGeneration is part of the key, so an answer measured under an
  // earlier generation is not reused.
  if (FMemo.valid && FMemo.start == Start && FMemo.max == Max && FMemo.width == Width &&
      FMemo.extra == extra && FMemo.spaces == spaces && FMemo.generation == FontGeneration)
    return FMemo.result;
  platform::TextSpacing s;
  s.justifyExtra = extra;
  s.justifySpaces = spaces;
  int64_t used = 0;
  int count = 0;
  const int end = std::min(Len, Start + Max);
  for (int i = Start; i < end;) {
    const char16_t c = BuffS[static_cast<size_t>(i)];
    if (c == kObjectChar || c == kBreakChar || c == 2) {
      int w = 0;
      if (c == kObjectChar)
        if (TFloatingObj* obj = ObjectAt(i); obj && !obj->Floats())
          w = obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
      if (c == kControlChar) w = ControlSpan(ControlAt(i));
      // An object or control is taken whole or not at all, so the count stops before one that is
      // too wide.
      if (used + w > Width) break;
      used += w;
      ++count;
      ++i;
      continue;
    }
    const int e = std::max(PieceEnd(i, end), i + 1);
    const TFontObj* run = Fonts.GetFontObjAt(i);
    s.charExtra = run ? run->Spacing().charExtra : 0;
    const std::u16string_view piece =
        std::u16string_view(BuffS).substr(static_cast<size_t>(i), static_cast<size_t>(e - i));
    // Text is fitted into what is left. With Width 100 and 60 used, a piece of 8 characters of
    // which 5 fit in 40 adds 5 to the count, and the loop ends there.
    const platform::TextFit fit =
        run ? platform::FitText(run->Font(), piece, ClampCoord(Width - used), s)
            : platform::TextFit{};
    count += static_cast<int>(fit.count);
    if (static_cast<int>(fit.count) < e - i) break;
    used += fit.extent;
    s.breakIndex += platform::CountBreakCharacters(piece);
    i = e;
  }
  FMemo = FitMemo{true, Start, Max, Width, extra, spaces, FontGeneration, count};
  return count;
}

void TSection::MinMaxWidth(int& Min, int& Max) {
  // The stored widths serve only text without objects or controls. A stored minimum below 1 counts
  // as not measured, so such a section is measured again.
  if (StoredMin >= 1 && Images.Empty() && FormControls.empty()) {
    Min = StoredMin;
    Max = StoredMax;
    return;
  }
  Min = Max = 0;
  if (Len == 0) return;
  TSectionList* root = FParentSectionList;
  int64_t floatSum = 0;
  for (TFloatingObj* obj : Images) {
    if (root) obj->DrawLogic(*root, Fonts.GetFontObjAt(obj->Pos), 0, 0);
    if (obj->PercentWidth) continue;
    if (!obj->Floats()) {
      Min = std::max(Min, obj->MinimumWidth());
    } else {
      floatSum += int64_t{obj->ImageWidth} + obj->HSpaceL + obj->HSpaceR;
      // Marks a break opportunity at the float, so that the word scan below can end a word there.
      if (obj->Pos >= 0 && obj->Pos < Len) Brk[static_cast<size_t>(obj->Pos)] = 'y';
    }
  }
  auto withIndent = [this](int start, int64_t w) -> int64_t {
    if (start != 0) return w;
    // The indent is a share of the total width, not of the text: w 90 with FLPercent 10 gives 9000
    // / 90 = 100, of which 10 is indent. FLPercent must stay below 100.
    if (FLPercent > 0) return w * 100 / (100 - FLPercent);
    return w + FirstLineIndent;
  };
  // Max: the widest stretch between forced breaks.
  int64_t widest = 0;
  for (int start = 0; start < Len;) {
    int brk = start;
    while (brk < Len && BuffS[static_cast<size_t>(brk)] != kBreakChar) ++brk;
    const bool last = brk >= Len;
    // The break character belongs to the stretch it ends. With Len 10 and a break at 4, the
    // stretches are 0 to 4 and 5 to 9; trailing spaces are dropped from the last one only.
    const int n = last ? Len - start : brk - start + 1;
    widest = std::max(widest, withIndent(start, IntrinsicTextWidth(start, n, last)));
    start += n;
  }
  // The floats are assumed to stand side by side next to the widest stretch, so their widths add
  // up.
  Max = ClampCoord(floatSum + widest);
  // The narrowest width counts each box on a line at its own narrowest.
  for (TFloatingObj* obj : Images)
    if (!obj->Floats()) obj->ImageWidth = obj->MinimumWidth();
  // Min: the widest word (a single character with break-word).
  int64_t minWord = 0;
  if (BreakWord) {
    for (int i = 0; i < Len;) {
      // A surrogate pair is measured as one character, since a line cannot end inside it.
      const int units = (IsHighSurrogate(BuffS[static_cast<size_t>(i)]) && i + 1 < Len) ? 2 : 1;
      minWord = std::max<int64_t>(minWord, withIndent(i, IntrinsicTextWidth(i, units, true)));
      i += units;
    }
  } else {
    int i = 0;
    while (i < Len && BuffS[static_cast<size_t>(i)] == u' ') ++i;
    while (i < Len) {
      const int start = i;
      int j = i;
      if (IsBreakFriendly(j) && Brk[static_cast<size_t>(j)] == 'y') {
        j = start + 1;
      } else {
        while (j < Len) {
          const char code = Brk[static_cast<size_t>(j)];
          ++j;
          // These two codes end the word after the current character, whereas 'y' on a
          // break-friendly character ends it before that character.
          if (code == 'a' || code == 's') break;
          if (j < Len && IsBreakFriendly(j) && Brk[static_cast<size_t>(j)] == 'y' &&
              CanBreakAfter(j - 1)) {
            const char16_t d = BuffS[static_cast<size_t>(j)];
            // A hyphen or question mark stays with the word before it: in "well-known", with 'y'
            // at 4, the word measured is "well-" and the next starts at 5.
            if (d == u'-' || d == u'?') ++j;
            break;
          }
        }
      }
      int64_t w = IntrinsicTextWidth(start, j - start, true);
      // A word that ends at an 's' is measured with the hyphen that a break there would show.
      if (Brk[static_cast<size_t>(j - 1)] == 's') {
        const TFontObj* run = Fonts.GetFontObjAt(j - 1);
        if (run) w += platform::TextExtent(run->Font(), u"-", run->Spacing());
      }
      minWord = std::max(minWord, withIndent(start, w));
      i = j;
      while (i < Len && (IsPlaceholder(BuffS[static_cast<size_t>(i)]) ||
                         BuffS[static_cast<size_t>(i)] == u' '))
        ++i;
    }
  }
  // Unlike in Max, floats and text are not added together: an object of 40, a word of 55 and
  // floats totalling 70 give 70.
  Min = ClampCoord(std::max<int64_t>({int64_t{Min}, minWord, floatSum}));
  StoredMin = Min;
  StoredMax = Max;
}

int TSection::ClearAddon(TIndentManager& IMgr, ClearAttrType Clear, int Y) const {
  return IMgr.ClearAddon(Clear, Y);
}

void TSection::RequestPictures() {
  if (FParentSectionList)
    for (TFloatingObj* obj : Images) obj->RequestPictures(*FParentSectionList);
}

int TSection::DrawLogic(int X, int Y, int, int, int AWidth, int AHeight, int BlHt,
                        TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  // The context lives for this one call, so whatever must outlast the layout has to be kept in the
  // section, the manager or the reference arguments.
  return InlineFormattingContext(*this, IMgr).LayOut(X, Y, AWidth, AHeight, BlHt, MaxWidth, Curs);
}

}  // namespace norlo
