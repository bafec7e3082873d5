/*
 * Lays out text whose spaces and line ends are kept. ProcessText replaces the base clean-up and
 * only adds the closing space before Finish, while the width and layout methods fall back on the
 * wrapping rules when BreakWord or PreWraps is set.
 */
#include "html/layout/PreFormated.h"

#include <algorithm>

#include "html/layout/IndentManager.h"
#include "html/layout/InlineFormattingContext.h"
#include "html/styles/TProperties.h"

namespace norlo {

TPreFormated::TPreFormated(TSectionList* AMasterList, const TAttributeList* L, TProperties& Prop,
                           const TUrlTarget* AnURL, TCellBasic* ACell, bool FirstItem)
    : TSection(AMasterList, L, Prop, AnURL, ACell, FirstItem) {
  Preformatted = true;
  const WhiteSpaceType Space = Prop.GetWhiteSpace();
  PreWraps = Space == wsPreWrap || Space == wsPreLine;
}

void TPreFormated::ProcessText(int TagIndex) {
  if (!FBuilding) return;
  (void)TagIndex;
  const int oldEnd = static_cast<int>(BuffS.size());
  TFontObj* last = Fonts.Last();
  // A run starting at the old end moves past the added space, which so keeps the font before it.
  // With 5 characters the run goes from 5 to 6, Len becomes 6, and Finish drops the run.
  if (last && last->Pos == oldEnd && Fonts.Count() > 1) last->Pos = oldEnd + 1;
  AppendChars(u" ", {XP.empty() ? TagIndex : XP.back() + 1}, 'n');
  Finish();
}

void TPreFormated::MinMaxWidth(int& Min, int& Max) {
  if (BreakWord || PreWraps) {
    TSection::MinMaxWidth(Min, Max);
    return;
  }
  // Zero means not measured yet; AppendChars resets it. The closing space is left out of the
  // width.
  if (StoredMax == 0 && Len > 1) StoredMax = IntrinsicTextWidth(0, Len - 1, false);
  Max = StoredMax;
  Min = std::min(Max, 6000);
}

int TPreFormated::DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                            TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  if (Len <= 1) {
    // An empty line (only its final space) keeps the height of one line of its font.
    YDraw = ContentTop = DrawTop = Y;
    StartCurs = Curs;
    Curs = AddCoord(Curs, Len);
    Lines.clear();
    const int h = Fonts.Count() ? Fonts[0]->FontHeight : 0;
    SectionHeight = DrawHeight = h;
    ContentBot = DrawBot = AddCoord(Y, h);
    MaxWidth = 0;
    return h;
  }
  const int h =
      InlineFormattingContext(*this, IMgr).LayOut(X, Y, AWidth, AHeight, BlHt, MaxWidth, Curs);
  (void)XRef;
  (void)YRef;
  // Lines kept whole report their full unwrapped width, whatever AWidth was.
  if (!BreakWord && !PreWraps) {
    int mn = 0, mx = 0;
    MinMaxWidth(mn, mx);
    MaxWidth = mx;
  }
  return h;
}

}  // namespace norlo
