/*
 * Builds, lays out and paints a list item together with the marker to the left of its content. The
 * constructor settles the marker's style, number, font and picture name, and RequestPictures
 * fetches the picture. DrawLogic lends the section list a pointer to FirstLineHt, through which
 * layout reports the first line's baseline. The marker hangs on that value: while it is 0, none is
 * painted and the paint span is not widened. Painting and copying both take the number from
 * MarkerText, so they read the same.
 */
#include "html/layout/BlockLI.h"

#include <algorithm>
#include <cstdlib>

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextCollectors.h"
#include "html/styles/TProperties.h"
#include "platform/Canvas.h"

namespace norlo {
namespace {

constexpr const char16_t* kRomanLower[20] = {
    u"i",  u"ii",  u"iii",  u"iv",  u"v",  u"vi",  u"vii",  u"viii",  u"ix",  u"x",
    u"xi", u"xii", u"xiii", u"xiv", u"xv", u"xvi", u"xvii", u"xviii", u"xix", u"xx"};

// Points the root at this item's first-line slot while the item is laid out,
// and back at the enclosing item's afterwards. An item whose content starts with
// a nested list has its first line in the nested item: both markers stand on
// that line, as browsers draw them.
class FirstLineScope {
 public:
  FirstLineScope(TSectionList& Root, int& Target)
      : root_(Root), target_(Target), outer_(Root.FirstLineHtPtr) {
    // Cleared on each layout pass, so a baseline left by an earlier pass cannot pass for a new
    // one.
    Target = 0;
    root_.FirstLineHtPtr = &Target;
  }
  ~FirstLineScope() {
    // A slot still at 0 has no line yet and takes the nested item's: with 120 in the nested slot,
    // both end at 120. An outer slot already at 80 keeps 80.
    if (outer_ && *outer_ == 0) *outer_ = target_;
    root_.FirstLineHtPtr = outer_;
  }
  FirstLineScope(const FirstLineScope&) = delete;
  FirstLineScope& operator=(const FirstLineScope&) = delete;

 private:
  TSectionList& root_;
  // A reference, so that the destructor reads what was written through the pointer during layout,
  // not the 0 set at the start.
  const int& target_;
  int* outer_;
};

}  // namespace

TBlockLI::TBlockLI(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell, Symb Sy,
                   bool APlain, char16_t AIndexType, int AListNumb, int ListLevel,
                   const TAttributeList* Attributes)
    : TBlock(Master, Prop, AnOwnerCell, Attributes) {
  switch (Sy) {
    case OLSy:
      FListType = ListTypeType::Ordered;
      FListStyleType = AIndexType == u'A'   ? lbUpperAlpha
                       : AIndexType == u'I' ? lbUpperRoman
                       : AIndexType == u'a' ? lbLowerAlpha
                       : AIndexType == u'i' ? lbLowerRoman
                                            : lbDecimal;
      break;
    case ULSy:
    case DirSy:
    case MenuSy:
      FListType = ListTypeType::Unordered;
      if (APlain) {
        FListStyleType = lbNone;
      } else {
        // The remainder of a negative number is negative in C++, so 3 is added before the second
        // one. Level 4 gives 1, a disc; level 3 gives 0, a square; level -1 gives 2, a circle.
        const int level = ((ListLevel % 3) + 3) % 3;
        FListStyleType = level == 1 ? lbDisc : level == 2 ? lbCircle : lbSquare;
      }
      break;
    case DLSy: FListType = ListTypeType::Definition; break;
    default: {
      FListType = ListTypeType::liAlone;
      FListStyleType = lbDisc;
      // Markers are painted left of the content, so an item outside a list needs room there. An
      // unset or zero left margin becomes 16, the distance at which the widest bullet starts.
      const PropValue& ml = MargArrayO[PropIndices::MarginLeft];
      if (ml.IsUnset() || (ml.IsInt() && (ml.Int() == 0 || ml.Int() == UnsetLength)))
        MargArrayO[PropIndices::MarginLeft] = PropValue(16);
      break;
    }
  }
  FListNumb = AListNumb;
  const ListBulletType styled = Prop.GetListStyleType();
  // A style from the properties wins over the defaults chosen above; lbBlank means that none was
  // given.
  if (styled != lbBlank) FListStyleType = styled;
  ListFont = Prop.GetFont();
  ImageName = Prop.GetListStyleImage();
}

// The marker's picture comes before the item's content's, as layout meets them.
void TBlockLI::RequestPictures() {
  // While the host reports the picture missing, FImageLoaded stays false and the next call asks
  // again. An empty picture is dropped, so the item falls back to its bullet or number.
  if (!ImageName.empty() && !FImageLoaded && FParentSectionList->Host &&
      FParentSectionList->ShowImages) {
    bool missing = false;
    FImage = FParentSectionList->Host->StillPicture(FParentSectionList->Host->ExpandName(ImageName),
                                                    missing);
    if (FImage && FImage->IsEmpty()) FImage.reset();
    FImageLoaded = !missing;
  }
  TBlock::RequestPictures();
}

int TBlockLI::DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                        TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  // Must outlive the call below: its destructor hands the baseline on to the enclosing item.
  FirstLineScope scope(*FParentSectionList, FirstLineHt);
  return BlockDrawLogic(X, Y, XRef, YRef, AWidth, AHeight, BlHt, IMgr, MaxWidth, Curs);
}

