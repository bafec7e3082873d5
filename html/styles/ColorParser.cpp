/*
 * Reads a colour as written in a style or an attribute into a platform colour. ParseColor trims
 * and lowercases the text, looks in a one-entry cache, and then picks one reader by what the text
 * contains: the rgb notation, the hsl notation, a colour name or hex digits. The first two share
 * FunctionArguments, which cuts the bracketed part into pieces that point into the text.
 * Unreadable numbers fall back to a default, so those two notations fail just when their brackets
 * are missing. The readers rely on lowercase input, and the caller's result is written only on
 * success.
 */
#include "html/styles/ColorParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Arithmetic.h"
#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

using platform::Color;

// Written as 0xRRGGBB, stored with red in the low byte.
constexpr Color Rgb(uint32_t RRGGBB) {
  return platform::Rgb(static_cast<uint8_t>(RRGGBB >> 16), static_cast<uint8_t>(RRGGBB >> 8),
                       static_cast<uint8_t>(RRGGBB));
}

// The flag marks the value as an index into the system colours, not as red, green and blue.
constexpr Color Sys(int Index) {
  return platform::kSystemColorFlag | static_cast<Color>(Index);
}

struct NamedColor {
  std::u16string_view Name;
  Color Value;
};

// Matched as written: "hightlighttext" is a colour, "highlighttext" is not.
constexpr NamedColor ColorNameTable[] = {
    {u"transparent", platform::kColorNone},
    {u"black", Rgb(0x000000)},
    {u"maroon", Rgb(0x800000)},
    {u"green", Rgb(0x008000)},
    {u"olive", Rgb(0x808000)},
    {u"navy", Rgb(0x000080)},
    {u"purple", Rgb(0x800080)},
    {u"teal", Rgb(0x008080)},
    {u"gray", Rgb(0x808080)},
    {u"silver", Rgb(0xC0C0C0)},
    {u"red", Rgb(0xFF0000)},
    {u"lime", Rgb(0x00FF00)},
    {u"yellow", Rgb(0xFFFF00)},
    {u"blue", Rgb(0x0000FF)},
    {u"fuchsia", Rgb(0xFF00FF)},
    {u"aqua", Rgb(0x00FFFF)},
    {u"white", Rgb(0xFFFFFF)},
    {u"aliceblue", Rgb(0xF0F8FF)},
    {u"antiquewhite", Rgb(0xFAEBD7)},
    {u"aquamarine", Rgb(0x7FFFD4)},
    {u"azure", Rgb(0xF0FFFF)},
    {u"beige", Rgb(0xF5F5DC)},
    {u"bisque", Rgb(0xFFE4C4)},
    {u"blanchedalmond", Rgb(0xFFEBCD)},
    {u"blueviolet", Rgb(0x8A2BE2)},
    {u"brown", Rgb(0xA52A2A)},
    {u"burlywood", Rgb(0xDEB887)},
    {u"cadetblue", Rgb(0x5F9EA0)},
    {u"chartreuse", Rgb(0x7FFF00)},
    {u"chocolate", Rgb(0xD2691E)},
    {u"coral", Rgb(0xFF7F50)},
    {u"cornflowerblue", Rgb(0x6495ED)},
    {u"cornsilk", Rgb(0xFFF8DC)},
    {u"crimson", Rgb(0xDC1436)},
    {u"cyan", Rgb(0x00FFFF)},
    {u"darkblue", Rgb(0x00008B)},
    {u"darkcyan", Rgb(0x008B8B)},
    {u"darkgoldenrod", Rgb(0xB8860B)},
    {u"darkgray", Rgb(0xA9A9A9)},
    {u"darkgreen", Rgb(0x006400)},
    {u"darkkhaki", Rgb(0xBDB76B)},
    {u"darkmagenta", Rgb(0x8B008B)},
    {u"darkolivegreen", Rgb(0x556B2F)},
    {u"darkorange", Rgb(0xFF8C00)},
    {u"darkorchid", Rgb(0x9932CC)},
    {u"darkred", Rgb(0x8B0000)},
    {u"darksalmon", Rgb(0xE9967A)},
    {u"darkseagreen", Rgb(0x8FBC8F)},
    {u"darkslateblue", Rgb(0x483D8B)},
    {u"darkslategray", Rgb(0x2F4F4F)},
    {u"darkturquoise", Rgb(0x00CED1)},
    {u"darkviolet", Rgb(0x9400D3)},
    {u"deeppink", Rgb(0xFF1493)},
    {u"deepskyblue", Rgb(0x00BFFF)},
    {u"dimgray", Rgb(0x696969)},
    {u"dodgerblue", Rgb(0x1E90FF)},
    {u"firebrick", Rgb(0xB22222)},
    {u"floralwhite", Rgb(0xFFFAF0)},
    {u"forestgreen", Rgb(0x228B22)},
    {u"gainsboro", Rgb(0xDCDCDC)},
    {u"ghostwhite", Rgb(0xF8F8FF)},
    {u"gold", Rgb(0xFFD700)},
    {u"goldenrod", Rgb(0xDAA520)},
    {u"greenyellow", Rgb(0xADFF2F)},
    {u"honeydew", Rgb(0xF0FFF0)},
    {u"hotpink", Rgb(0xFF69B4)},
    {u"indianred", Rgb(0xCD5C5C)},
    {u"indigo", Rgb(0x4B0082)},
    {u"ivory", Rgb(0xFFFFF0)},
    {u"khaki", Rgb(0xF0E68C)},
    {u"lavender", Rgb(0xE6E6FA)},
    {u"lavenderblush", Rgb(0xFFF0F5)},
    {u"lawngreen", Rgb(0x7CFC00)},
    {u"lemonchiffon", Rgb(0xFFFACD)},
    {u"lightblue", Rgb(0xADD8E6)},
    {u"lightcoral", Rgb(0xF08080)},
    {u"lightcyan", Rgb(0xE0FFFF)},
    {u"lightgoldenrodyellow", Rgb(0xFAFAD2)},
    {u"lightgreen", Rgb(0x90EE90)},
    {u"lightgray", Rgb(0xD3D3D3)},
    {u"lightpink", Rgb(0xFFB6C1)},
    {u"lightsalmon", Rgb(0xFFA07A)},
    {u"lightseagreen", Rgb(0x20B2AA)},
    {u"lightskyblue", Rgb(0x87CEFA)},
    {u"lightslategray", Rgb(0x778899)},
    {u"lightsteelblue", Rgb(0xB0C4DE)},
    {u"lightyellow", Rgb(0xFFFFE0)},
    {u"limegreen", Rgb(0x32CD32)},
    {u"linen", Rgb(0xFAF0E6)},
    {u"magenta", Rgb(0xFF00FF)},
    {u"mediumaquamarine", Rgb(0x66CDAA)},
    {u"mediumblue", Rgb(0x0000CD)},
    {u"mediumorchid", Rgb(0xBA55D3)},
    {u"mediumpurple", Rgb(0x9370DB)},
    {u"mediumseagreen", Rgb(0x3CB371)},
    {u"mediumslateblue", Rgb(0x7B68EE)},
    {u"mediumspringgreen", Rgb(0x00FA9A)},
    {u"mediumturquoise", Rgb(0x48D1CC)},
    {u"mediumvioletred", Rgb(0xC71585)},
    {u"midnightblue", Rgb(0x191970)},
    {u"mintcream", Rgb(0xF5FFFA)},
    {u"mistyrose", Rgb(0xFFE4E1)},
    {u"moccasin", Rgb(0xFFE4B5)},
    {u"navajowhite", Rgb(0xFFDEAD)},
    {u"oldlace", Rgb(0xFDF5E6)},
    {u"olivedrab", Rgb(0x6B8E23)},
    {u"orange", Rgb(0xFFA500)},
    {u"orangered", Rgb(0xFF4500)},
    {u"orchid", Rgb(0xDA70D6)},
    {u"palegoldenrod", Rgb(0xEEE8AA)},
    {u"palegreen", Rgb(0x98FB98)},
    {u"paleturquoise", Rgb(0xAFEEEE)},
    {u"palevioletred", Rgb(0xDB7093)},
    {u"papayawhip", Rgb(0xFFEFD5)},
    {u"peachpuff", Rgb(0xFFDAB9)},
    {u"peru", Rgb(0xCD853F)},
    {u"pink", Rgb(0xFFC0CB)},
    {u"plum", Rgb(0xDDA0DD)},
    {u"powderblue", Rgb(0xB0E0E6)},
    {u"rosybrown", Rgb(0xBC8F8F)},
    {u"royalblue", Rgb(0x4169E1)},
    {u"saddlebrown", Rgb(0x8B4513)},
    {u"salmon", Rgb(0xFA8072)},
    {u"sandybrown", Rgb(0xF4A460)},
    {u"seagreen", Rgb(0x2E8B57)},
    {u"seashell", Rgb(0xFFF5EE)},
    {u"sienna", Rgb(0xA0522D)},
    {u"skyblue", Rgb(0x87CEEB)},
    {u"slateblue", Rgb(0x6A5ACD)},
    {u"slategray", Rgb(0x708090)},
    {u"snow", Rgb(0xFFFAFA)},
    {u"springgreen", Rgb(0x00FF7F)},
    {u"steelblue", Rgb(0x4682B4)},
    {u"tan", Rgb(0xD2B48C)},
    {u"thistle", Rgb(0xD8BFD8)},
    {u"tomato", Rgb(0xFF6347)},
    {u"turquoise", Rgb(0x40E0D0)},
    {u"violet", Rgb(0xEE82EE)},
    {u"wheat", Rgb(0xF5DEB3)},
    {u"whitesmoke", Rgb(0xF5F5F5)},
    {u"yellowgreen", Rgb(0x9ACD32)},
    {u"grey", Rgb(0x808080)},
    {u"darkgrey", Rgb(0xA9A9A9)},
    {u"darkslategrey", Rgb(0x2F4F4F)},
    {u"dimgrey", Rgb(0x696969)},
    {u"lightgrey", Rgb(0xD3D3D3)},
    {u"lightslategrey", Rgb(0x778899)},
    {u"slategrey", Rgb(0x708090)},
    {u"background", Sys(1)},
    {u"activecaption", Sys(2)},
    {u"inactivecaption", Sys(3)},
    {u"menu", Sys(4)},
    {u"window", Sys(5)},
    {u"windowframe", Sys(6)},
    {u"menutext", Sys(7)},
    {u"windowtext", Sys(8)},
    {u"captiontext", Sys(9)},
    {u"activeborder", Sys(10)},
    {u"inactiveborder", Sys(11)},
    {u"appworkspace", Sys(12)},
    {u"highlight", Sys(13)},
    {u"hightlighttext", Sys(14)},
    {u"buttonface", Sys(15)},
    {u"buttonshadow", Sys(16)},
    {u"graytext", Sys(17)},
    {u"buttontext", Sys(18)},
    {u"inactivecaptiontext", Sys(19)},
    {u"buttonhighlight", Sys(20)},
    {u"threeddarkshadow", Sys(21)},
    {u"threedlightshadow", Sys(20)},
    {u"infotext", Sys(23)},
    {u"infobackground", Sys(24)},
    {u"scrollbar", Sys(0)},
    {u"threedface", Sys(15)},
    {u"threedhighlight", Sys(22)},
    {u"threedshadow", Sys(16)},
};

