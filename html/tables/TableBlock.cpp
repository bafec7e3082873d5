/*
 * Builds the block around a THtmlTable from its attributes and style, sizes it, and shifts it past
 * floats. The constructor settles border, colours and width once; FindWidth then fits the table to
 * the space at hand, passing the wanted content width through Table->tblWidthAttr before the table
 * measures itself. For a captioned table the wrapper calls FindWidth1 first, and FindWidth builds
 * on what that left behind. DrawLogic stores the shift in TableIndent, which Draw1 and Place add
 * to their X, so it has to run before them.
 */
#include "html/tables/TableBlock.h"

#include <algorithm>
#include <cstdlib>

#include "html/core/TAttributeList.h"
#include "html/layout/BorderPainter.h"
#include "html/layout/IndentManager.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/ColorParser.h"
#include "html/styles/TProperties.h"
#include "platform/Arithmetic.h"
#include "platform/AsciiCase.h"

namespace norlo {

using P = PropIndices;
using platform::MulDiv;

namespace {

constexpr platform::Color kSilver = platform::Rgb(0xC0, 0xC0, 0xC0);

// Unset comes in two forms, an empty value or the integer UnsetLength, and both must be tested
// before a default is filled in.
bool IsUnset(const PropValue& V) {
  return V.IsUnset() || (V.IsInt() && V.Int() == UnsetLength);
}

// TopOrLeft picks which of the light and dark colours a side gets in an inset or outset frame.
struct SideSlots {
  P Style, Width, Color;
  bool TopOrLeft;
};
constexpr SideSlots kSides[] = {
    {P::BorderTopStyle, P::BorderTopWidth, P::BorderTopColor, true},
    {P::BorderRightStyle, P::BorderRightWidth, P::BorderRightColor, false},
    {P::BorderBottomStyle, P::BorderBottomWidth, P::BorderBottomColor, false},
    {P::BorderLeftStyle, P::BorderLeftWidth, P::BorderLeftColor, true}};

// A value that is not an integer, or is unset, counts as no border.
BorderStyleType StyleOf(const PropValue& V) {
  return V.IsInt() && V.Int() != UnsetLength ? static_cast<BorderStyleType>(V.Int()) : bssNone;
}

}  // namespace

TTableBlock::TTableBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
                         std::unique_ptr<THtmlTable> ATable, const TAttributeList& TableAttr, int)
    : TBlock(Master, Prop, AnOwnerCell, &TableAttr, false), Table(ATable.get()) {
  Table->FMyBlock = this;
  // Ownership passes to MyCell here; the raw pointer in Table was taken in the initializer list,
  // before the move.
  MyCell->Add(std::move(ATable), 0);
  AlignmentType styleFloat = ANone;
  const bool styleFloats =
      Prop.GetFloat(styleFloat) && (styleFloat == ALeft || styleFloat == ARight);
  for (int i = 0; i < TableAttr.Count(); ++i) {
    const TAttribute& A = TableAttr[i];
    switch (A.Which) {
      case AlignSy: {
        const std::u16string v = platform::AsciiUpperCase(A.Name);
        if (v == u"CENTER")
          Justify = Centered;
        else if ((v == u"LEFT" || v == u"RIGHT") && !styleFloats && !IsAbsolute())
          FloatLR = v == u"LEFT" ? ALeft : ARight;
        break;
      }
      case BGColorSy: BkGnd = ParseColor(A.Name, false, BkColor); break;
      case BackgroundSy:
        // An image already set by the style is kept; the attribute only fills a gap.
        if (BGImageName.empty() && !A.Name.empty()) {
          BGImageName = A.Name;
          PRec[0] = PositionRec{pDim, 0, true, false};
          PRec[1] = PositionRec{pDim, 0, true, false};
        }
        break;
      case WidthSy:
        if (A.Name.find(u'%') == std::u16string::npos) {
          WidthAttr = std::clamp(A.Value, 0, kMaxCoord);
        } else {
          // Percentages are held in tenths, so 50% becomes 500, while a plain width stays in
          // pixels; AsPercent tells the two apart. A percentage outside 1 to 100 leaves WidthAttr
          // as it was.
          if (A.Value >= 1 && A.Value <= 100) WidthAttr = A.Value * 10;
          AsPercent = true;
        }
        break;
      case HeightSy:
        // The height attribute gives way to a height from the style.
        if (IsUnset(MargArrayO[P::Height])) MargArrayO[P::Height] = PropValue(A.Name);
        break;
      case HSpaceSy: HSpace = static_cast<int>(std::min<int64_t>(std::llabs(A.Value), 40)); break;
      case VSpaceSy: VSpace = static_cast<int>(std::min<int64_t>(std::llabs(A.Value), 200)); break;
      default: break;
    }
  }
  // The table's border width gives a frame to those sides that have no style of their own: outset
  // without a border colour, solid with one. A side width that is already set stays.
  if (Table->BorderWidth > 0) {
    for (const SideSlots& side : kSides) {
      if (StyleOf(MargArrayO[side.Style]) != bssNone) continue;
      const BorderStyleType style =
          Table->BorderColor == platform::kColorNone ? bssOutset : bssSolid;
      MargArrayO[side.Style] = PropValue(static_cast<int32_t>(style));
      if (IsUnset(MargArrayO[side.Width]))
        MargArrayO[side.Width] = PropValue(static_cast<int32_t>(Table->BorderWidth));
    }
    BorderStyle = bssOutset;
  }
  // Runs after the defaults above so that the sides just given a style get a colour too. An outset
  // frame is light at the top and left and dark at the bottom and right; an inset one is the other
  // way round.
  for (const SideSlots& side : kSides) {
    const BorderStyleType style = StyleOf(MargArrayO[side.Style]);
    if (style == bssNone) continue;
    TableBorder = true;
    if (!IsUnset(MargArrayO[side.Color])) continue;
    platform::Color c;
    if (style == bssInset)
      c = side.TopOrLeft ? Table->BorderColorDark : Table->BorderColorLight;
    else if (style == bssOutset)
      c = side.TopOrLeft ? Table->BorderColorLight : Table->BorderColorDark;
    else
      c = Table->BorderColor == platform::kColorNone ? kSilver : Table->BorderColor;
    MargArrayO[side.Color] = PropValue::FromColor(c);
  }
  int autoCount = 0;
  // Needs the attributes and border defaults already in MargArrayO, as it computes MargArray from
  // them. The base width of 100 makes a percentage width come out as its own number.
  ConvertBoxValues(MargArrayO, 100, 0, MargArray, autoCount, DefaultBorderWidth(), EmSize, ExSize);
  const int W = M(P::Width);
  if (W > 0 && W != AutoLength) {
    const PropValue& w = MargArrayO[P::Width];
    if (w.IsString() && w.Str().find(u'%') != std::u16string::npos) {
      AsPercent = true;
      // A style width of 50% arrives as W = 50 and is stored as 500; the cap holds it to 100%.
      WidthAttr = static_cast<int>(std::min<int64_t>(int64_t{W} * 10, 1000));
    } else {
      // WidthAttr keeps the full width with border and padding, while the width property gets the
      // content part: 300 with borders of 1 and paddings of 5 on each side leaves 288.
      WidthAttr = W;
      const int inner = NonNegative(int64_t{W} - M(P::BorderLeftWidth) - M(P::BorderRightWidth) -
                                    M(P::PaddingLeft) - M(P::PaddingRight));
      MargArray[P::Width] = inner;
      MargArrayO[P::Width] = PropValue(static_cast<int32_t>(inner));
      AsPercent = false;
    }
  }
  CollapseMargins();
  Table->Float = Floats();
  if (Floats() && ZIndex == 0) ZIndex = 1;
}

