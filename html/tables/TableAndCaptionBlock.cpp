/*
 * Wraps a table block and its optional caption, taking over the table's margins, alignment and
 * floating so that both move as one. FindWidth strips the wrapper of padding and border, has the
 * table block measure itself through FindWidth1, widens the result to the caption's minimum and
 * places the whole in the available width. The table block's own FindWidth relies on that
 * measurement, so the wrapper's must run first.
 */
#include "html/tables/TableAndCaptionBlock.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/styles/TProperties.h"
#include "html/tables/TableBlock.h"
#include "platform/AsciiCase.h"

namespace norlo {

using P = PropIndices;

TTableAndCaptionBlock::TTableAndCaptionBlock(TSectionList* Master, TProperties& Prop,
                                             TCellBasic* AnOwnerCell,
                                             const TAttributeList& Attributes,
                                             TTableBlock* ATableBlock)
    : TBlock(Master, Prop, AnOwnerCell, &Attributes), TableBlock(ATableBlock) {
  Justify = TableBlock->Justify;
  AlignmentType styleFloat = ANone;
  // A float from the style wins over the align attribute, and an absolutely positioned wrapper
  // does not float by attribute.
  const bool styleFloats =
      Prop.GetFloat(styleFloat) && (styleFloat == ALeft || styleFloat == ARight);
  if (const TAttribute* align = Attributes.Find(AlignSy)) {
    const std::u16string v = platform::AsciiUpperCase(align->Name);
    if (v == u"CENTER")
      Justify = Centered;
    else if ((v == u"LEFT" || v == u"RIGHT") && !styleFloats && !IsAbsolute())
      FloatLR = v == u"LEFT" ? ALeft : ARight;
  }
  if (Floats() && ZIndex == 0) ZIndex = 1;
  if (const TAttribute* id = Attributes.Find(IDSy)) TableID = id->Name;
  // Copied here because FindWidth1 later clears the table block's own margins.
  MargArray[P::MarginTop] = TableBlock->MargArray[P::MarginTop];
  MargArray[P::MarginBottom] = TableBlock->MargArray[P::MarginBottom];
  // The table block paints the table's background; the wrapper paints none.
  BGImageName.clear();
  TagClass = u"TableAndCaption.";
}

// HasCaption makes the table block leave its outer margins at zero and, when it has a set width,
// reuse the one FindWidth1 stored.
void TTableAndCaptionBlock::SetCaptionBlock(TBlock* Value) {
  FCaptionBlock = Value;
  TableBlock->HasCaption = true;
}

void TTableAndCaptionBlock::CancelUsage() {
  if (!TableID.empty() && FParentSectionList)
    FParentSectionList->IDNameList.AddObject(TableID, TableBlock);
}

// A forward search asks the caption first and a backward one the table; the first non-negative
// answer wins.
int TTableAndCaptionBlock::FindDocPos(int SourcePos, bool Prev) const {
  const TBlock* first = Prev ? static_cast<const TBlock*>(TableBlock) : FCaptionBlock;
  const TBlock* second = Prev ? FCaptionBlock : static_cast<const TBlock*>(TableBlock);
  for (const TBlock* b : {first, second}) {
    if (!b) continue;
    const int r = b->FindDocPos(SourcePos, Prev);
    if (r >= 0) return r;
  }
  return -1;
}

void TTableAndCaptionBlock::MinMaxWidth(int& Min, int& Max) {
  Min = Max = 0;
  if (IsDisplayNone()) return;
  int tMin = 0, tMax = 0, cMin = 0, cMax = 0;
  TableBlock->MinMaxWidth(tMin, tMax);
  if (FCaptionBlock) FCaptionBlock->MinMaxWidth(cMin, cMax);
  Min = std::max(tMin, cMin);
  // The caption counts with its minimum here as well: a table of at most 300 and a caption of 80
  // to 900 give 300.
  Max = std::max(tMax, cMin);
}

int TTableAndCaptionBlock::FindWidth(int AWidth, int, int) {
  BorderStyle = bssNone;
  for (P side : {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft,
                 P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth})
    MargArray[side] = 0;
  MargArray[P::BackgroundColor] = static_cast<int32_t>(platform::kColorNone);
  // Must be read before the loop below turns automatic margins into zeros.
  const bool leftAuto = M(P::MarginLeft) == AutoLength, rightAuto = M(P::MarginRight) == AutoLength;
  for (P side : {P::MarginLeft, P::MarginRight})
    if (M(side) == AutoLength) MargArray[side] = 0;
  TableBlock->FloatLR = ANone;
  TableBlock->Table->Float = false;
  int cMin = 0, cMax = 0;
  if (FCaptionBlock) FCaptionBlock->MinMaxWidth(cMin, cMax);
  int W = TableBlock->FindWidth1(AWidth, ClampCoord(int64_t{M(P::MarginLeft)} + M(P::MarginRight)));
  W = std::max(W, cMin);
  // With AWidth 600 and W 400, two automatic margins put 100 on the left, and an automatic left
  // margin alone takes all 200. If only the right one is automatic, nothing is added.
  if ((leftAuto || rightAuto) && int64_t{W} + M(P::MarginLeft) + M(P::MarginRight) < AWidth) {
    const int room = ClampCoord(int64_t{AWidth} - W - M(P::MarginLeft) - M(P::MarginRight));
    MargArray[P::MarginLeft] = AddCoord(M(P::MarginLeft), leftAuto && rightAuto ? room / 2
                                                          : leftAuto            ? room
                                                                                : 0);
  } else if (W < AWidth && M(P::MarginLeft) == 0 && M(P::MarginRight) == 0) {
    if (Justify == Centered)
      MargArray[P::MarginLeft] = (AWidth - W) / 2;
    else if (Justify == Right)
      MargArray[P::MarginLeft] = AWidth - W;
  }
  // When the caption's minimum has widened the wrapper, the table sits in the middle of it.
  TableBlock->Justify = Centered;
  MargArray[P::Width] = W;
  return W;
}

}  // namespace norlo
