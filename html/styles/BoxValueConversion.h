#pragma once
// Box values of an element converted to pixels for a given containing size.

#include "html/styles/BoxValueArrays.h"

namespace norlo {

// Blocks, tables and the body. Top and bottom margins are left to
// ResolveVerticalMargins.
void ConvertBoxValues(const TVMarginArray& VM, int BaseWidth, int BaseHeight, TMarginArray& M,
                      int& AutoCount, int BorderDefault, int EmSize, int ExSize);

// Top and bottom margins; a default vertical margin gives 14 and sets its flag.
void ResolveVerticalMargins(const TVMarginArray& VM, int Base, int EmSize, int ExSize,
                            bool& TopAuto, bool& BottomAuto, TMarginArray& M);

// Images, panels and form controls: margins, border widths, width and height.
void ConvertInlineBoxValues(const TVMarginArray& VM, int Base, TMarginArray& M, int EmSize,
                            int ExSize);

// The four paddings of a table cell; a percentage comes out as its negative
// number (10% gives -10) for the table layout to resolve.
void ConvertCellPaddings(const TVMarginArray& VM, int EmSize, int ExSize, TMarginArray& M);

// Border width of one side, shared by the block and inline rules.
int ConvertBorderWidth(const PropValue& Width, const PropValue& Style, int Base, int BorderDefault,
                       int EmSize, int ExSize);

// "none", "solid", ... as a BorderStyleType; unknown names give bssNone.
int BorderStyleFromName(std::u16string_view Name);

}  // namespace norlo
