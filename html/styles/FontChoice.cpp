/*
 * Turns computed styles into font descriptions: it picks the first listed family that is
 * installed, converts sizes to pixel heights and looks up code pages. FillFontInfo describes one
 * style. BuildLinkFontInfos uses it four times for a link, placing temporary elements on the
 * property stack so that the visited and hover rules apply as if the link were in that state. The
 * results for those states are kept in the style list's LinkStates and reused for links whose own
 * style decides them.
 */
#include "html/styles/FontChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "html/styles/Lengths.h"
#include "html/styles/TFontSizes.h"
#include "html/styles/TPropStack.h"
#include "html/styles/TProperties.h"
#include "html/styles/TStyleList.h"
#include "platform/Arithmetic.h"
#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

using P = PropIndices;

// Pairs a family name a page may use with the face tried in its place. The face still has to be
// installed to be chosen.
struct GenericFamily {
  std::u16string_view Generic;
  std::u16string_view Face;
};

constexpr std::array<GenericFamily, 5> GenericFamilies{{{u"serif", u"Times New Roman"},
                                                        {u"monospace", u"Courier New"},
                                                        {u"sans-serif", u"Arial"},
                                                        {u"cursive", u"Lucida Handwriting"},
                                                        {u"Helvetica", u"Arial"}}};

// Pairs a font character set number with its code page; a set without a row has no known page.
struct CharsetCodePage {
  uint8_t CharSet;
  int CodePage;
};

// 0, 1 and 2 as code pages stand for the system's ANSI, OEM and Macintosh pages.
constexpr std::array<CharsetCodePage, 19> CharsetCodePageTable{{{0, 1252},
                                                                {1, 0},
                                                                {2, 0},
                                                                {77, 2},
                                                                {128, 932},
                                                                {129, 949},
                                                                {130, 1361},
                                                                {134, 936},
                                                                {136, 950},
                                                                {161, 1253},
                                                                {162, 1254},
                                                                {163, 1258},
                                                                {177, 1255},
                                                                {178, 1256},
                                                                {186, 1257},
                                                                {204, 1251},
                                                                {222, 874},
                                                                {238, 1250},
                                                                {255, 1}}};

bool IsQuote(char16_t C) {
  return C == u'"' || C == u'\'';
}

}  // namespace

void ChooseInstalledFont(std::u16string_view List, std::u16string& Name) {
  // Without a platform there is no list of installed fonts, so Name keeps what the caller put
  // there.
  auto* Backend = platform::TryCurrent();
  if (!Backend || List.empty()) return;
  const auto& Installed = Backend->Fonts().InstalledFamilies();
  size_t Start = 0;
  // Takes the entries from left to right and stops at the first installed one. An empty entry, as
  // in "Arial,,Verdana" or after a trailing comma, matches nothing.
  while (Start <= List.size()) {
    const auto Comma = List.find(u',', Start);
    const auto End = Comma == std::u16string_view::npos ? List.size() : Comma;
    std::u16string_view Family = platform::TrimBlanks(List.substr(Start, End - Start));
    for (const auto& G : GenericFamilies)
      if (platform::AsciiEqualsIgnoreCase(Family, G.Generic)) {
        // The quotes are still on at this point, so a quoted "serif" is not mapped; it is looked
        // for as a face of that very name.
        Family = G.Face;
        break;
      }
    if (!Family.empty() && IsQuote(Family.back())) Family.remove_suffix(1);
    // Emptiness is tested again because a lone quote has already been removed by the line above.
    if (!Family.empty() && IsQuote(Family.front())) Family.remove_prefix(1);
    for (const auto& Face : Installed)
      if (!Family.empty() && platform::AsciiEqualsIgnoreCase(Face, Family)) {
        // Name takes the spelling of the list, or of the mapped face, not that of the installed
        // font.
        Name.assign(Family);
        return;
      }
    if (Comma == std::u16string_view::npos) break;
    Start = Comma + 1;
  }
}

void FillFontInfo(const TProperties& Props, ThtFontInfo& Info) {
  // FontBG is taken as it stands; BuildLinkFontInfos calls SetFontBG on each style before passing
  // it here.
  Info.ibgColor = Props.FontBG;
  Info.iColor = Props[P::Color].AsColor();
  const PropValue& Weight = Props[P::FontWeight];
  const int WeightNumber =
      Weight.IsInt() ? Weight.Int() : platform::ParseInteger(Weight.Str()).value_or(0);
  // Searching for "bold" also catches "bolder". Numbers count as bold from 600 up: "700" is bold
  // and "500" is not, and a word that is no number counts as 0.
  Info.iStyle.Bold = Weight.Str().find(u"bold") != std::u16string::npos || WeightNumber > 599;
  Info.iStyle.Italic = Props[P::FontStyle].Is(u"italic") || Props[P::FontStyle].Is(u"oblique");
  Info.iStyle.Underline = Props[P::TextDecoration].Is(u"underline");
  Info.iStyle.StrikeOut = Props[P::TextDecoration].Is(u"line-through");
  Info.iSize = Props[P::FontSize].Number();
  Info.iCharSet = Props.CharSet;
  Info.iCharExtra = Props[P::LetterSpacing];
  // The default name goes in first, because ChooseInstalledFont leaves it untouched when no listed
  // family is installed.
  Info.iName = Props.DefFontname;
  ChooseInstalledFont(Props[P::FontFamily].Str(), Info.iName);
  // Hidden text keeps its room on the line but paints nothing: neither glyphs,
  // decorations nor its background.
  if (Props.GetVisibility() == viHidden) {
    Info.iColor = platform::WithAlpha(Info.iColor, 0);
    Info.ibgColor = platform::kColorNone;
  }
}

