#pragma once
// grid-template-areas: rows of names in strings, each name a rectangle of
// cells. An area gives its sides the line names NAME-start and NAME-end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/layout/grid/GridValueTokens.h"

namespace norlo::grid {

struct NamedArea {
  std::u16string Name;
  // Lines from 0 (the first line of the explicit grid); End is past the last track.
  int RowStart = 0, RowEnd = 0, ColumnStart = 0, ColumnEnd = 0;
};

struct TemplateAreas {
  int Rows = 0, Columns = 0;
  std::vector<NamedArea> Areas;

  const NamedArea* Find(std::u16string_view Name) const;
  bool Empty() const { return Rows == 0; }
};

// Reads the strings of Tokens (each string one row); nullopt when the rows
// differ in length or an area is no rectangle.
std::optional<TemplateAreas> ReadTemplateAreas(const std::vector<std::u16string>& RowTexts);
std::optional<TemplateAreas> ParseTemplateAreas(std::u16string_view Text);

}  // namespace norlo::grid
