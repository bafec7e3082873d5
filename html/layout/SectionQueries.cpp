// The position queries of a text section: links and characters under the
// mouse, caret positions, search and source positions.
#include <algorithm>

#include "html/core/SearchFold.h"
#include "html/layout/Block.h"
#include "html/layout/CellBasic.h"
#include "html/layout/ImageClickTarget.h"
#include "html/layout/ImageObj.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextCollectors.h"

namespace norlo {

// A section with no owner cell, or whose cell has no owner, counts as not hiding overflow.
bool TSection::OwnerHidesOverflow() const {
  return FOwnerCell && FOwnerCell->Owner && FOwnerCell->Owner->HideOverflow;
}

// Takes the first hit-tested object in Images order whose area inside its borders holds the point.
// IX and IY are relative to that inner area, and Obj, IX and IY stay untouched when nothing is
// hit. The far edges are outside: an object 104 wide with a border of 2 accepts dx from 0 to 99.
bool TSection::PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const {
  for (TFloatingObj* obj : Images) {
    if (!obj->HitTested()) continue;
    const int iw = obj->ImageWidth - 2 * obj->BorderSize,
              ih = obj->ImageHeight - 2 * obj->BorderSize;
    // The subtraction is done in 64 bits because two int coordinates far apart could overflow an
    // int.
    const int64_t dx = int64_t{X} - obj->DrawXX, dy = int64_t{Y} - obj->DrawYY;
    if (dx >= 0 && dx < iw && dy >= 0 && dy < ih) {
      Obj = obj;
      IX = static_cast<int>(dx);
      IY = static_cast<int>(dy);
      return true;
    }
  }
  return false;
}

// Looks in three places, the first hit winning: the contents of the floating objects, then the
// objects themselves, then the text line at Y. The result is a set of guUrl, guTitle and guControl
// bits, and each output is written just where its bit applies. On the way it also records the
// active image and link in the parent list, so asking has a side effect.
guResultType TSection::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                              const TIDObject*& FormControl, std::u16string& ATitle) {
  for (TFloatingObj* obj : Images)
    if (const guResultType inside = obj->ContentURL(X, Y, UrlTarg, FormControl, ATitle))
      return inside;
  guResultType result = 0;
  const TIDObject* hit = nullptr;
  int ix = 0, iy = 0;
  if (PtInObject(X, Y, hit, ix, iy)) {
    const auto* obj = static_cast<const TFloatingObj*>(hit);
    if (!obj->ImageTitle.empty()) {
      ATitle = obj->ImageTitle;
      result |= guTitle;
    }
    // An image has no link of its own here; it takes the link of the font run at its character
    // position, which is null when that run is no link.
    TFontObj* run = Fonts.GetFontObjAt(obj->Pos);
    const TUrlTarget* runLink = run && run->IsLink() ? &run->UrlTarget : nullptr;
    const TUrlTarget* link = runLink;
    // The hit is one of this section's own images, which it may change.
    auto* image = dynamic_cast<TImageObj*>(const_cast<TFloatingObj*>(obj));
    if (image && image->MyFormControl) {
      // An image input: the point goes with the form when it is clicked.
      if (FParentSectionList) FParentSectionList->ActiveImage = image;
      image->MyFormControl->RecordHit(ix, iy);
      FormControl = &image->MyFormControl->ClickObject();
      // A form image returns before any link is looked at, so an enclosing link does not compete
      // with the control.
      return result | guControl;
    }
    if (image) {
      if (FParentSectionList) FParentSectionList->ActiveImage = image;
      std::u16string areaTitle;
      // LinkAt gets the run's link as well as the point, and its answer replaces link, so the link
      // followed can differ from the run's. That is why the IDs are compared before the run is
      // made active.
      link = image->LinkAt(ix, iy, runLink, areaTitle);
      if (!areaTitle.empty()) {
        ATitle = areaTitle;
        result |= guTitle;
      }
    }
    if (link) {
      UrlTarg = link;
      result |= guUrl;
      // The run lights up as a link only when its own link is followed.
      if (FParentSectionList && runLink && link->ID == runLink->ID)
        FParentSectionList->ActiveLink = run;
    }
    // A hit object ends the search even when it yields neither link nor title; text at the same
    // point is not tried.
    return result;
  }
  const int li = LineIndexAt(Y);
  if (li < 0) return 0;
  const LineRec& line = Lines[static_cast<size_t>(li)];
  // Line positions mean something once the section is placed, and a line without characters has
  // nothing to hit.
  if (!FPlaced || line.Ln == 0) return 0;
  const int64_t textTop = int64_t{line.Top} + line.SpaceBefore;
  const int left = PlacedLeftOf(line);
  if (!(textTop < Y && Y <= textTop + line.LineHt) || X < left) return 0;
  const int n = FindCountThatFits(X - left, line.Start, line.Ln, &line);
  // When all the characters of the line fit before X, the point lies to the right of the text.
  if (n >= line.Ln) return 0;
  const int pos = line.Start + n;
  // This character is the placeholder of an object, and objects were already tested by their own
  // rectangles above.
  if (BuffS[static_cast<size_t>(pos)] == kObjectChar) return 0;
  TFontObj* run = Fonts.GetFontObjAt(pos);
  if (!run) return 0;
  if (run->IsLink()) {
    UrlTarg = &run->UrlTarget;
    if (FParentSectionList) FParentSectionList->ActiveLink = run;
    result |= guUrl;
  }
  if (!run->Title.empty()) {
    ATitle = run->Title;
    result |= guTitle;
  }
  return result;
}

