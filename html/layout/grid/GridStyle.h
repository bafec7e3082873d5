#pragma once
// The grid properties of a container and of an item, read once from the
// box's layout style when the box is built: the templates and areas (kept
// there as text), the implicit track sizes, the flow, the gaps and the
// alignment keywords.

#include <optional>
#include <string_view>
#include <vector>

#include "html/layout/BoxAlignment.h"
#include "html/layout/grid/GridPlacement.h"
#include "html/layout/grid/GridTemplateAreas.h"
#include "html/layout/grid/GridTrackList.h"

namespace norlo {
struct BoxLayoutStyle;
}

namespace norlo::grid {

struct GridContainerStyle {
  TrackList Columns, Rows;
  TemplateAreas Areas;
  // grid-auto-columns and grid-auto-rows: the sizes implicit tracks take in
  // turn (auto when empty).
  std::vector<TrackSize> AutoColumns, AutoRows;
  PlacementOptions Flow;
  Breadth ColumnGap = Breadth::Px(0), RowGap = Breadth::Px(0);
  SelfAlign JustifyItems = SelfAlign::Normal, AlignItems = SelfAlign::Normal;
  ContentAlign JustifyContent = ContentAlign::Normal, AlignContent = ContentAlign::Normal;
};

struct GridItemStyle {
  ItemLines Lines;
  SelfAlign JustifySelf = SelfAlign::Auto, AlignSelf = SelfAlign::Auto;
};

GridContainerStyle ReadGridContainerStyle(const BoxLayoutStyle& Style);
GridItemStyle ReadGridItemStyle(const BoxLayoutStyle& Style);

// grid-template's value: the rows, the columns and the areas it sets;
// nullopt when the text is none of its forms.
struct TemplateShorthand {
  TrackList Rows, Columns;
  TemplateAreas Areas;
};
std::optional<TemplateShorthand> ParseGridTemplate(std::u16string_view Text,
                                                   const LengthBasis& Basis);

}  // namespace norlo::grid