// A fixed width, less the frame, is given to the table before the measuring; a percentage or
// missing width gives 0. With a fixed width both results become one number, raised to the minimum
// if the content needs more: A = 200 and Min = 250 give 250.
void TTableBlock::MinMaxWidth(int& Min, int& Max) {
  int A = 0;
  if (WidthAttr > 0 && !AsPercent)
    A = NonNegative(int64_t{WidthAttr} - M(P::BorderLeftWidth) - M(P::BorderRightWidth) -
                    M(P::PaddingLeft) - M(P::PaddingRight));
  Table->tblWidthAttr = A;
  TBlock::MinMaxWidth(Min, Max);
  if (A > 0) Min = Max = std::max(A, Min);
}

int TTableBlock::FindWidth(int AWidth, int, int) {
  // Auto side margins share the room the table leaves: both centre it, the left alone puts it
  // at the right.
  const bool leftAuto = M(P::MarginLeft) == AutoLength, rightAuto = M(P::MarginRight) == AutoLength;
  // The wrapper carries the outer margins of a captioned table, so they must not count a second
  // time here.
  if (HasCaption) {
    MargArray[P::MarginLeft] = MargArray[P::MarginRight] = 0;
  } else {
    for (P side : {P::MarginLeft, P::MarginRight})
      if (M(side) == AutoLength) MargArray[side] = 0;
    // HSpace and VSpace fill only margins that are zero, which includes automatic side margins
    // just reset.
    if (Floats()) {
      for (P side : {P::MarginLeft, P::MarginRight})
        if (M(side) == 0) MargArray[side] = HSpace;
      for (P side : {P::MarginTop, P::MarginBottom})
        if (M(side) == 0) MargArray[side] = VSpace;
    }
  }
  // The attribute colour applies only where the style sets no background colour.
  if (BkGnd && static_cast<platform::Color>(M(P::BackgroundColor)) == platform::kColorNone)
    MargArray[P::BackgroundColor] = static_cast<int32_t>(BkColor);
  const auto bg = static_cast<platform::Color>(M(P::BackgroundColor));
  // With a background image the table is told not to fill its own background.
  Table->BkGnd = bg != platform::kColorNone && BGImageName.empty();
  Table->BkColor = bg;
  Table->tblHeightAttr = M(P::Height) > 0 ? M(P::Height) : 0;
  const int64_t L = int64_t{M(P::MarginLeft)} + M(P::PaddingLeft) + M(P::BorderLeftWidth);
  const int64_t R = int64_t{M(P::MarginRight)} + M(P::PaddingRight) + M(P::BorderRightWidth);
  const int64_t frame = int64_t{M(P::PaddingLeft)} + M(P::PaddingRight) + M(P::BorderLeftWidth) +
                        M(P::BorderRightWidth);
  // Clears the width of an earlier pass, which would otherwise affect the measuring. With a
  // caption it is kept, since FindWidth1 has just set it.
  if (!HasCaption) Table->tblWidthAttr = 0;
  int W;
  int mn = 0, mx = 0;
  if (WidthAttr < 1) {
    Table->MinMaxWidth(mn, mx);
    W = mx;
    // The table shrinks to the space but not below its minimum: with AWidth 500, L + R = 20 and a
    // maximum of 700, a minimum of 300 gives 480 and a minimum of 550 gives 550.
    if (int64_t{AWidth} - L - R < W) W = std::max<int>(mn, ClampCoord(int64_t{AWidth} - L - R));
  } else if (HasCaption) {
    W = Table->tblWidthAttr;
  } else {
    // A percentage is taken of AWidth and then loses margins and frame; a pixel width loses only
    // the frame. For AWidth 800, a stored 500 and L + R = 20 this gives 380.
    W = AsPercent ? ClampCoord(int64_t{MulDiv(AWidth, WidthAttr, 1000)} - L - R)
                  : ClampCoord(int64_t{WidthAttr} - frame);
    Table->tblWidthAttr = W;
    Table->MinMaxWidth(mn, mx);
    W = std::max(W, mn);
    // Stored again because the minimum may have raised W above what was asked for.
    Table->tblWidthAttr = W;
  }
  W = NonNegative(W);
  MargArray[P::Width] = W;
  // Only the left margin is changed, as it alone moves the table. With room 200, two automatic
  // margins give 100 on the left, and a lone automatic right margin adds nothing.
  if (!HasCaption && !Floats() && (leftAuto || rightAuto) && int64_t{W} + L + R < AWidth) {
    const int room = ClampCoord(int64_t{AWidth} - W - L - R);
    MargArray[P::MarginLeft] = AddCoord(M(P::MarginLeft), leftAuto && rightAuto ? room / 2
                                                          : leftAuto            ? room
                                                                                : 0);
  } else if (M(P::MarginLeft) == 0 && M(P::MarginRight) == 0 && int64_t{W} + L + R < AWidth) {
    const int room = ClampCoord(int64_t{AWidth} - W - L - R);
    if (Justify == Centered)
      MargArray[P::MarginLeft] = room / 2;
    else if (Justify == Right)
      MargArray[P::MarginLeft] = room;
  }
  return W;
}

