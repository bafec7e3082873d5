// Measuring a text section and breaking it into lines.
#include <algorithm>

#include "html/layout/DocumentHost.h"
#include "html/layout/IndentManager.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"

namespace norlo {
namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
// Wide characters may break between any two of them; the high half of a
// surrogate pair never counts, so a pair is never parted.
bool IsWide(char16_t c) {
  return c >= 0x3000 && !IsHighSurrogate(c);
}
bool IsPlaceholder(char16_t c) {
  return c == 2 || c == kObjectChar || c == kBreakChar;
}

}  // namespace

TFloatingObj* TSection::ObjectAt(int Posn) const {
  const size_t i = FirstObjectFrom(Posn);
  return i < Images.Count() && Images[i]->Pos == Posn ? Images[i] : nullptr;
}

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
  return i < Images.Count() ? Images[i]->Pos : INT32_MAX;
}

// End of the text piece that starts at Start: the next font change, object,
// forced break or Limit, whichever comes first.
int TSection::PieceEnd(int Start, int Limit, int* Run) const {
  int end = Limit;
  int idx = 0;
  const bool found = Fonts.GetFontObjAt(Start, idx) != nullptr;
  if (Run) *Run = found ? idx : -1;
  if (found && static_cast<size_t>(idx) + 1 < Fonts.Count())
    end = std::min(end, Fonts[static_cast<size_t>(idx) + 1]->Pos);
  end = std::min(end, NextObjectPos(Start));
  end = std::min(end, NextHardStop(Start));
  return std::max(end, Start);
}

int TSection::NextHardStop(int Posn) const {
  if (FBuilding) {
    for (int i = Posn; i < static_cast<int>(BuffS.size()); ++i)
      if (BuffS[static_cast<size_t>(i)] == kBreakChar || BuffS[static_cast<size_t>(i)] == 2)
        return i;
    return static_cast<int>(BuffS.size());
  }
  auto it = std::lower_bound(FHardStops.begin(), FHardStops.end(), Posn);
  return it == FHardStops.end() ? Len : *it;
}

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
  if (K < 0 || K >= Len) return false;
  return !(IsHighSurrogate(BuffS[static_cast<size_t>(K)]) && K + 1 < Len &&
           IsLowSurrogate(BuffS[static_cast<size_t>(K) + 1]));
}

// Width of the characters Start..End: objects by their width, text pieces by
// their extent with the run's overhang times OverhangSign, and the line's
// justification when Line is given.
int TSection::SumWidths(int Start, int End, int OverhangSign, const LineRec* Line) const {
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
      sum += platform::TextExtent(run->Font(), piece, s) + OverhangSign * run->Overhang;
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
  N = std::clamp(N, 0, std::max(0, Len - Start));
  if (RemoveSpaces)
    while (N > 0 && (BuffS[static_cast<size_t>(Start + N - 1)] == u' ' ||
                     BuffS[static_cast<size_t>(Start + N - 1)] == kBreakChar))
      --N;
  return SumWidths(Start, Start + N, 1, nullptr);
}

int TSection::FindTextWidthA(int Start, int N) const {
  N = std::clamp(N, 0, std::max(0, Len - Start));
  return SumWidths(Start, Start + N, -1, nullptr);
}

// Width of the first N characters of a painted line, with the line's
// justification, as painting places them.
int TSection::WidthWithJustify(const LineRec& Line, int N) const {
  N = std::clamp(N, 0, Line.Ln);
  return SumWidths(Line.Start, Line.Start + N, 0, &Line);
}