// Sorts a copy of the table on the first call and keeps it for the rest of the run, so
// ColorNameTable may list its names in any order. The initialisation of a local static is done
// once even when several threads arrive together. Should a name appear twice, the stable sort
// keeps the earlier entry in front, where lower_bound finds it.
const std::vector<NamedColor>& SortedColorNames() {
  static const auto Names = [] {
    std::vector<NamedColor> V(std::begin(ColorNameTable), std::end(ColorNameTable));
    std::stable_sort(V.begin(), V.end(),
                     [](const auto& A, const auto& B) { return A.Name < B.Name; });
    return V;
  }();
  return Names;
}

bool FindColorName(std::u16string_view Name, Color& C) {
  const auto& Names = SortedColorNames();
  const auto It =
      std::lower_bound(Names.begin(), Names.end(), Name,
                       [](const NamedColor& E, std::u16string_view N) { return E.Name < N; });
  // lower_bound gives the first name not less than Name, which may be a different one, so equality
  // is checked here. C stays as it was on a miss.
  if (It == Names.end() || It->Name != Name) return false;
  C = It->Value;
  return true;
}

// One red, green or blue value: "20%" gives 51, and text that can't be read gives 0.
int RgbComponent(std::u16string_view Text) {
  Text = platform::TrimBlanks(Text);
  int V = 0;
  if (const auto Percent = Text.find(u'%'); Percent != std::u16string_view::npos) {
    std::u16string Number(Text);
    Number.erase(Percent, 1);
    V = platform::RoundHalfEven(platform::ParseNumber(Number).value_or(0.0) * 2.55);
  } else {
    V = platform::ParseInteger(Text).value_or(0);
  }
  // Callers cast the result to a byte, where an unclamped 300 would wrap round to 44.
  return std::clamp(V, 0, 255);
}

