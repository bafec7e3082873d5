#pragma once
// The properties beyond the 66 fixed slots: box and outline painting, overflow per
// axis, generated content, and the flexible and grid boxes. An element holds only
// those set on it or inherited by it (ExtraPropTable), so a plain paragraph pays
// nothing for them.
//
// Values are checked when they are read, so an invalid one is dropped as CSS drops it,
// and stored in a normal form:
//  - keywords as their lower-case words, single blanks between them ("safe center");
//  - lengths as their text ("12px", "1.5em", "50%"); rem, ch and the viewport units
//    become px when the element's style is worked out, em and % where the box is built
//    (BoxLayoutStyle);
//  - numbers (opacity, flex-grow, flex-shrink) as doubles, order as an integer,
//    outline-color as a colour or the keyword "currentcolor";
//  - track lists, areas, grid lines, shadows, content and counters as their declared
//    text, blanks collapsed, for the layout that reads them.
// Besides its value, an entry may hold "inherit" (resolved when the element's style is
// worked out) and, in a rule, "initial" (the entry is then removed from the element).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "html/styles/PropValue.h"

namespace norlo {

enum class ExtraProp : uint8_t {
  BoxSizing,
  BorderTopLeftRadius,
  BorderTopRightRadius,
  BorderBottomRightRadius,
  BorderBottomLeftRadius,
  Opacity,
  BoxShadow,
  OutlineWidth,
  OutlineStyle,
  OutlineColor,
  OutlineOffset,
  OverflowX,
  OverflowY,
  TextOverflow,
  Content,
  Quotes,
  CounterReset,
  CounterIncrement,
  ColumnCount,  // read and kept; nothing lays out columns
  FlexDirection,
  FlexWrap,
  Order,
  FlexGrow,
  FlexShrink,
  FlexBasis,
  JustifyContent,
  AlignItems,
  AlignSelf,
  AlignContent,
  JustifyItems,
  JustifySelf,
  RowGap,
  ColumnGap,
  GridTemplateColumns,
  GridTemplateRows,
  GridTemplateAreas,
  // The grid-template shorthand as written, for a form the expansion did not take apart.
  GridTemplate,
  GridAutoColumns,
  GridAutoRows,
  GridAutoFlow,
  GridRowStart,
  GridRowEnd,
  GridColumnStart,
  GridColumnEnd,
  BorderSpacing,  // as declared: one or two lengths
};

inline constexpr int ExtraPropCount = static_cast<int>(ExtraProp::BorderSpacing) + 1;

// The keyword that gives a property its initial value.
inline constexpr const char16_t* InitialKeyword = u"initial";

// "box-sizing" for BoxSizing, and so on; GridTemplate answers "grid-template".
std::u16string_view ExtraPropCssName(ExtraProp P);
// The property a CSS name addresses (exact, lower-case names), or nothing.
std::optional<ExtraProp> FindExtraPropByCssName(std::u16string_view Name);
// Whether a child element starts with its parent's value.
bool IsInheritedExtraProp(ExtraProp P);
// Whether the layout does what P asks: everything but columns (flexible boxes, grids,
// their items, the gaps and the box alignment are laid out). What @supports answers.
constexpr bool IsLaidOutProp(ExtraProp P) {
  return P < ExtraProp::ColumnCount || P >= ExtraProp::FlexDirection;
}
// Whether the value of this property keeps its letters' case (strings in it are shown
// or matched as written).
bool KeepsValueCase(std::u16string_view Name);

// The stored form of a declared value, or nothing when the value is invalid for P.
// "inherit", "initial" and "unset" come back as "inherit" or "initial".
std::optional<PropValue> ParseExtraValue(ExtraProp P, std::u16string_view Value);

}  // namespace norlo