int TSection::FindCountThatFits(int Width, int Start, int Max, const LineRec* Line) const {
  if (Width <= 0 || Max <= 0) return 0;
  const int extra = Line ? Line->Extra : 0;
  const int spaces = Line ? Line->Spaces : 0;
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
      if (obj->Pos >= 0 && obj->Pos < Len) Brk[static_cast<size_t>(obj->Pos)] = 'y';
    }
  }
  auto withIndent = [this](int start, int64_t w) -> int64_t {
    if (start != 0) return w;
    if (FLPercent > 0) return w * 100 / (100 - FLPercent);
    return w + FirstLineIndent;
  };
  // Max: the widest stretch between forced breaks.
  int64_t widest = 0;
  for (int start = 0; start < Len;) {
    int brk = start;
    while (brk < Len && BuffS[static_cast<size_t>(brk)] != kBreakChar) ++brk;
    const bool last = brk >= Len;
    const int n = last ? Len - start : brk - start + 1;
    widest = std::max(widest, withIndent(start, FindTextWidth(start, n, last)));
    start += n;
  }
  Max = ClampCoord(floatSum + widest);
  // The narrowest width counts each box on a line at its own narrowest.
  for (TFloatingObj* obj : Images)
    if (!obj->Floats()) obj->ImageWidth = obj->MinimumWidth();
  // Min: the widest word (a single character with break-word).
  int64_t minWord = 0;
  if (BreakWord) {
    for (int i = 0; i < Len;) {
      const int units = (IsHighSurrogate(BuffS[static_cast<size_t>(i)]) && i + 1 < Len) ? 2 : 1;
      minWord = std::max<int64_t>(minWord, withIndent(i, FindTextWidth(i, units, true)));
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
          if (code == 'a' || code == 's') break;
          if (j < Len && IsBreakFriendly(j) && Brk[static_cast<size_t>(j)] == 'y' &&
              CanBreakAfter(j - 1)) {
            const char16_t d = BuffS[static_cast<size_t>(j)];
            if (d == u'-' || d == u'?') ++j;
            break;
          }
        }
      }
      int64_t w = FindTextWidth(start, j - start, true);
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
  Min = ClampCoord(std::max<int64_t>({int64_t{Min}, minWord, floatSum}));
  StoredMin = Min;
  StoredMax = Max;
}

int TSection::ClearAddon(TIndentManager& IMgr, ClearAttrType Clear, int Y) const {
  return IMgr.ClearAddon(Clear, Y);
}

int TSection::FindCountThatFits1(int Start, int Max, int X, int Y, TIndentManager& IMgr, int& ImgHt,
                                 std::vector<TFloatingObj*>& NxImages) {
  (void)X;
  ImgHt = 0;
  Max = std::min(Max, Len - Start);
  if (Max <= 0) return 0;
  int brkAt = -1;
  for (int stop = NextHardStop(Start); stop < Start + Max; stop = NextHardStop(stop + 1))
    if (BuffS[static_cast<size_t>(stop)] == kBreakChar) {
      brkAt = stop - Start;
      break;
    }
  if (brkAt == 0) return 1;
  const int allowed = brkAt > 0 ? brkAt : Max;
  const bool firstLine = Start == 0;
  int64_t avail = int64_t{IMgr.RightSide(Y)} -
                  (int64_t{IMgr.LeftIndent(Y)} + (firstLine ? FirstLineIndent : 0));
  auto finish = [&](int count) {
    count = std::min(count, allowed);
    if (brkAt > 0 && count == brkAt) ++count;
    return count;
  };
  if (firstLine && Images.Empty() && Fonts.Count() == 1 &&
      avail >= int64_t{allowed} * std::max(1, Fonts[0]->tmMaxCharWidth))
    return finish(allowed);
  int64_t used = 0;
  bool onlyFloats = true;
  int count = 0;
  const int end = Start + allowed;
  for (int i = Start; i < end;) {
    const char16_t c = BuffS[static_cast<size_t>(i)];
    if (c == kObjectChar || c == 2) {
      TFloatingObj* obj = c == kObjectChar ? ObjectAt(i) : nullptr;
      if (!obj) {
        if (TInlineControl* control = c == kControlChar ? ControlAt(i) : nullptr) {
          used += ControlSpan(control);
          onlyFloats = false;
          if (used > avail) break;
        }
        ++count;
        ++i;
        continue;
      }
      const int64_t w = int64_t{obj->ImageWidth} + obj->HSpaceL + obj->HSpaceR;
      if (!obj->Floats()) {
        used += w;
        onlyFloats = false;
        if (used > avail) break;
      } else {
        obj->DrawYY = Y;
        if (onlyFloats) {
          used += w;
          if (used > avail && count > 0) break;
          IMgr.Update(Y, *obj);
          ImgHt =
              std::max(ImgHt, ClampCoord(int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB));
          if (used > avail) return 1;
        } else if (obj->FloatsBesideItsLine() && used + w <= avail) {
          // Room is left on the line: the float takes its place beside it.
          IMgr.Update(Y, *obj);
          avail -= w;
          ImgHt =
              std::max(ImgHt, ClampCoord(int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB));
        } else {
          NxImages.push_back(obj);
        }
      }
      ++count;
      ++i;
      continue;
    }
    const int e = std::max(PieceEnd(i, end), i + 1);
    const TFontObj* run = Fonts.GetFontObjAt(i);
    const std::u16string_view piece =
        std::u16string_view(BuffS).substr(static_cast<size_t>(i), static_cast<size_t>(e - i));
    const int room = ClampCoord(avail - used);
    platform::TextFit fit =
        run ? platform::FitText(run->Font(), piece, room, run->Spacing()) : platform::TextFit{};
    int n = static_cast<int>(fit.count);
    if (n >= 1 && Brk[static_cast<size_t>(i + n - 1)] == 's' && run &&
        int64_t{fit.extent} + platform::TextExtent(run->Font(), u"-", run->Spacing()) > room)
      --n;
    count += n;
    if (n < e - i) break;
    used += fit.extent;
    onlyFloats = false;
    i = e;
    if (used > avail) break;
  }
  return finish(count);
}