std::u16string TBlockLI::MarkerText() const {
  const int n = FListNumb;
  std::u16string s;
  switch (FListStyleType) {
    case lbLowerAlpha:
    case lbUpperAlpha: {
      // Numbers below 1 show the first letter, numbers past 26 the last one.
      const char16_t base = FListStyleType == lbLowerAlpha ? u'a' : u'A';
      // For example, 3 in the lower-case style gives u'a' + 3 - 1, which is "c".
      s = std::u16string(1, static_cast<char16_t>(base + std::clamp(n, 1, 26) - 1));
      break;
    }
    case lbLowerRoman:
    case lbUpperRoman: {
      // The table ends at 20, so the number is clamped before it becomes an index: 0 shows "i" and
      // 25 shows "xx".
      s = kRomanLower[std::clamp(n, 1, 20) - 1];
      if (FListStyleType == lbUpperRoman)
        for (char16_t& c : s) c = static_cast<char16_t>(c - 32);
      break;
    }
    default: {
      // Digits and the minus sign are plain ASCII, so each char widens to one char16_t. Decimal
      // numbers are not clamped.
      const std::string d = std::to_string(n);
      s.assign(d.begin(), d.end());
      break;
    }
  }
  return s + u".";
}

bool TBlockLI::ShowsNumber() const {
  if (FImage || FListType == ListTypeType::Definition || FListType == ListTypeType::None)
    return false;
  switch (FListStyleType) {
    case lbDecimal:
    case lbLowerAlpha:
    case lbUpperAlpha:
    case lbLowerRoman:
    case lbUpperRoman: return ListFont != nullptr;
    default: return false;
  }
}

void TBlockLI::CopyToClipboard() const {
  const TSectionList* root = FParentSectionList;
  // A selection that begins inside the item leaves the number out, as does an item without
  // content. The number is added before the base class copies, so it precedes the item's text.
  if (root && root->CB && root->CB->ClipboardLayout() && !IsDisplayNone() && MyCell->Len > 0 &&
      root->SelB <= MyCell->StartCurs && ShowsNumber())
    root->CB->AddText(MarkerText() + u" ");
  TBlock::CopyToClipboard();
}

