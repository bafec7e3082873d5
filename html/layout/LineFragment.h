#pragma once
// One piece of a laid-out line, as layout leaves it for painting and for the
// position queries: a run of text in one font, an object standing in the
// line, a float the line queues, or a form control. Horizontal positions are
// relative to the X the section is painted at (its origin), so that one set
// of fragments serves every paint offset; vertical positions are document
// coordinates.

#include <cstdint>

namespace norlo {

struct LineFragment {
  enum class Kind : std::uint8_t { Text, Object, Float, Control };

  Kind Type = Kind::Text;
  int Start = 0;       // first character (index into the section's text)
  int End = 0;         // one past the last
  int X = 0;           // left edge, from the section's origin
  int Width = 0;       // as painted, with the line's justification
  int Run = -1;        // index of the font run the fragment starts in
  int BreakIndex = 0;  // break characters of the line before the fragment (justification)
  // Object and Control: document y of its top. Float: the y the line queues it at.
  int Top = 0;
};

}  // namespace norlo