int TSection::DrawLogic(int X, int Y, int, int, int AWidth, int AHeight, int BlHt,
                        TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  return LayoutLines(X, Y, AWidth, AHeight, BlHt, IMgr, MaxWidth, Curs);
}

int TSection::LayoutLines(int X, int Y, int AWidth, int AHeight, int BlHt, TIndentManager& IMgr,
                          int& MaxWidth, int& Curs) {
  TSectionList* root = FParentSectionList;
  YDraw = ContentTop = DrawTop = Y;
  LayoutX = X;
  ContentLeft = X;
  const int Y0 = Y;
  StartCurs = Curs;
  SectionHeight = 0;
  Lines.clear();
  Fragments.clear();
  FPlaced = false;
  TextWidth = 0;
  FMemo.valid = false;
  if (Len == 0) {
    const int h = NonNegative(ClearAddon(IMgr, ClearAttr, Y));
    SectionHeight = DrawHeight = h;
    ContentBot = DrawBot = AddCoord(Y, h);
    MaxWidth = 0;
    DrawWidth = 0;
    return h;
  }
  if (FLPercent > 0) FirstLineIndent = ClampCoord(int64_t{std::max(0, AWidth)} * FLPercent / 100);
  DrawWidth = ClampCoord(int64_t{IMgr.RightSide(Y)} - X);
  AWidth = NonNegative(std::min<int64_t>(AWidth, int64_t{IMgr.RightSide(Y)} - IMgr.LeftIndent(Y)));
  MaxWidth = AWidth;
  const int availH = AHeight != 0 ? AHeight : BlHt;
  for (TFloatingObj* obj : Images) {
    if (root) obj->DrawLogic(*root, Fonts.GetFontObjAt(obj->Pos), AWidth, availH);
    MaxWidth = std::max(MaxWidth, obj->ImageWidth);
  }
  for (TInlineControl* control : FormControls) {
    if (control->PercentWidth) control->TakeShareOf(AWidth);
    MaxWidth = std::max(MaxWidth, ControlSpan(control));
  }
  const bool firstLayoutLine = true;
  (void)firstLayoutLine;
  int lineStart = 0;
  int maxY = 0;
  bool done = false;
  std::vector<TFloatingObj*> nxImages;
  const bool wraps = !KeepsLinesWhole() || BreakWord;
  // Every pass of the loop consumes characters or moves Y down, and a spacer
  // is only made when a float ends below, so the loop always ends.
  while (!done && lineStart < Len) {
    const int remaining = Len - lineStart;
    if (Lines.empty()) {
      const int addon = ClearAddon(IMgr, ClearAttr, Y);
      if (addon > 0) {
        LineRec spacer;
        spacer.Start = lineStart;
        spacer.Top = Y;
        spacer.LineHt = addon;
        spacer.LineImgHt = addon;
        Lines.push_back(std::move(spacer));
        SectionHeight = AddCoord(SectionHeight, addon);
        Y = AddCoord(Y, addon);
      }
    }
    int imgHt = 0, fit = 0, count = 0;
    if (!wraps) {
      count = remaining;
      fit = remaining;
    } else {
      fit = FindCountThatFits1(lineStart, remaining, X, Y, IMgr, imgHt, nxImages);
      count = std::max(fit, 1);
      if (count < remaining && !CanBreakAfter(lineStart + count - 1)) ++count;
    }
    maxY = std::max(maxY, AddCoord(Y, imgHt));
    const int dy = fit > 0 ? 0 : ClampCoord(int64_t{IMgr.GetNextWiderY(Y)} - Y);
    auto absorbSpaces = [&]() {
      while (lineStart + count < Len && BuffS[static_cast<size_t>(lineStart + count)] == u' ')
        ++count;
      done = lineStart + count >= Len;
    };
    auto addSpacer = [&](int height) {
      LineRec spacer;
      spacer.Start = lineStart;
      spacer.Top = Y;
      spacer.LineHt = height;
      spacer.LineImgHt = height;
      Lines.push_back(std::move(spacer));
      SectionHeight = AddCoord(SectionHeight, height);
      Y = AddCoord(Y, height);
    };
    if (dy >= 1) {
      const int q = lineStart + count - 1;
      const char16_t c = BuffS[static_cast<size_t>(q)];
      if (c == kObjectChar || c == kBreakChar ||
          ((c == u' ' || IsWide(c)) && Brk[static_cast<size_t>(q)] != 'n')) {
        absorbSpaces();
      } else {
        addSpacer(dy);
        continue;
      }
    } else if (count >= remaining) {
      count = remaining;
      done = true;
    } else {
      const int P = lineStart + count;
      const int Q = P - 1;
      const char16_t q = BuffS[static_cast<size_t>(Q)];
      const char16_t p = BuffS[static_cast<size_t>(P)];
      if (((q == 2 || q == kObjectChar || q == u' ' || IsWide(q)) &&
           Brk[static_cast<size_t>(Q)] != 'n' && CanBreakAfter(Q)) ||
          q == kBreakChar) {
        absorbSpaces();
      } else if (p == u' ' && Brk[static_cast<size_t>(P)] != 'n') {
        absorbSpaces();
      } else if ((p == 2 || p == kObjectChar) && Brk[static_cast<size_t>(Q)] != 'n') {
        // break before the object
      } else {
        int K = Q;
        for (; K >= lineStart; --K) {
          const char code = Brk[static_cast<size_t>(K)];
          if (code == 'n' || !CanBreakAfter(K)) continue;
          const char16_t k = BuffS[static_cast<size_t>(K)];
          if (k == 2 || k == kObjectChar || k == u' ' || k == u'-' || k == u'?' || IsWide(k) ||
              (K + 1 < Len && IsWide(BuffS[static_cast<size_t>(K + 1)])) || code == 'a' ||
              code == 's')
            break;
        }
        const bool objAtStart =
            K == lineStart &&
            (BuffS[static_cast<size_t>(K)] == 2 || BuffS[static_cast<size_t>(K)] == kObjectChar) &&
            Brk[static_cast<size_t>(K)] != 'n';
        if (K > lineStart || objAtStart) {
          count = K - lineStart + 1;
          absorbSpaces();
        } else if (BreakWord) {
          // The word is cut where it stops fitting.
        } else {
          // An overlong word stays whole: find where it ends.
          K = Q;
          while (K < Len - 1) {
            const char code = Brk[static_cast<size_t>(K)];
            const char16_t k = BuffS[static_cast<size_t>(K)];
            const char16_t next = BuffS[static_cast<size_t>(K + 1)];
            if (Brk[static_cast<size_t>(K + 1)] != 'n' && CanBreakAfter(K) &&
                (k == u'-' || k == u'?' || code == 'a' || code == 's' || next == 2 ||
                 next == kObjectChar || next == kBreakChar || next == u' ' || IsWide(next)))
              break;
            ++K;
          }
          while (K + 1 < Len && BuffS[static_cast<size_t>(K + 1)] == u' ') ++K;
          if (K + 1 < Len && BuffS[static_cast<size_t>(K + 1)] == kBreakChar) ++K;
          const int next = ClampCoord(int64_t{IMgr.GetNextWiderY(Y)} - Y);
          if (next > 0) {
            addSpacer(next);
            continue;
          }
          const int64_t lineW = int64_t{IMgr.LeftIndent(Y)} - X +
                                FindTextWidth(lineStart, K - lineStart + 1, true) +
                                (lineStart == 0 ? FirstLineIndent : 0);
          MaxWidth = std::max<int>(MaxWidth, ClampCoord(lineW));
          count = K - lineStart + 1;
          done = K >= Len - 1;
        }
      }
    }
    LineRec line;
    CompleteLine(line, lineStart, count, X, Y, imgHt, lineStart == 0, done, IMgr, maxY, nxImages);
    Lines.push_back(std::move(line));
    lineStart += count;
  }
  Curs = AddCoord(StartCurs, Len);
  if (root && root->FirstLineHtPtr && *root->FirstLineHtPtr == 0)
    for (const LineRec& l : Lines)
      if (l.Ln > 0) {
        *root->FirstLineHtPtr = AddCoord(l.Top, int64_t{l.SpaceBefore} + l.LineHt - l.Descent);
        break;
      }
  DrawHeight = std::max<int>(ClampCoord(int64_t{maxY} - Y0), SectionHeight);
  ContentBot = AddCoord(Y0, SectionHeight);
  DrawBot = AddCoord(Y0, DrawHeight);
  MaxLineExtent = 0;
  for (const LineRec& l : Lines) MaxLineExtent = std::max(MaxLineExtent, l.LineImgHt);
  if (root && !root->IsCopy && root->SectionCount > 0 && SectionNumber % 50 == 0 &&
      ThisCycle != root->CycleNumber) {
    ThisCycle = root->CycleNumber;
    if (root->Host)
      root->Host->Progress(static_cast<int>(int64_t{SectionNumber} * (100 - root->ProgressStart) /
                                                root->SectionCount +
                                            root->ProgressStart));
  }
  return SectionHeight;
}

