#pragma once
// The column arithmetic of a table, kept apart from the grid so that each
// strategy can be checked on plain numbers: per column a minimum, a maximum
// and a percentage (in tenths of a percent) go in, the final widths come out.
// Every width includes the cell spacing to the left of its column.

#include <cstdint>
#include <vector>

namespace norlo {

struct ColumnWidths {
  std::vector<int> Widths;
  std::vector<int> MinWidths;
  std::vector<int> MaxWidths;
  std::vector<int> Percents;  // tenths of a percent, 1000 = 100 %

  int Count() const { return static_cast<int>(Widths.size()); }
  // NumCols columns, every value 0.
  void Reset(int NumCols);
};

// Sum of a range of values, saturated to the int range.
int SumOf(const std::vector<int>& Values, int First = 0, int Count = -1);

// A cell spanning S columns from First without percentages needs at least
// Need: the spanned values grow in proportion to what they hold (the first
// column takes it all when they hold nothing).
void SpreadSpanProportional(std::vector<int>& Values, int First, int S, int Need);

// The same for the minima and maxima of the percentage pass: a span without
// percentages rescales its columns so that they sum to Min and Max.
void SpreadSpanRescaled(std::vector<int>& Values, int First, int S, int Need, int Total);

// A span that carries a percentage P or covers columns with percentages:
// the percentages are completed or scaled and the excess of Min and Max is
// shared by percentage (or by maximum for the minima when columns are free).
void SpreadSpanWithPercents(ColumnWidths& C, int First, int S, int Min, int Max, int P,
                            bool SpansAll, int TheWidth);

// Widths of a table from its minima and maxima alone (pixel widths, no
// percentages): TablWidth is the width to fill, Specified whether the table
// must take it even when its maxima are narrower.
void WidthsFromMinMax(ColumnWidths& C, int TablWidth, bool Specified);

// A table of given width: percentage columns take their share of TheWidth,
// the others their minimum, and the rest is spread.
void SpecifiedWidthWillFit(ColumnWidths& C, int TheWidth);

// A table of free width that fits in TheWidth: the room beyond the minima is
// spread in proportion to what each column could use.
void FreeWidthWillFit(ColumnWidths& C, int TotalMin, int TotalMax, int TheWidth);

}  // namespace norlo