// Finds the caret position nearest to a point and returns it as a document position, or -1 when
// the point misses the line. XR, YR, CaretHt and Intext are meaningful after a result other than
// -1. Intext is false when the point is left of the text or the caret ends up behind the line's
// last character.
int TSection::FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const {
  if (!FPlaced || Lines.empty() || Y < ContentTop) return -1;
  const int li = LineIndexAt(Y);
  if (li < 0) return -1;
  const LineRec& line = Lines[static_cast<size_t>(li)];
  if (int64_t{Y} >= int64_t{line.Top} + line.Height()) return -1;
  const int left = PlacedLeftOf(line);
  // Points up to 10 pixels left of the line still count and snap to its first position.
  if (int64_t{X} > int64_t{left} + line.DrawWidth || int64_t{X} < int64_t{left} - 10) return -1;
  CaretHt = line.LineHt;
  YR = line.Top + line.SpaceBefore;
  if (X < left) {
    XR = left;
    Intext = false;
    return StartCurs + line.Start;
  }
  // Justified lines have widened spaces, so both the fitting and the measuring must use the same
  // justified widths; mixing them would put the caret beside the glyphs.
  const LineRec* justify = Justify == FullJustify ? &line : nullptr;
  int n = FindCountThatFits(X - left, line.Start, line.Ln, justify);
  int w = justify ? WidthWithJustify(line, n) : FindTextWidth(line.Start, n, false);
  if (n < line.Ln) {
    const int next =
        justify ? WidthWithJustify(line, n + 1) : FindTextWidth(line.Start, n + 1, false);
    // The caret goes to the nearer edge of the character under X. With left 0, w 40 and next 50
    // the middle is 45: X 46 moves the caret behind the character, X 45 leaves it before.
    if (X > left + (w + next) / 2) {
      ++n;
      w = next;
    }
  }
  XR = AddCoord(left, w);
  Intext = n < line.Ln;
  return StartCurs + line.Start + n;
}

// Converts a document position to a point. The position must belong to a character of this
// section, so the one just behind the last character is refused. Y is the top of the line with its
// space before included, whereas FindCursor reports the top below that space.
bool TSection::CursorToXY(int Cursor, int& X, int& Y) const {
  if (Lines.empty() || Cursor < StartCurs || Cursor >= StartCurs + Len) return false;
  const int pos = Cursor - StartCurs;
  // Last line starting at or before pos (spacers start where the next line does).
  auto it = std::upper_bound(Lines.begin(), Lines.end(), pos,
                             [](int p, const LineRec& l) { return p < l.Start; });
  if (it == Lines.begin()) return false;
  // The entry found may be a spacer without characters, so the search backs up to the nearest line
  // that has some, or to the first entry.
  --it;
  while (it != Lines.begin() && it->Ln == 0) --it;
  const LineRec& line = *it;
  Y = line.Top;
  X = AddCoord(PlacedLeftOf(line), WidthWithJustify(line, pos - line.Start));
  return true;
}

// Placeholder characters are returned as they stand, and Obj is the section itself, not an object
// placed at that position.
bool TSection::GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const {
  if (Pos < StartCurs || Pos >= StartCurs + Len) return false;
  Ch = BuffS[static_cast<size_t>(Pos - StartCurs)];
  Obj = this;
  return true;
}

namespace {

// Folding replaces unit by unit, so an offset in the folded copy is the same offset in BuffS.
std::u16string Folded(std::u16string_view s, bool MatchCase) {
  std::u16string out(s);
  if (!MatchCase)
    for (char16_t& c : out) c = SearchFold(c);
  return out;
}

}  // namespace

// Only the section's text is folded. For a search without MatchCase the caller must pass ToFind
// already folded, or capitals in it may match nothing. A From before this section starts the
// search at its first character.
int TSection::FindString(int From, std::u16string_view ToFind, bool MatchCase) const {
  if (ToFind.empty() || From >= StartCurs + Len) return -1;
  const size_t start = static_cast<size_t>(std::max(0, From - StartCurs));
  const std::u16string text = Folded(BuffS, MatchCase);
  const size_t at = text.find(ToFind, start);
  return at == std::u16string::npos ? -1 : StartCurs + static_cast<int>(at);
}