// The marker stands on the first line's baseline; a picture or a large font
// can reach above the item's box.
PaintSpan TBlockLI::OwnPaintSpan() const {
  PaintSpan span = TBlock::OwnPaintSpan();
  if (FirstLineHt <= 0) return span;
  // The tallest of picture and font decides. The font heights go through abs because they may be
  // negative.
  const int above =
      std::max({FImage ? FImage->Height() : 0, ListFont ? std::abs(ListFont->tmHeight) : 0,
                ListFont ? std::abs(ListFont->Height) : 0});
  // With the baseline at 200 and a picture 40 high, this adds rows 160 to 240, widened by the
  // slack on both sides.
  span.Add(PaintSpan::Rows(AddCoord(FirstLineHt, -int64_t{above} - kPaintSlack),
                           AddCoord(FirstLineHt, int64_t{above} + kPaintSlack)));
  return span;
}

int TBlockLI::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr,
                    int X, int XRef, int YRef) {
  const int result = TBlock::Draw1(Canvas, ARect, IMgr, X, XRef, YRef);
  if (IsDisplayNone() || !LaidOut() || Visibility == viHidden || FirstLineHt <= 0) return result;
  // From document to canvas rows, in 64 bits so that the subtraction cannot overflow.
  const int64_t B = int64_t{FirstLineHt} - FParentSectionList->YOff;
  // The marker reaches beyond its baseline, hence the margin of 50: for a band from 0 to 600, a
  // baseline at 640 is still painted and one at 651 is not.
  if (B < ARect.top - 50 || B > ARect.bottom + 50) return result;
  const int b = static_cast<int>(B);
  // X is the caller's, so the shift of a relative or absolute box is repeated here to keep the
  // marker beside its content.
  int x = X;
  if (Positioning == posRelative) x = AddCoord(x, LeftP);
  if (IsAbsolute()) x = AddCoord(XRef, LeftP);
  const int CX = AddCoord(x, Indent);
  if (FImage && FParentSectionList->ShowImages) {
    // The picture's bottom edge stands on the baseline: at b = 100 a picture 12 high starts at 88.
    Canvas.DrawPicture(
        *FImage, platform::Point{CX - 16, b - FImage->Height()},
        FImage->HasMask() ? platform::PictureDrawMode::Masked : platform::PictureDrawMode::Alpha);
    return result;
  }
  if (FListType == ListTypeType::Definition || FListType == ListTypeType::None ||
      FListStyleType == lbBlank || FListStyleType == lbNone)
    return result;
  const platform::Color color = ListFont ? ListFont->Color : 0;
  switch (FListStyleType) {
    case lbCircle:
      Canvas.SetPen(platform::Pen{color, 1, platform::PenStyle::Solid});
      Canvas.SetBrush(platform::Brush{color, true});
      Canvas.Ellipse(platform::Rect{CX - 16, b - 7, CX - 9, b});
      break;
    case lbDisc:
      Canvas.SetPen(platform::Pen{color, 1, platform::PenStyle::Solid});
      Canvas.SetBrush(platform::Brush{color, false});
      Canvas.Ellipse(platform::Rect{CX - 15, b - 6, CX - 10, b - 1});
      break;
    case lbSquare: Canvas.FillRect(platform::Rect{CX - 15, b - 6, CX - 10, b - 1}, color); break;
    default: {
      if (!ListFont) break;
      const std::u16string text = MarkerText();
      Canvas.SetFont(ListFont->Handle());
      Canvas.SetTextCharacterExtra(ListFont->CharExtra);
      Canvas.SetTextJustification(0, 0);
      Canvas.SetTextColor(color);
      Canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
      Canvas.SetTextVerticalAlign(platform::TextVerticalAlign::Baseline);
      const int w = Canvas.TextWidth(text);
      // Right-aligned, 10 short of the content, so that "9." and "10." end at the same place. With
      // CX = 40 and a width of 18 the text starts at 12 and ends at 30.
      Canvas.TextOut(CX - w - 10, b, text);
      break;
    }
  }
  return result;
}

}  // namespace norlo
