/*
 * Breaks the text of one section into lines, at most as wide as the room its floats leave. LayOut
 * drives the work: for each line it asks CountThatFits how many characters the room at Y takes,
 * moves that count to a permitted break, and has CompleteLine measure and store the line and
 * advance Y. The float bands in IMgr are shared by all three, so the order matters: a float
 * recorded while characters are counted already narrows the line being completed. Floats that
 * cannot stand beside their line wait in NxImages until that line is finished. Where a float
 * leaves too little room, an empty spacer line carries Y down to the next float bottom.
 */
#include "html/layout/InlineFormattingContext.h"

#include <algorithm>

#include "html/layout/DocumentHost.h"
#include "html/layout/IndentManager.h"
#include "html/layout/LineBreakChars.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"

namespace norlo {

// Walks the characters from Start and adds up widths until the room at Y is used. It is not a pure
// query: floats met on the way are recorded in IMgr or queued in NxImages, and ImgHt returns the
// height of the tallest one placed here. A result of 0 tells LayOut that not even the first
// character fits.
int InlineFormattingContext::CountThatFits(int Start, int Max, int Y, int& ImgHt,
                                           std::vector<TFloatingObj*>& NxImages) {
  ImgHt = 0;
  Max = std::min(Max, Sec.Len - Start);
  if (Max <= 0) return 0;
  // Offset of the first forced break from Start, or -1 when none lies in range. Text behind it
  // belongs to a later line and is not measured.
  int brkAt = -1;
  for (int stop = Sec.NextHardStop(Start); stop < Start + Max; stop = Sec.NextHardStop(stop + 1))
    if (Sec.BuffS[static_cast<size_t>(stop)] == kBreakChar) {
      brkAt = stop - Start;
      break;
    }
  if (brkAt == 0) return 1;
  const int allowed = brkAt > 0 ? brkAt : Max;
  const bool firstLine = Start == 0;
  int64_t avail = int64_t{IMgr.RightSide(Y)} -
                  (int64_t{IMgr.LeftIndent(Y)} + (firstLine ? Sec.FirstLineIndent : 0));
  // The break character itself goes with the line it ends: with brkAt 5, a fit of all 5 characters
  // returns 6, while a fit of 3 stays 3.
  auto finish = [&](int count) {
    count = std::min(count, allowed);
    if (brkAt > 0 && count == brkAt) ++count;
    return count;
  };
  // Counting every character at the font's greatest width avoids measuring short text: 20
  // characters of at most 12 pixels pass when 240 are free. The bound needs a single font and no
  // images.
  if (firstLine && Sec.Images.Empty() && Sec.Fonts.Count() == 1 &&
      avail >= int64_t{allowed} * std::max(1, Sec.Fonts[0]->tmMaxCharWidth))
    return finish(allowed);
  int64_t used = 0;
  // Holds until text, a control or a non-floating object has been met. Up to then a float can
  // still take its place at the top of the line.
  bool onlyFloats = true;
  int count = 0;
  const int end = Start + allowed;
  for (int i = Start; i < end;) {
    const char16_t c = Sec.BuffS[static_cast<size_t>(i)];
    if (c == kObjectChar || c == 2) {
      TFloatingObj* obj = c == kObjectChar ? Sec.ObjectAt(i) : nullptr;
      if (!obj) {
        if (TInlineControl* control = c == kControlChar ? Sec.ControlAt(i) : nullptr) {
          used += Sec.ControlSpan(control);
          onlyFloats = false;
          if (used > avail) break;
        }
        // A placeholder counts as one character; with no object or control behind it, it adds no
        // width.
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
          // The room was read before these floats were recorded, so their widths are charged to
          // used instead. A float too wide for what is left waits for the next line, unless it
          // comes first.
          used += w;
          if (used > avail && count > 0) break;
          IMgr.Update(Y, *obj);
          ImgHt =
              std::max(ImgHt, ClampCoord(int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB));
          // The first float is placed even when it is too wide, and makes up the line alone.
          // Without this count of 1 the caller would not get past it.
          if (used > avail) return 1;
        } else if (obj->FloatsBesideItsLine() && used + w <= avail) {
          // Room is left on the line: the float takes its place beside it.
          IMgr.Update(Y, *obj);
          // Only the room shrinks, since the text already counted keeps its width: with 300 free,
          // 100 used and a float of 150, 50 remain for more text.
          avail -= w;
          ImgHt =
              std::max(ImgHt, ClampCoord(int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB));
        } else {
          // The line is already in use, so CompleteLine records this float below it.
          NxImages.push_back(obj);
        }
      }
      ++count;
      ++i;
      continue;
    }
    // At least one character per piece, so that the walk always advances.
    const int e = std::max(Sec.PieceEnd(i, end), i + 1);
    const TFontObj* run = Sec.Fonts.GetFontObjAt(i);
    const std::u16string_view piece =
        std::u16string_view(Sec.BuffS).substr(static_cast<size_t>(i), static_cast<size_t>(e - i));
    const int room = ClampCoord(avail - used);
    platform::TextFit fit =
        run ? platform::FitText(run->Font(), piece, room, run->Spacing()) : platform::TextFit{};
    int n = static_cast<int>(fit.count);
    // A line ending at an 's' break also carries a hyphen, whose width CompleteLine adds. If the
    // hyphen has no room, the line gives up one character and the caller looks for an earlier
    // break.
    if (n >= 1 && Sec.Brk[static_cast<size_t>(i + n - 1)] == 's' && run &&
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

// Lays the section out from Y and returns the height its lines take. MaxWidth returns the width
// needed, which can exceed AWidth when an object, a control or an unbreakable word is wider. Curs
// advances by one position per character.
int InlineFormattingContext::LayOut(int X, int Y, int AWidth, int AHeight, int BlHt, int& MaxWidth,
                                    int& Curs) {
  TSectionList* root = Sec.FParentSectionList;
  Sec.YDraw = Sec.ContentTop = Sec.DrawTop = Y;
  Sec.LayoutX = X;
  Sec.ContentLeft = X;
  const int Y0 = Y;
  Sec.StartCurs = Curs;
  Sec.SectionHeight = 0;
  Sec.Lines.clear();
  Sec.Fragments.clear();
  Sec.FPlaced = false;
  Sec.TextWidth = 0;
  Sec.FMemo.valid = false;
  // A section without text still moves what follows down by its clearance.
  if (Sec.Len == 0) {
    const int h = NonNegative(Sec.ClearAddon(IMgr, Sec.ClearAttr, Y));
    Sec.SectionHeight = Sec.DrawHeight = h;
    Sec.ContentBot = Sec.DrawBot = AddCoord(Y, h);
    MaxWidth = 0;
    Sec.DrawWidth = 0;
    return h;
  }
  // The percentage refers to the width passed in, so it must be resolved before floats reduce
  // AWidth below.
  if (Sec.FLPercent > 0)
    Sec.FirstLineIndent = ClampCoord(int64_t{std::max(0, AWidth)} * Sec.FLPercent / 100);
  Sec.DrawWidth = ClampCoord(int64_t{IMgr.RightSide(Y)} - X);
  AWidth = NonNegative(std::min<int64_t>(AWidth, int64_t{IMgr.RightSide(Y)} - IMgr.LeftIndent(Y)));
  MaxWidth = AWidth;
  const int availH = AHeight != 0 ? AHeight : BlHt;
  // Objects need their sizes before any line is broken, because CountThatFits reads ImageWidth and
  // ImageHeight.
  for (TFloatingObj* obj : Sec.Images) {
    if (root) obj->DrawLogic(*root, Sec.Fonts.GetFontObjAt(obj->Pos), AWidth, availH);
    MaxWidth = std::max(MaxWidth, obj->ImageWidth);
  }
  for (TInlineControl* control : Sec.FormControls) {
    // The share is taken first, so that the span read next reflects the new width.
    if (control->PercentWidth) control->TakeShareOf(AWidth);
    MaxWidth = std::max(MaxWidth, Sec.ControlSpan(control));
  }
  int lineStart = 0;
  int maxY = 0;
  bool done = false;
  std::vector<TFloatingObj*> nxImages;
  const bool wraps = !Sec.KeepsLinesWhole() || Sec.BreakWord;
  // Every pass of the loop consumes characters or moves Y down, and a spacer
  // is only made when a float ends below, so the loop always ends.
  while (!done && lineStart < Sec.Len) {
    const int remaining = Sec.Len - lineStart;
    // An empty line of the height given moves what follows down (clearance, a float's end).
    auto addSpacer = [&](int height) {
      // The spacer takes no characters: lineStart stays, and the same text is tried again at the
      // lower Y.
      LineRec spacer;
      spacer.Start = lineStart;
      spacer.Top = Y;
      spacer.LineHt = height;
      spacer.LineImgHt = height;
      Sec.Lines.push_back(std::move(spacer));
      Sec.SectionHeight = AddCoord(Sec.SectionHeight, height);
      Y = AddCoord(Y, height);
    };
    // Clearance applies once, above the first line; the spacer it adds keeps this test from
    // passing again.
    if (Sec.Lines.empty())
      if (const int addon = Sec.ClearAddon(IMgr, Sec.ClearAttr, Y); addon > 0) addSpacer(addon);
    int imgHt = 0, fit = 0, count = 0;
    if (!wraps) {
      count = remaining;
      fit = remaining;
    } else {
      fit = CountThatFits(lineStart, remaining, Y, imgHt, nxImages);
      // At least one character is tried even when none fits, so the break rules below have one to
      // judge.
      count = std::max(fit, 1);
      if (count < remaining && !Sec.CanBreakAfter(lineStart + count - 1)) ++count;
    }
    maxY = std::max(maxY, AddCoord(Y, imgHt));
    // Distance to the next float bottom, needed only when nothing fitted; 0 also when no float
    // ends below Y.
    const int dy = fit > 0 ? 0 : ClampCoord(int64_t{IMgr.GetNextWiderY(Y)} - Y);
    auto absorbSpaces = [&]() {
      // Spaces at a break stay on the line they end, so the next line does not begin with them.
      while (lineStart + count < Sec.Len &&
             Sec.BuffS[static_cast<size_t>(lineStart + count)] == u' ')
        ++count;
      done = lineStart + count >= Sec.Len;
    };
    // Nothing fits beside the floats here. An object, a forced break, or a space or wide character
    // that allows a break takes this line anyway; other text moves below the float.
    if (dy >= 1) {
      const int q = lineStart + count - 1;
      const char16_t c = Sec.BuffS[static_cast<size_t>(q)];
      if (c == kObjectChar || c == kBreakChar ||
          ((c == u' ' || IsWide(c)) && Sec.Brk[static_cast<size_t>(q)] != 'n')) {
        absorbSpaces();
      } else {
        addSpacer(dy);
        continue;
      }
    } else if (count >= remaining) {
      count = remaining;
      done = true;
    } else {
      // P is the first character that would go to the next line and Q the last one on this line.
      // Breaks right at this point are tried before searching backwards.
      const int P = lineStart + count;
      const int Q = P - 1;
      const char16_t q = Sec.BuffS[static_cast<size_t>(Q)];
      const char16_t p = Sec.BuffS[static_cast<size_t>(P)];
      if (((q == 2 || q == kObjectChar || q == u' ' || IsWide(q)) &&
           Sec.Brk[static_cast<size_t>(Q)] != 'n' && Sec.CanBreakAfter(Q)) ||
          q == kBreakChar) {
        absorbSpaces();
      } else if (p == u' ' && Sec.Brk[static_cast<size_t>(P)] != 'n') {
        absorbSpaces();
      } else if ((p == 2 || p == kObjectChar) && Sec.Brk[static_cast<size_t>(Q)] != 'n') {
        // break before the object
      } else {
        // Searches back for the last permitted break. If "red green" fits up to index 5, K passes
        // "r" and "g" and stops at the space at 3, so the line takes 4 characters and the next
        // starts with "green".
        int K = Q;
        for (; K >= lineStart; --K) {
          const char code = Sec.Brk[static_cast<size_t>(K)];
          if (code == 'n' || !Sec.CanBreakAfter(K)) continue;
          const char16_t k = Sec.BuffS[static_cast<size_t>(K)];
          if (k == 2 || k == kObjectChar || k == u' ' || k == u'-' || k == u'?' || IsWide(k) ||
              (K + 1 < Sec.Len && IsWide(Sec.BuffS[static_cast<size_t>(K + 1)])) || code == 'a' ||
              code == 's')
            break;
        }
        // When the search finds nothing, K ends at lineStart - 1, and the first test keeps that
        // index from being read. A break after the very first character counts only if that
        // character is an object or control.
        const bool objAtStart = K == lineStart &&
                                (Sec.BuffS[static_cast<size_t>(K)] == 2 ||
                                 Sec.BuffS[static_cast<size_t>(K)] == kObjectChar) &&
                                Sec.Brk[static_cast<size_t>(K)] != 'n';
        if (K > lineStart || objAtStart) {
          count = K - lineStart + 1;
          absorbSpaces();
        } else if (Sec.BreakWord) {
          // The word is cut where it stops fitting.
        } else {
          // An overlong word stays whole: find where it ends.
          K = Q;
          while (K < Sec.Len - 1) {
            const char code = Sec.Brk[static_cast<size_t>(K)];
            const char16_t k = Sec.BuffS[static_cast<size_t>(K)];
            const char16_t next = Sec.BuffS[static_cast<size_t>(K + 1)];
            if (Sec.Brk[static_cast<size_t>(K + 1)] != 'n' && Sec.CanBreakAfter(K) &&
                (k == u'-' || k == u'?' || code == 'a' || code == 's' || next == 2 ||
                 next == kObjectChar || next == kBreakChar || next == u' ' || IsWide(next)))
              break;
            ++K;
          }
          while (K + 1 < Sec.Len && Sec.BuffS[static_cast<size_t>(K + 1)] == u' ') ++K;
          if (K + 1 < Sec.Len && Sec.BuffS[static_cast<size_t>(K + 1)] == kBreakChar) ++K;
          // Before the word may overflow, it gets a chance at the wider room under the next float.
          // Only when no float ends below is it set here, and MaxWidth then grows to hold it.
          const int next = ClampCoord(int64_t{IMgr.GetNextWiderY(Y)} - Y);
          if (next > 0) {
            addSpacer(next);
            continue;
          }
          const int64_t lineW = int64_t{IMgr.LeftIndent(Y)} - X +
                                Sec.FindTextWidth(lineStart, K - lineStart + 1, true) +
                                (lineStart == 0 ? Sec.FirstLineIndent : 0);
          MaxWidth = std::max<int>(MaxWidth, ClampCoord(lineW));
          count = K - lineStart + 1;
          done = K >= Sec.Len - 1;
        }
      }
    }
    LineRec line;
    CompleteLine(line, lineStart, count, X, Y, imgHt, lineStart == 0, done, maxY, nxImages);
    Sec.Lines.push_back(std::move(line));
    lineStart += count;
  }
  Curs = AddCoord(Sec.StartCurs, Sec.Len);
  // Only the first section with a text line sets this, since a nonzero value is left alone. The
  // value is the baseline: Top 100, SpaceBefore 3, LineHt 16 and Descent 4 give 115.
  if (root && root->FirstLineHtPtr && *root->FirstLineHtPtr == 0)
    for (const LineRec& l : Sec.Lines)
      if (l.Ln > 0) {
        *root->FirstLineHtPtr = AddCoord(l.Top, int64_t{l.SpaceBefore} + l.LineHt - l.Descent);
        break;
      }
  // Floats may hang below the last line; they extend the drawn height but not the height returned.
  Sec.DrawHeight = std::max<int>(ClampCoord(int64_t{maxY} - Y0), Sec.SectionHeight);
  Sec.ContentBot = AddCoord(Y0, Sec.SectionHeight);
  Sec.DrawBot = AddCoord(Y0, Sec.DrawHeight);
  Sec.MaxLineExtent = 0;
  for (const LineRec& l : Sec.Lines) Sec.MaxLineExtent = std::max(Sec.MaxLineExtent, l.LineImgHt);
  // Reports on every 50th section, once per cycle. Section 50 of 200 with ProgressStart 20 gives
  // 50 * 80 / 200 + 20 = 40.
  if (root && !root->IsCopy && root->SectionCount > 0 && Sec.SectionNumber % 50 == 0 &&
      Sec.ThisCycle != root->CycleNumber) {
    Sec.ThisCycle = root->CycleNumber;
    if (root->Host)
      root->Host->Progress(static_cast<int>(int64_t{Sec.SectionNumber} *
                                                (100 - root->ProgressStart) / root->SectionCount +
                                            root->ProgressStart));
  }
  return Sec.SectionHeight;
}

// Fixes the height, indent and fragments of the Count characters from LineStart, then moves Y
// below the line. The height is textHt plus SB above and SA below, each widened as far as the
// objects and controls require.
void InlineFormattingContext::CompleteLine(LineRec& Line, int LineStart, int Count, int X, int& Y,
                                           int ImgHt, bool FirstLine, bool Done, int& MaxY,
                                           std::vector<TFloatingObj*>& NxImages) {
  const int end = LineStart + Count;
  Line.Top = Y;
  int textHt = 0;
  bool onlyPlaceholders = true;
  for (int i = LineStart; i < end; ++i) {
    const char16_t c = Sec.BuffS[static_cast<size_t>(i)];
    if (!IsPlaceholder(c)) {
      onlyPlaceholders = false;
      break;
    }
    // A box of text keeps its line as tall as the text around it.
    if (const TFloatingObj* obj = c == kObjectChar ? Sec.ObjectAt(i) : nullptr;
        obj && obj->KeepsLineHeight()) {
      onlyPlaceholders = false;
      break;
    }
  }
  // A forced break alone makes a blank line of full font height.
  if (Count == 1 && Sec.BuffS[static_cast<size_t>(LineStart)] == kBreakChar)
    onlyPlaceholders = false;
  // A single space left over at the end of the section adds no text height.
  const bool finalSpace =
      Count == 1 && LineStart == Sec.Len - 1 && Sec.BuffS[static_cast<size_t>(LineStart)] == u' ';
  // A line of floats and the blanks between them holds nothing of its own: it takes no height.
  bool onlyFloats = !onlyPlaceholders && !finalSpace && !Sec.Preformatted, anyFloat = false;
  for (int i = LineStart; i < end && onlyFloats; ++i) {
    const char16_t c = Sec.BuffS[static_cast<size_t>(i)];
    const TFloatingObj* obj = c == kObjectChar ? Sec.ObjectAt(i) : nullptr;
    onlyFloats = c == u' ' || (obj && obj->Floats());
    anyFloat = anyFloat || obj;
  }
  onlyFloats = onlyFloats && anyFloat;
  if (!onlyPlaceholders && !finalSpace && !onlyFloats) {
    // Starts at the run covering LineStart, which may begin on an earlier line, and goes through
    // every run beginning before the line's end.
    int idx = 0;
    Sec.Fonts.GetFontObjAt(LineStart, idx);
    for (size_t k = static_cast<size_t>(std::max(0, idx));
         k < Sec.Fonts.Count() && Sec.Fonts[k]->Pos < end; ++k) {
      textHt = std::max(textHt, Sec.Fonts[k]->FontHeight);
      Line.Descent = std::max(Line.Descent, Sec.Fonts[k]->Descent);
    }
  }
  int64_t SB = 0, SA = 0;
  // Splits the difference between the set line height and the text: 20 over 16 gives 2 and 2. A
  // smaller line height gives negative space, so 10 over 15 gives -2 above and -3 below. A
  // negative LineHeight leaves both at 0.
  if (Sec.LineHeight >= 0) {
    SB = (int64_t{Sec.LineHeight} - textHt) / 2;
    SA = (int64_t{Sec.LineHeight} - textHt) - SB;
  }
  for (size_t k = Sec.FirstObjectFrom(LineStart);
       k < Sec.Images.Count() && Sec.Images[k]->Pos < end; ++k) {
    TFloatingObj* obj = Sec.Images[k];
    if (obj->Floats()) continue;
    const int64_t H = int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB;
    obj->DrawYY = Y;
    switch (obj->VertAlign) {
      case ATop: SA = std::max<int64_t>(SA, H - textHt); break;
      case AMiddle: {
        // A line without text borrows the font's height, so that there is something to centre on.
        if (textHt == 0)
          if (const TFontObj* run = Sec.Fonts.GetFontObjAt(LineStart)) {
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
  // Laying out a copy must not overwrite the positions recorded for the document.
  const bool recordY = !(Sec.FParentSectionList && Sec.FParentSectionList->IsCopy);
  // The binary search relies on FormControls being sorted by Pos.
  auto first = std::lower_bound(Sec.FormControls.begin(), Sec.FormControls.end(), LineStart,
                                [](const TInlineControl* c, int p) { return c->Pos < p; });
  for (auto it = first; it != Sec.FormControls.end() && (*it)->Pos < end; ++it) {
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
      // Baseline stands the control on the baseline, bottom on the lower edge of the text. A
      // control of 20 with 1 above and below, beside text of 16 with descent 4, needs 10 above in
      // the first case and 6 in the second.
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
  Line.Shy = Sec.Brk[static_cast<size_t>(end - 1)] == 's';
  // Both edges are read at the line's top, before Y moves and before the waiting floats are
  // recorded, so only floats beside this line narrow it.
  const int RS = IMgr.RightSide(Y);
  const int64_t LI = int64_t{IMgr.LeftIndent(Y)} + (FirstLine ? Sec.FirstLineIndent : 0);
  // Made in a list kept for every line, so that a line of one fragment costs no
  // allocation of its own.
  static thread_local std::vector<LineFragment> made;
  made.clear();
  int64_t W = Sec.EmitFragments(LineStart, end, nullptr, made);
  if (Line.Shy)
    if (const TFontObj* run = Sec.Fonts.GetFontObjAt(end - 1))
      W += platform::TextExtent(run->Font(), u"-", run->Spacing());
  Sec.TextWidth = std::max<int>(Sec.TextWidth, ClampCoord(W));
  switch (Sec.Justify) {
    case Left: Line.LineIndent = ClampCoord(LI - X); break;
    // Half of the free room goes to the left: edges 100 and 500 with W 200 and X 0 give an indent
    // of 200.
    case Centered: Line.LineIndent = ClampCoord((RS + LI - W) / 2 - X); break;
    case Right: Line.LineIndent = ClampCoord(RS - X - W); break;
    case FullJustify:
      Line.LineIndent = ClampCoord(LI - X);
      // The last line keeps its natural spacing. The line's final character is left out of the
      // count, so a trailing space takes no share of Extra.
      if (!Done) {
        int spaces = 0;
        for (int i = LineStart; i < end - 1; ++i) {
          const char16_t c = Sec.BuffS[static_cast<size_t>(i)];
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
  Sec.FinishFragments(Line, made);
  Sec.KeepFragments(Line, made, Sec.Fragments);
  const int lineH = ClampCoord(int64_t{textHt} + SA + SB);
  Sec.SectionHeight = AddCoord(Sec.SectionHeight, lineH);
  Y = AddCoord(Y, lineH);
  Line.LineImgHt = std::max(ImgHt, lineH);
  // Y already lies below the line, so these floats start under it and narrow the lines that
  // follow.
  for (TFloatingObj* obj : NxImages) {
    IMgr.Update(Y, *obj);
    obj->DrawYY = Y;
    const int h = ClampCoord(int64_t{obj->ImageHeight} + obj->VSpaceT + obj->VSpaceB);
    Line.LineImgHt = std::max(Line.LineImgHt, AddCoord(lineH, h));
    MaxY = std::max(MaxY, AddCoord(Y, h));
  }
  // The list is shared by all lines of the section; leftovers would be placed again under the next
  // one.
  NxImages.clear();
}

}  // namespace norlo