// Measures the table for its caption wrapper and returns the width with padding and border,
// whereas FindWidth returns the content width alone. The margins are cleared because the wrapper
// has its own.
int TTableBlock::FindWidth1(int AWidth, int ExtMarg) {
  for (P side : {P::MarginLeft, P::MarginRight, P::MarginTop, P::MarginBottom}) MargArray[side] = 0;
  const int64_t L = int64_t{M(P::PaddingLeft)} + M(P::BorderLeftWidth);
  const int64_t R = int64_t{M(P::PaddingRight)} + M(P::BorderRightWidth);
  Table->tblWidthAttr = 0;
  int mn = 0, mx = 0;
  int64_t W;
  if (WidthAttr < 1) {
    Table->MinMaxWidth(mn, mx);
    W = mx;
    if (AWidth - L - R < W) W = std::max<int64_t>(mn, AWidth - L - R);
  } else {
    // A percentage may not push the wrapper's margins out of the space: 100% of 800 with ExtMarg
    // 40 gives 760.
    W = AsPercent ? std::min<int64_t>(MulDiv(AWidth, WidthAttr, 1000), int64_t{AWidth} - ExtMarg)
                  : WidthAttr;
    W -= L + R;
    Table->tblWidthAttr = NonNegative(W);
    Table->MinMaxWidth(mn, mx);
    W = std::max<int64_t>(W, mn);
    Table->tblWidthAttr = NonNegative(W);
  }
  return ClampCoord(W + L + R);
}

