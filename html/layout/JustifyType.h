#pragma once
// Horizontal alignment of text lines and blocks, from text-align.

#include "html/styles/TProperties.h"

namespace norlo {

enum JustifyType { Left, Centered, Right, FullJustify };

// "right", "center" and "justify" (when AllowFull) map to their values;
// anything else is Left.
inline JustifyType JustifyFromProperties(const TProperties& Prop, bool AllowFull) {
  const PropValue& v = Prop[PropIndices::TextAlign];
  if (v.Is(u"right")) return Right;
  if (v.Is(u"center")) return Centered;
  if (AllowFull && v.Is(u"justify")) return FullJustify;
  return Left;
}

}  // namespace norlo
