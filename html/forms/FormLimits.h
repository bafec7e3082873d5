#pragma once
// Bounds on what a page may ask of its form controls, so that a hostile page
// cannot make giant windows or millions of them.

namespace norlo::forms {

inline constexpr int kMaxControlsPerDocument = 5000;
inline constexpr int kMaxOptionsPerSelect = 10000;
inline constexpr int kMaxEditSize = 500;  // characters shown by an edit box
inline constexpr int kMaxListRows = 100;  // rows shown by a list box
inline constexpr int kMaxTextAreaRows = 500;
inline constexpr int kMaxTextAreaCols = 1000;
inline constexpr int kMaxLength = 1 << 20;        // characters an edit box takes
inline constexpr int kMaxControlExtent = 8000;    // pixels, either side
inline constexpr int kMaxTextAreaText = 1 << 22;  // characters of a text area's initial text
inline constexpr int kOffScreenLeft = -4000;      // where a control waits until it is placed

}  // namespace norlo::forms