// The arguments between the parentheses of a colour function: separated by commas, or
// in the newer notation by spaces with the opacity after a "/". At least three (missing
// ones empty), at most four; null when the parentheses are missing.
std::optional<std::vector<std::u16string_view>> FunctionArguments(std::u16string_view S,
                                                                  std::u16string_view Name) {
  // Name has to occur in S, which ParseColor has tested. The search for the bracket then passes
  // over the "a" of "rgba(" or "hsla(".
  S = S.substr(S.find(Name) + Name.size());
  const auto Open = S.find(u'(');
  const auto Close = Open == std::u16string_view::npos ? Open : S.find(u')', Open);
  if (Close == std::u16string_view::npos) return std::nullopt;
  std::u16string_view Inner = platform::TrimBlanks(S.substr(Open + 1, Close - Open - 1));
  // One comma anywhere settles the notation for the whole list. With commas, blanks and "/" do not
  // separate.
  const std::u16string_view Separators = Inner.find(u',') != std::u16string_view::npos
                                             ? std::u16string_view(u",")
                                             : std::u16string_view(u" \t\r\n/");
  std::vector<std::u16string_view> Args;
  // Stops after three pieces, so what remains goes whole into the fourth. An empty piece between
  // two commas keeps its place: "1,,3" gives "1", an empty piece and "3".
  while (!Inner.empty() && Args.size() < 3) {
    const auto End = Inner.find_first_of(Separators);
    Args.push_back(platform::TrimBlanks(Inner.substr(0, End)));
    Inner = End == std::u16string_view::npos ? std::u16string_view() : Inner.substr(End + 1);
    // Without this, a run of blanks would give empty pieces. In "1 2 3 / 0.5" it also removes the
    // "/" and leaves "0.5" as the opacity.
    while (!Inner.empty() &&
           (Inner.front() <= u' ' || (Separators.size() > 1 && Inner.front() == u'/')))
      Inner.remove_prefix(1);
  }
  if (!Inner.empty()) Args.push_back(platform::TrimBlanks(Inner));
  // Callers read the first three pieces without checking the count; "rgb(10)" therefore gives 10,
  // 0, 0.
  Args.resize(std::max<std::size_t>(Args.size(), 3));
  return Args;
}