int TTableBlock::DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                           TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  TableIndent = 0;
  if (!Floats()) {
    // With X 10, AWidth 500, a left indent of 110 and a right side at 480, the shift is 100 and
    // the width 370. The width must be worked out while X still holds its old value.
    const int A = std::max(IMgr.LeftIndent(Y), X);
    TableIndent = ClampCoord(int64_t{A} - X);
    AWidth = NonNegative(std::min<int64_t>(int64_t{X} + AWidth, IMgr.RightSide(Y)) - A);
    X = A;
  }
  return BlockDrawLogic(X, Y, XRef, YRef, AWidth, AHeight, BlHt, IMgr, MaxWidth, Curs);
}

int TTableBlock::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr,
                       int X, int XRef, int YRef) {
  // The caller's X lacks the shift past the floats, so it is added here, as in Place.
  return TBlock::Draw1(Canvas, ARect, IMgr, AddCoord(X, TableIndent), XRef, YRef);
}

void TTableBlock::Place(TIndentManager& IMgr, int X, int XRef, int YRef) {
  TBlock::Place(IMgr, AddCoord(X, TableIndent), XRef, YRef);
}

void TTableBlock::AddSectionsToList() {
  if (IsDisplayNone()) return;
  Table->AddSectionsToList();
}

// Swaps the system highlight and shadow colours for those of the raised frame while the base class
// paints. The test reads the specified colours in MargArrayO, and the replacements go into
// MargArray.
void TTableBlock::PaintBlockBorder(platform::Canvas& Canvas, const platform::Rect& Outer,
                                   const platform::Rect& Inner) {
  if (BorderStyle == bssNone) return;
  const platform::Color highlight =
      platform::SystemColorValue(platform::SystemColor::ButtonHighlight);
  const platform::Color shadow = platform::SystemColorValue(platform::SystemColor::ButtonShadow);
  // The default frame's system colours follow the page background, as a
  // raised frame does.
  const SideColors raised = FrameColors3D(*FParentSectionList, true);
  const P order[] = {P::BorderLeftColor, P::BorderTopColor, P::BorderRightColor,
                     P::BorderBottomColor};
  const PropValue saved[] = {MargArrayO[order[0]], MargArrayO[order[1]], MargArrayO[order[2]],
                             MargArrayO[order[3]]};
  const int32_t kept[] = {M(order[0]), M(order[1]), M(order[2]), M(order[3])};
  for (int i = 0; i < 4; ++i) {
    const PropValue& v = saved[i];
    if (!v.IsInt()) continue;
    if (v.AsColor() == highlight) MargArray[order[i]] = static_cast<int32_t>(raised[0]);
    if (v.AsColor() == shadow) MargArray[order[i]] = static_cast<int32_t>(raised[2]);
  }
  TBlock::PaintBlockBorder(Canvas, Outer, Inner);
  // The replacements hold for this one call; the computed colours are put back.
  for (int i = 0; i < 4; ++i) MargArray[order[i]] = kept[i];
}

}  // namespace norlo