int FontHeightForPoints(double Points) {
  // A point is 1/72 inch, so 12 points at 96 pixels per inch give 96 * 12 / 72 = 16, returned as
  // -16, provided the clamp leaves the size alone.
  return -platform::RoundHalfEven(ScreenPixelsPerInch() * TFontSizes::ClampPoints(Points) / 72.0);
}

int FontHeight64ForPoints(double Points) {
  // Positive, unlike the whole-pixel height, and finer: 10 points at 96 pixels per inch are 13.33
  // pixels, which gives 853 sixty-fourths instead of 13 full pixels (832).
  return static_cast<int>(std::lround(ScreenPixelsPerInch() * TFontSizes::ClampPoints(Points) /
                                      72.0 * platform::kSubpixels));
}

// A result of 0 is a page that was found, as for sets 1 and 2, so callers must test whether there
// is a value, not whether it is zero.
std::optional<int> CodePageOfCharset(uint8_t CharSet) {
  for (const auto& Row : CharsetCodePageTable)
    if (Row.CharSet == CharSet) return Row.CodePage;
  return std::nullopt;
}

// Fills the normal state first, then the other three from the kept fonts or by trying the state
// rules. The stack ends as it began, since each temporary element is removed again.
void BuildLinkFontInfos(TProperties& Props, TStyleList& Styles, int Index) {
  auto& Ar = Props.OwnFIArray().Ar;
  Props.SetFontBG();
  FillFontInfo(Props, Ar[lfsNormal]);

  TPropStack* Stack = Props.PropStack;
  // Index must name this very element, not just some valid position, because the states below
  // inherit from the entry found there.
  if (!Stack || Index < 0 || Index >= Stack->Count() || &Stack->GetProp(Index) != &Props) {
    // Not on a stack: no state rules can be told apart from the element.
    Ar[lfsVisited] = Ar[lfsHover] = Ar[lfsHoverVisited] = Ar[lfsNormal];
    return;
  }

  // A temporary element in the given state, inheriting from the element
  // (or state) at Parent, so that state rules see the real ancestors.
  const auto StateOf = [&](int Parent, const std::u16string& Pseudo) -> TProperties& {
    // A copy, so marking it as a state leaves the parent's own record alone.
    ElementRecord Record = Stack->RecordAt(Parent);
    Record.StateOf = true;
    TProperties& T =
        Stack->Insert(Parent + 1, Stack->MakeChild(u"", Stack->GetProp(Parent)), std::move(Record));
    // Applies the rules for the link's own tag, class, id and title under the given pseudo class.
    // Props is still read after the insertion, so Insert must not move existing entries.
    T.Combine(Styles, Props.PropTag, Props.PropClass, Props.PropID, Pseudo, Props.PropTitle,
              Props.PropStyle, Parent);
    T.SetFontBG();
    return T;
  };

  // A link in a link or with a style attribute of its own is rare and left
  // out of the kept fonts, so the link's own style is all they are told by.
  const bool Keep = !Props.InLink && !Props.PropStyle && !Styles.HasContextualStateRules() &&
                    !Styles.HasPartsStateRules();
  // The same test guards reading here and storing at the end, so a link left out neither takes nor
  // leaves a kept entry. A hit returns before the stack is touched.
  if (Keep) {
    if (const LinkStateFontCache::StateFonts* Known = Styles.LinkStates.Find(Props)) {
      Ar[lfsVisited] = Known->Visited;
      Ar[lfsHover] = Known->Hover;
      Ar[lfsHoverVisited] = Known->HoverVisited;
      return;
    }
  }

  FillFontInfo(StateOf(Index, u"visited"), Ar[lfsVisited]);
  // Hover is placed on top of the visited element at Index + 1, so it inherits the visited style
  // and lands at Index + 2.
  FillFontInfo(StateOf(Index + 1, u"hover"), Ar[lfsHoverVisited]);
  // The upper one goes first; removing Index + 1 first would shift it down and make this index
  // wrong.
  Stack->Remove(Index + 2);
  Stack->Remove(Index + 1);
  // With the visited element gone, hover now inherits directly from the link itself.
  FillFontInfo(StateOf(Index, u"hover"), Ar[lfsHover]);
  Stack->Remove(Index + 1);
  if (Keep) Styles.LinkStates.Remember(Props, {Ar[lfsVisited], Ar[lfsHover], Ar[lfsHoverVisited]});
}

}  // namespace norlo