// Opacity written as a number from 0 to 1 or as a percentage; a missing one is opaque.
uint8_t AlphaComponent(std::u16string_view Text) {
  if (Text.empty()) return 255;
  const bool Percent = Text.back() == u'%';
  // Text that can't be read counts as 1, fully opaque. "50%" and "0.5" both come to 127.5, which
  // rounds to 128.
  double V = platform::ParseNumber(Percent ? Text.substr(0, Text.size() - 1) : Text).value_or(1.0);
  if (Percent) V /= 100;
  return static_cast<uint8_t>(std::clamp(platform::RoundHalfEven(V * 255), 0, 255));
}

// A colour with its opacity: a wholly transparent one is "transparent" itself.
Color Translucent(Color Rgb, uint8_t Alpha) {
  return Alpha == 0 ? platform::kColorNone : platform::WithAlpha(Rgb, Alpha);
}

bool ParseRgbNotation(std::u16string_view S, Color& C) {
  const auto Args = FunctionArguments(S, u"rgb");
  if (!Args) return false;
  const Color Rgb = platform::Rgb(static_cast<uint8_t>(RgbComponent((*Args)[0])),
                                  static_cast<uint8_t>(RgbComponent((*Args)[1])),
                                  static_cast<uint8_t>(RgbComponent((*Args)[2])));
  // The count of pieces decides, not the name: "rgb(0, 0, 0, 0.5)" is read the same as with
  // "rgba".
  C = Args->size() > 3 ? Translucent(Rgb, AlphaComponent((*Args)[3])) : Rgb;
  return true;
}

