#pragma once
// One laid-out line of a text section.

#include <vector>

#include "html/layout/BorderRec.h"
#include "html/layout/LineFragment.h"

namespace norlo {

struct LineRec {
  int Start = 0;        // first character (index into the section's text)
  int Top = 0;          // document Y of the line's top at the last layout
  int SpaceBefore = 0;  // space above the text
  int SpaceAfter = 0;   // space below the text
  int LineHt = 0;       // height of the text (tallest font)
  int LineImgHt = 0;    // height including floats that started on the line
  int Ln = 0;           // characters in the line (0 for a spacer)
  int Descent = 0;
  int LineIndent = 0;  // X of the first character relative to the section's X
  int DrawWidth = 0;   // width between the left indent and the right side
  int Spaces = 0;      // break characters to stretch for full justification
  int Extra = 0;       // pixels spread over them
  // Inline border pieces on this line, measured once the page is laid out.
  std::vector<BorderRec> BorderList;
  // The line's fragments: FragmentCount of them from FirstFragment in the
  // section's list, or, for a line of one fragment (most lines: one run of
  // text), that one kept here (FirstFragment -1), so that such a section
  // needs no list.
  int FirstFragment = 0;
  int FragmentCount = 0;
  LineFragment OnlyFragment;
  bool Shy = false;  // the line ends at a soft hyphen

  int Height() const { return SpaceBefore + LineHt + SpaceAfter; }
};

}  // namespace norlo