// Matches do not overlap: "aa" in "aaaa" is found at 0 and 2. Limit applies to the size of Out, so
// matches already in it from earlier sections count too.
void TSection::FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
                       std::vector<int>& Out) const {
  if (ToFind.empty()) return;
  const std::u16string text = Folded(BuffS, MatchCase);
  for (size_t at = text.find(ToFind); at != std::u16string::npos && Out.size() < Limit;
       at = text.find(ToFind, at + ToFind.size()))
    Out.push_back(StartCurs + static_cast<int>(at));
}

// Finds the last match that ends at or before From.
int TSection::FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const {
  if (ToFind.empty() || From <= StartCurs) return -1;
  const int64_t limit = std::min<int64_t>(Len, int64_t{From} - StartCurs);
  // Without this test the subtraction in the rfind call would wrap around. For a limit of 10 and
  // three characters to find, rfind starts at 7, so the match covers at most 7 to 9.
  if (limit < static_cast<int64_t>(ToFind.size())) return -1;
  const std::u16string text = Folded(BuffS, MatchCase);
  const size_t at = text.rfind(ToFind, static_cast<size_t>(limit) - ToFind.size());
  return at == std::u16string::npos ? -1 : StartCurs + static_cast<int>(at);
}

// Each index record starts a run in which text and source advance together. With a record of Pos
// 10 and Index 50, character 13 comes from source position 53.
int TSection::FindSourcePos(int DocPos) const {
  const int i = DocPos - StartCurs;
  if (i < 0 || i >= Len || SIndexList.empty()) return -1;
  auto it = std::upper_bound(SIndexList.begin(), SIndexList.end(), i,
                             [](int p, const IndexObj& r) { return p < r.Pos; });
  if (it == SIndexList.begin()) return -1;
  --it;
  return it->Index + (i - it->Pos);
}

// The inverse of FindSourcePos. A source position between two runs has no character, so Prev
// chooses the last character before the gap, otherwise the first one after it. With runs at Pos 0,
// Index 100 and Pos 5, Index 120, source 103 gives 3, while 110 gives 4 with Prev and 5 without.
int TSection::FindDocPos(int SourcePos, bool Prev) const {
  if (Len == 0 || SIndexList.empty()) return -1;
  const size_t n = SIndexList.size();
  auto runEnd = [&](size_t k) {  // one past the last character of run k
    return k + 1 < n ? SIndexList[k + 1].Pos : Len;
  };
  if (SourcePos < SIndexList[0].Index) return Prev ? -1 : StartCurs;
  for (size_t k = 0; k < n; ++k) {
    const IndexObj& r = SIndexList[k];
    const int count = runEnd(k) - r.Pos;
    if (SourcePos >= r.Index && int64_t{SourcePos} < int64_t{r.Index} + count)
      return StartCurs + r.Pos + (SourcePos - r.Index);
    const bool beforeNext = k + 1 < n && SourcePos < SIndexList[k + 1].Index;
    if (SourcePos >= r.Index && beforeNext)
      return Prev ? StartCurs + runEnd(k) - 1 : StartCurs + SIndexList[k + 1].Pos;
  }
  return Prev ? StartCurs + Len - 1 : -1;
}

// Hands the selected part of each line to the root's collector. The selection is half open, from
// SelB up to but not including SelE, and is first made relative to this section.
void TSection::CopyToClipboard() const {
  const TSectionList* root = FParentSectionList;
  if (!root || !root->CB || root->SelB >= root->SelE) return;
  const int64_t selB = int64_t{root->SelB} - StartCurs, selE = int64_t{root->SelE} - StartCurs;
  size_t lastText = Lines.size();
  for (size_t i = Lines.size(); i-- > 0;)
    if (Lines[i].Ln > 0) {
      lastText = i;
      break;
    }
  for (size_t i = 0; i < Lines.size(); ++i) {
    const LineRec& line = Lines[i];
    if (line.Ln == 0) continue;
    if (selB >= line.Start + line.Ln) continue;
    if (selE <= line.Start) break;
    const int from = static_cast<int>(std::max<int64_t>(selB - line.Start, 0));
    int to = static_cast<int>(std::min<int64_t>(selE - line.Start, line.Ln));
    // The space the clean-up added at the end is no text of the page.
    if (i == lastText && to == line.Ln && BuffS[static_cast<size_t>(line.Start + to - 1)] == u' ')
      --to;
    if (to > from)
      root->CB->AddText(std::u16string_view(BuffS).substr(static_cast<size_t>(line.Start + from),
                                                          static_cast<size_t>(to - from)));
  }
  // The paragraph's line end is added when the selection goes beyond its last character. In a
  // section of 10 characters, selE 10 copies the text alone and 11 adds the line end.
  if (selE > Len) root->CB->AddTextCR({});
}

void TSection::DumpTo(LayoutDump& Dump) const {
  Dump.Item(*this);
  Dump.Indent();
  for (const LineRec& l : Lines) Dump.Line(*this, l);
  for (const TFloatingObj* obj : Images) obj->DumpContent(Dump);
  Dump.Outdent();
}

}  // namespace norlo