// hsl(hue, saturation%, lightness%) with an optional opacity, as CSS Color 3 converts it.
bool ParseHslNotation(std::u16string_view S, Color& C) {
  const auto Args = FunctionArguments(S, u"hsl");
  if (!Args) return false;
  // Drops whatever follows the last digit or point, so "120deg" and "50%" read as 120 and 50.
  auto Number = [](std::u16string_view Text) {
    while (!Text.empty() && !(platform::IsAsciiDigit(Text.back()) || Text.back() == u'.'))
      Text.remove_suffix(1);  // "deg", "%"
    return platform::ParseNumber(Text).value_or(0.0);
  };
  // Brings the hue into the range from 0 to 1 turn. fmod keeps the sign, so -90 gives -0.25 and
  // the next line makes it 0.75; 480 gives a third, like 120.
  double Hue = std::fmod(Number((*Args)[0]) / 360.0, 1.0);
  if (Hue < 0) Hue += 1;
  const double Sat = std::clamp(Number((*Args)[1]) / 100.0, 0.0, 1.0);
  const double Light = std::clamp(Number((*Args)[2]) / 100.0, 0.0, 1.0);
  // M2 is the highest and M1 the lowest value a channel can take. For hsl(120, 100%, 50%) they are
  // 1 and 0, and the result is pure green, 0x00FF00. With a saturation of 0 both equal Light,
  // which gives a grey.
  const double M2 = Light <= 0.5 ? Light * (Sat + 1) : Light + Sat - Light * Sat;
  const double M1 = Light * 2 - M2;
  // Rises from M1 to M2 over the first sixth of the turn, stays at M2 up to a half, falls back by
  // two thirds and is M1 from there on.
  auto Channel = [M1, M2](double H) {
    // The callers shift the hue by a third either way, which can leave the range by less than one
    // turn, so one step brings it back.
    if (H < 0) H += 1;
    if (H > 1) H -= 1;
    double V = M1;
    if (H * 6 < 1)
      V = M1 + (M2 - M1) * H * 6;
    else if (H * 2 < 1)
      V = M2;
    else if (H * 3 < 2)
      V = M1 + (M2 - M1) * (2.0 / 3 - H) * 6;
    return static_cast<uint8_t>(std::clamp(platform::RoundHalfEven(V * 255), 0, 255));
  };
  const Color Rgb = platform::Rgb(Channel(Hue + 1.0 / 3), Channel(Hue), Channel(Hue - 1.0 / 3));
  C = Args->size() > 3 ? Translucent(Rgb, AlphaComponent((*Args)[3])) : Rgb;
  return true;
}

bool ParseHexNotation(std::u16string_view S, bool NeedHash, Color& C) {
  // Whatever stands before the last "#" is ignored. Without any "#" the whole text is tried as
  // digits, if NeedHash allows it.
  const auto Hash = S.rfind(u'#');
  if (Hash == std::u16string_view::npos) {
    if (NeedHash) return false;
  } else {
    S = S.substr(Hash + 1);
  }
  S = platform::TrimBlanks(S);
  std::u16string Digits(S);
  // Short notation writes each digit twice: "f80" becomes "ff8800".
  if (!Digits.empty() && Digits.size() <= 3) {
    std::u16string Doubled;
    for (const char16_t D : Digits) Doubled.append(2, D);
    Digits = Doubled;
  }
  // Eight digits fill the 32 bits of V, so the shifts below can't push any digit out.
  if (Digits.empty() || Digits.size() > 8) return false;
  uint32_t V = 0;
  for (const char16_t D : Digits) {
    int Digit = 0;
    if (D >= u'0' && D <= u'9')
      Digit = D - u'0';
    else if (D >= u'a' && D <= u'f')
      Digit = D - u'a' + 10;
    else
      return false;
    V = (V << 4) | static_cast<uint32_t>(Digit);
  }
  C = Rgb(V & 0xFFFFFF);
  return true;
}

// The last text read and its colour; repeated colours (common in tables)
// cost one comparison. Whether a "#" was required is part of the key, so a
// bare "fff" accepted for an attribute is not taken as a colour later where
// the "#" is needed.
struct ColorCache {
  std::u16string Text;
  bool NeedHash = false;
  // False until a first success. Otherwise blank text without NeedHash would match the empty Text
  // and come out as colour 0.
  bool Valid = false;
  Color Value = 0;
};

// One entry per thread, so no lock is needed.
thread_local ColorCache Cache;

}  // namespace

bool ParseColor(std::u16string_view Text, bool NeedHash, Color& Result) {
  if (Text.empty()) return false;
  const std::u16string S = platform::AsciiLowerCase(platform::TrimBlanks(Text));
  if (Cache.Valid && Cache.NeedHash == NeedHash && Cache.Text == S) {
    Result = Cache.Value;
    return true;
  }
  // The notation is found by its name anywhere in the text, and the choice is final: an rgb or hsl
  // text that fails is not tried as a name or hex digits.
  Color C = 0;
  bool Found = false;
  if (S.find(u"rgb") != std::u16string::npos)
    Found = ParseRgbNotation(S, C);
  else if (S.find(u"hsl") != std::u16string::npos)
    Found = ParseHslNotation(S, C);
  else if ((S.empty() || S[0] != u'#') && FindColorName(S, C))
    Found = true;
  else
    Found = ParseHexNotation(S, NeedHash, C);
  // Failures are not cached, so they leave both Result and the last good entry as they were.
  if (!Found) return false;
  Cache = {S, NeedHash, true, C};
  Result = C;
  return true;
}

}  // namespace norlo
