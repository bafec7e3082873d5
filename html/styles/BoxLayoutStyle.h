#pragma once
// What the layout reads of the further properties (ExtraProps.h) of one box, taken
// from its element's style when the box is built (the style itself is gone once the
// page is read), with em, ex and the absolute units already in pixels.
//
//   if (const BoxLayoutStyle* S = Block.LayoutStyle()) ...   // null: every value initial
//   const BoxLayoutStyle& S = Block.LayoutStyleOrInitial();
//
// A block keeps one only when some such property was set on its element (or a flexible
// or grid display asked for one), so a plain paragraph pays a null pointer. Lengths
// that may hold a percentage are BoxLength: pixels plus a percentage of the size the
// property refers to, resolved where that size is known (Resolve). Track lists, areas
// and named grid lines stay text for the grid layout to read.

#include <cstdint>
#include <memory>
#include <string>

#include "html/styles/StyleEnums.h"
#include "platform/Color.h"

namespace norlo {

class CalcExpression;
class TProperties;

// A length that may be auto, a keyword, or Px plus Percent % of a reference size. A
// min(), max() or clamp() over percentages is no such sum: it is kept whole (Math)
// and worked out for each reference size.
struct BoxLength {
  enum class Kind : uint8_t { Auto, Length, Content, Normal, None };
  Kind Is = Kind::Auto;
  float Px = 0;
  float Percent = 0;
  std::shared_ptr<const CalcExpression> Math;  // em and ex already in px

  bool IsLength() const { return Is == Kind::Length; }
  // Whether the value depends on the reference size.
  bool HasPercent() const { return IsLength() && (Percent != 0 || Math); }
  // The pixels for a reference size (the containing block's width, say); Otherwise
  // for what is not a length.
  int Resolve(int Reference, int Otherwise = 0) const;
  bool operator==(const BoxLength& O) const {
    return Is == O.Is && Px == O.Px && Percent == O.Percent && Math == O.Math;
  }

  static BoxLength Pixels(float P) { return {Kind::Length, P, 0, nullptr}; }
  static BoxLength Sum(float P, float Pc) { return {Kind::Length, P, Pc, nullptr}; }
  static BoxLength Keyword(Kind K) { return {K, 0, 0, nullptr}; }
};

// The positions and distributions of the box alignment properties.
enum class StyleAlign : uint8_t {
  Auto,  // align-self and justify-self: as the container's *-items say
  Normal,
  Stretch,
  Start,
  End,
  FlexStart,
  FlexEnd,
  SelfStart,
  SelfEnd,
  Center,
  Left,
  Right,
  Baseline,
  LastBaseline,
  SpaceBetween,
  SpaceAround,
  SpaceEvenly,
  Legacy,  // justify-items: legacy (with LegacyPosition)
};

struct StyleAlignment {
  StyleAlign Position = StyleAlign::Normal;
  bool Safe = false;                               // "safe center": never overflows the start
  StyleAlign LegacyPosition = StyleAlign::Normal;  // "legacy center": Left, Right or Center
  bool operator==(const StyleAlignment&) const = default;
};

enum class BoxSizingKind : uint8_t { ContentBox, BorderBox };
enum class OverflowKind : uint8_t { Visible, Hidden, Clip, Scroll, Auto };
enum class FlexDirectionKind : uint8_t { Row, RowReverse, Column, ColumnReverse };
enum class FlexWrapKind : uint8_t { NoWrap, Wrap, WrapReverse };
enum class TextOverflowKind : uint8_t { Clip, Ellipsis, String };

// One end of a grid item's placement: auto, line Number (negative from the end) of
// lines called Name (any line when empty), or a span of Number lines called Name.
struct GridLine {
  enum class Kind : uint8_t { Auto, Line, Span };
  Kind Is = Kind::Auto;
  int Number = 0;
  std::u16string Name;
  bool operator==(const GridLine&) const = default;
};

struct BoxLayoutStyle {
  // --- the box -----------------------------------------------------------------
  BoxSizingKind BoxSizing = BoxSizingKind::ContentBox;
  // Horizontal and vertical radius of each corner: top left, top right, bottom
  // right, bottom left; percentages are of the border box's width and height.
  BoxLength RadiusX[4] = {BoxLength::Pixels(0), BoxLength::Pixels(0), BoxLength::Pixels(0),
                          BoxLength::Pixels(0)};
  BoxLength RadiusY[4] = {BoxLength::Pixels(0), BoxLength::Pixels(0), BoxLength::Pixels(0),
                          BoxLength::Pixels(0)};
  float Opacity = 1;
  std::u16string BoxShadow;  // "none" or the shadow list as declared (lengths in px)
  // The outline; OutlineColor is the text colour when the style says currentcolor.
  int OutlineWidth = 3;
  BorderStyleType OutlineStyle = bssNone;
  bool OutlineAuto = false;  // "outline-style: auto", drawn as solid
  platform::Color OutlineColor = 0;
  int OutlineOffset = 0;
  // overflow-x and overflow-y, each falling back to overflow.
  OverflowKind OverflowX = OverflowKind::Visible;
  OverflowKind OverflowY = OverflowKind::Visible;
  TextOverflowKind TextOverflow = TextOverflowKind::Clip;
  std::u16string TextOverflowString;  // the string, quotes removed, for String

  // --- a flexible box and its items ------------------------------------------------
  FlexDirectionKind FlexDirection = FlexDirectionKind::Row;
  FlexWrapKind FlexWrap = FlexWrapKind::NoWrap;
  int Order = 0;
  float FlexGrow = 0;
  float FlexShrink = 1;
  BoxLength FlexBasis;  // Auto, Content or a length (percentages of the container's main size)

  // --- box alignment (flexible and grid boxes) ------------------------------------
  StyleAlignment JustifyContent, AlignContent, AlignItems, JustifyItems;
  StyleAlignment AlignSelf{StyleAlign::Auto}, JustifySelf{StyleAlign::Auto};
  // Kind Normal when not given (no gap in a flexible or grid box).
  BoxLength RowGap = BoxLength::Keyword(BoxLength::Kind::Normal);
  BoxLength ColumnGap = BoxLength::Keyword(BoxLength::Kind::Normal);

  // --- a grid and its items ----------------------------------------------------------
  // As declared ("none" when not), blanks collapsed, lower case, rem and the viewport
  // units in px; em and % are left for the grid to resolve (EmPixels).
  std::u16string GridTemplateColumns = u"none", GridTemplateRows = u"none";
  std::u16string GridTemplateAreas = u"none";  // the strings, quotes kept
  std::u16string GridTemplate;                 // the grid-template shorthand as written, if any
  std::u16string GridAutoColumns = u"auto", GridAutoRows = u"auto";
  bool GridAutoFlowColumn = false, GridAutoFlowDense = false;
  GridLine GridRowStart, GridRowEnd, GridColumnStart, GridColumnEnd;
  // The element's em in pixels, for the lengths left in text.
  int EmPixels = 0;

  // The style of a box made for Prop (whose font is made: GetFont), or null when all
  // of it would be initial. A flexible or grid display always gets one.
  static std::unique_ptr<const BoxLayoutStyle> From(TProperties& Prop);
  // Every value initial.
  static const BoxLayoutStyle& Initial();
};

}  // namespace norlo