void TSection::CompleteLine(LineRec& Line, int LineStart, int Count, int X, int& Y, int ImgHt,
                            bool FirstLine, bool Done, TIndentManager& IMgr, int& MaxY,
                            std::vector<TFloatingObj*>& NxImages) {
  const int end = LineStart + Count;
  Line.Top = Y;
  int textHt = 0;
  bool onlyPlaceholders = true;
  for (int i = LineStart; i < end; ++i) {
    const char16_t c = BuffS[static_cast<size_t>(i)];
    if (!IsPlaceholder(c)) {
      onlyPlaceholders = false;
      break;
    }
    // A box of text keeps its line as tall as the text around it.
    if (const TFloatingObj* obj = c == kObjectChar ? ObjectAt(i) : nullptr;
        obj && obj->KeepsLineHeight()) {
      onlyPlaceholders = false;
      break;
    }
  }
  if (Count == 1 && BuffS[static_cast<size_t>(LineStart)] == kBreakChar) onlyPlaceholders = false;
  const bool finalSpace =
      Count == 1 && LineStart == Len - 1 && BuffS[static_cast<size_t>(LineStart)] == u' ';
  if (!onlyPlaceholders && !finalSpace) {
    int idx = 0;
    Fonts.GetFontObjAt(LineStart, idx);
    for (size_t k = static_cast<size_t>(std::max(0, idx)); k < Fonts.Count() && Fonts[k]->Pos < end;
         ++k) {
      textHt = std::max(textHt, Fonts[k]->FontHeight);
      Line.Descent = std::max(Line.Descent, Fonts[k]->Descent);
    }
  }
  int64_t SB = 0, SA = 0;
  if (LineHeight >= 0) {
    SB = (int64_t{LineHeight} - textHt) / 2;
    SA = (int64_t{LineHeight} - textHt) - SB;
  }
  for (size_t k = FirstObjectFrom(LineStart); k < Images.Count() && Images[k]->Pos < end; ++k) {
    TFloatingObj* obj = Images[k];
    if (obj->Floats()) continue;
    const int64_t H = int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB;
    obj->DrawYY = Y;
    switch (obj->VertAlign) {
      case ATop: SA = std::max<int64_t>(SA, H - textHt); break;
      case AMiddle: {
        if (textHt == 0)
          if (const TFontObj* run = Fonts.GetFontObjAt(LineStart)) {
            textHt = run->FontHeight;
            Line.Descent = run->Descent;
          }
        const int64_t D = (H - textHt) / 2;
        SA = std::max(SA, D);
        SB = std::max(SB, H - textHt - D);
        break;
      }
      case ABaseline:
      case ABottom: {
        // What stands above the baseline widens the space before the text,
        // what hangs below it the space after.
        const int64_t above = obj->AscentOnLine();
        SB = std::max<int64_t>(SB, above - (int64_t{textHt} - Line.Descent));
        if (H > above) SA = std::max<int64_t>(SA, H - above - Line.Descent);
        break;
      }
      default: break;
    }
  }
  const bool recordY = !(FParentSectionList && FParentSectionList->IsCopy);
  auto first = std::lower_bound(FormControls.begin(), FormControls.end(), LineStart,
                                [](const TInlineControl* c, int p) { return c->Pos < p; });
  for (auto it = first; it != FormControls.end() && (*it)->Pos < end; ++it) {
    TInlineControl* control = *it;
    const int64_t H = control->ControlHeight();
    const int64_t VT = control->VSpaceT, VB = control->VSpaceB;
    switch (control->FormAlign) {
      case ATop: SA = std::max<int64_t>(SA, VT + H + VB - textHt); break;
      case AMiddle: {
        const int64_t D = (H - textHt) / 2;
        SA = std::max<int64_t>(SA, VB + D);
        SB = std::max<int64_t>(SB, H - textHt - D + VT);
        break;
      }
      case ABaseline:
        SB = std::max<int64_t>(SB, VT + H + VB - (int64_t{textHt} - Line.Descent));
        break;
      case ABottom: SB = std::max<int64_t>(SB, VT + H + VB - textHt); break;
      default: break;
    }
    if (recordY) control->FYValue = Y;
  }
  Line.Start = LineStart;
  Line.LineHt = textHt;
  Line.Ln = Count;
  Line.Shy = Brk[static_cast<size_t>(end - 1)] == 's';
  const int RS = IMgr.RightSide(Y);
  const int64_t LI = int64_t{IMgr.LeftIndent(Y)} + (FirstLine ? FirstLineIndent : 0);
  // Made in a list kept for every line, so that a line of one fragment costs no
  // allocation of its own.
  static thread_local std::vector<LineFragment> made;
  made.clear();
  int64_t W = EmitFragments(LineStart, end, nullptr, made);
  if (Line.Shy)
    if (const TFontObj* run = Fonts.GetFontObjAt(end - 1))
      W += platform::TextExtent(run->Font(), u"-", run->Spacing());
  TextWidth = std::max<int>(TextWidth, ClampCoord(W));
  switch (Justify) {
    case Left: Line.LineIndent = ClampCoord(LI - X); break;
    case Centered: Line.LineIndent = ClampCoord((RS + LI - W) / 2 - X); break;
    case Right: Line.LineIndent = ClampCoord(RS - X - W); break;
    case FullJustify:
      Line.LineIndent = ClampCoord(LI - X);
      if (!Done) {
        int spaces = 0;
        for (int i = LineStart; i < end - 1; ++i) {
          const char16_t c = BuffS[static_cast<size_t>(i)];
          if (c == u' ' || c == kNoBreakSpace) ++spaces;
        }
        // An overlong line is never squeezed.
        Line.Extra = NonNegative(RS - LI - W);
        Line.Spaces = Line.Extra > 0 ? spaces : 0;
      }
      break;
  }
  Line.DrawWidth = ClampCoord(RS - LI);
  Line.SpaceBefore = ClampCoord(Line.SpaceBefore + SB);
  Line.SpaceAfter = ClampCoord(SA);
  FinishFragments(Line, made);
  KeepFragments(Line, made, Fragments);
  const int lineH = ClampCoord(int64_t{textHt} + SA + SB);
  SectionHeight = AddCoord(SectionHeight, lineH);
  Y = AddCoord(Y, lineH);
  Line.LineImgHt = std::max(ImgHt, lineH);
  for (TFloatingObj* obj : NxImages) {
    IMgr.Update(Y, *obj);
    obj->DrawYY = Y;
    const int h = ClampCoord(int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB);
    Line.LineImgHt = std::max(Line.LineImgHt, AddCoord(lineH, h));
    MaxY = std::max(MaxY, AddCoord(Y, h));
  }
  NxImages.clear();
}

}  // namespace norlo
