#pragma once
// grid-row-start, grid-column-end and their kin: auto, a line by number
// and/or name, or a span of tracks; and the grid-row, grid-column and
// grid-area shorthands that set them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "html/layout/grid/GridValueTokens.h"

namespace norlo::grid {

struct GridLine {
  enum Kind : uint8_t { Auto, Line, Span };
  Kind Type = Auto;
  int Number = 0;       // the Nth line (negative: from the end), or the span's count
  std::u16string Name;  // a line name or area name, or empty
  // A name written alone: an area's side of that name first, else the first line of it.
  bool NameOnly = false;

  static GridLine Nth(int N, std::u16string Name = {}) { return {Line, N, std::move(Name)}; }
  static GridLine SpanOf(int N, std::u16string Name = {}) { return {Span, N, std::move(Name)}; }
  static GridLine Named(std::u16string Name) { return {Line, 1, std::move(Name), true}; }
  bool IsAuto() const { return Type == Auto; }
  bool operator==(const GridLine&) const = default;
};

// One side of a placement; nullopt when the text is no grid line.
std::optional<GridLine> ParseGridLine(std::u16string_view Text);

// The four sides grid-area sets, in its order: row-start, column-start,
// row-end, column-end. A side left out repeats a name given before it, else is auto.
std::optional<std::array<GridLine, 4>> ParseGridArea(std::u16string_view Text);
// grid-row or grid-column: start [/ end].
std::optional<std::array<GridLine, 2>> ParseGridLinePair(std::u16string_view Text);

}  // namespace norlo::grid
