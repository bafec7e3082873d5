#pragma once
// The enumerated values the style getters answer with.

#include <cstdint>

namespace norlo {

// The flexible and grid boxes come last. Until the layout lays out a grid's items, an
// element with a grid display is built as its tag alone would have it.
enum TPropDisplay {
  pdUnassigned,
  pdBlock,
  pdInline,
  pdInlineBlock,
  pdListItem,
  pdRunIn,
  pdNone,
  pdFlex,
  pdInlineFlex,
  pdGrid,
  pdInlineGrid
};

// Whether the layout lays out boxes of display D as CSS asks: what @supports answers.
constexpr bool DisplayIsLaidOut(TPropDisplay D) {
  return D != pdUnassigned;
}

enum AlignmentType {
  ANone,
  ATop,
  AMiddle,
  ABottom,
  ALeft,
  ARight,
  ABaseline,
  ASub,
  ASuper,
  ACenter
};

enum ClearAttrType { clrNone, clLeft, clRight, clAll };

enum WhiteSpaceType { wsNormal, wsNoWrap, wsPre, wsPreWrap, wsPreLine };

enum ListBulletType {
  lbBlank,
  lbCircle,
  lbDecimal,
  lbDisc,
  lbLowerAlpha,
  lbLowerRoman,
  lbNone,
  lbSquare,
  lbUpperAlpha,
  lbUpperRoman
};

// The numbers are what converted box values carry for the four side styles.
enum BorderStyleType : int32_t {
  bssNone,
  bssSolid,
  bssInset,
  bssOutset,
  bssGroove,
  bssRidge,
  bssDashed,
  bssDotted,
  bssDouble
};

enum PositionType { posStatic, posRelative, posAbsolute, posFixed };

enum VisibilityType { viHidden, viVisible };

enum TextTransformType { txNone, txUpper, txLower };

}  // namespace norlo
