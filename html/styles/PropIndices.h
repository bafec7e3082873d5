#pragma once
// The 66 computed-style slots, in their fixed order, with the CSS name under
// which sheets and style attributes address each one.

#include <array>
#include <optional>
#include <string_view>

namespace norlo {

enum class PropIndices : int {
  FontFamily,
  FontSize,
  FontStyle,
  FontWeight,
  TextAlign,
  TextDecoration,
  LetterSpacing,
  BorderStyle,
  Color,
  BackgroundColor,
  BorderColor,
  MarginTop,
  MarginRight,
  MarginBottom,
  MarginLeft,
  PaddingTop,
  PaddingRight,
  PaddingBottom,
  PaddingLeft,
  BorderTopWidth,
  BorderRightWidth,
  BorderBottomWidth,
  BorderLeftWidth,
  BorderTopColor,
  BorderRightColor,
  BorderBottomColor,
  BorderLeftColor,
  BorderTopStyle,
  BorderRightStyle,
  BorderBottomStyle,
  BorderLeftStyle,
  Width,
  Height,
  TopPos,
  BottomPos,
  RightPos,
  LeftPos,
  Visibility,
  LineHeight,
  BackgroundImage,
  BackgroundPosition,
  BackgroundRepeat,
  BackgroundAttachment,
  VerticalAlign,
  Position,
  ZIndex,
  ListStyleType,
  ListStyleImage,
  Float,
  Clear,
  TextIndent,
  PageBreakBefore,
  PageBreakAfter,
  PageBreakInside,
  TextTransform,
  WordWrap,
  FontVariant,
  BorderCollapse,
  OverFlow,
  piDisplay,
  piEmptyCells,
  WhiteSpace,
  MinWidth,
  MaxWidth,
  MinHeight,
  MaxHeight,
};

inline constexpr int PropCount = 66;

constexpr int Idx(PropIndices P) {
  return static_cast<int>(P);
}
constexpr PropIndices PropAt(int Index) {
  return static_cast<PropIndices>(Index);
}

// Box slots (margins through offsets): a fresh object holds UnsetLength there.
constexpr bool IsBoxSlot(PropIndices P) {
  return Idx(P) >= Idx(PropIndices::MarginTop) && Idx(P) <= Idx(PropIndices::LeftPos);
}

// "font-size" for FontSize, and so on.
std::u16string_view PropCssName(PropIndices P);
// The slot a CSS name addresses (exact, lower-case names), or nothing.
std::optional<PropIndices> FindPropByCssName(std::u16string_view Name);
// Whether a child element starts with its parent's value.
bool IsInheritedProp(PropIndices P);

}  // namespace norlo
