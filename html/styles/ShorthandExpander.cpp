/*
 * Turns one shorthand declaration into longhand ones, passed one by one to the caller's Emit. Find
 * gives a name its number in one run that covers the plain shorthands, inset, the logical names
 * and the layout shorthands, and Expand picks the expansion by that number. The value should have
 * gone through ShorthandValue in between. The background, border and list-style expansions lift
 * functions such as url(...) out of a copy of the text first, because the word split would cut
 * them at blanks and slashes; what remains is told apart word by word. Nothing is kept between
 * calls.
 */
#include "html/styles/ShorthandExpander.h"

#include <algorithm>
#include <array>
#include <span>

#include "html/styles/ColorParser.h"
#include "html/styles/ExtraProps.h"
#include "html/styles/LayoutShorthands.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

constexpr std::array<std::u16string_view, 13> kShorthands = {
    u"margin",       u"padding",       u"border-width", u"border", u"border-top",
    u"border-right", u"border-bottom", u"border-left",  u"font",   u"background",
    u"list-style",   u"border-color",  u"border-style",
};

// The order must match kShorthands: Find returns a position in that table and Expand switches on
// these names.
enum Shorthand {
  shMargin,
  shPadding,
  shBorderWidth,
  shBorder,
  shBorderTop,
  shBorderRight,
  shBorderBottom,
  shBorderLeft,
  shFont,
  shBackground,
  shListStyle,
  shBorderColor,
  shBorderStyle,
};

// The logical names sheets use, onto the physical sides: pages here are set left to
// right and top to bottom, so the inline start is the left and the block start the top.
// A name with two sides takes one word for both or a word for each, start first.
struct LogicalName {
  std::u16string_view Name;
  std::u16string_view Start;
  std::u16string_view End;  // empty for a name of one side
};
// A name's position here is part of its number, added to kFirstLogical by Find and taken off again
// by Expand.
constexpr LogicalName kLogicalNames[] = {
    {u"margin-inline", u"margin-left", u"margin-right"},
    {u"margin-block", u"margin-top", u"margin-bottom"},
    {u"margin-inline-start", u"margin-left", u""},
    {u"margin-inline-end", u"margin-right", u""},
    {u"margin-block-start", u"margin-top", u""},
    {u"margin-block-end", u"margin-bottom", u""},
    {u"padding-inline", u"padding-left", u"padding-right"},
    {u"padding-block", u"padding-top", u"padding-bottom"},
    {u"padding-inline-start", u"padding-left", u""},
    {u"padding-inline-end", u"padding-right", u""},
    {u"padding-block-start", u"padding-top", u""},
    {u"padding-block-end", u"padding-bottom", u""},
    {u"inset-inline", u"left", u"right"},
    {u"inset-block", u"top", u"bottom"},
    {u"inset-inline-start", u"left", u""},
    {u"inset-inline-end", u"right", u""},
    {u"inset-block-start", u"top", u""},
    {u"inset-block-end", u"bottom", u""},
    {u"inline-size", u"width", u""},
    {u"block-size", u"height", u""},
    {u"min-inline-size", u"min-width", u""},
    {u"max-inline-size", u"max-width", u""},
    {u"min-block-size", u"min-height", u""},
    {u"max-block-size", u"max-height", u""},
};
// "inset" sets the four offsets as "margin" sets the four margins.
constexpr int kInset = static_cast<int>(kShorthands.size());
// Each range starts where the one before it ends, so a name added to a table moves the later
// numbers. With 13 shorthands, inset is 13, the logical names start at 14 and, being 24, put the
// first layout shorthand at 38.
constexpr int kFirstLogical = kInset + 1;
// Then the shorthands of the further properties (LayoutShorthands.h).
constexpr int kFirstLayout = kFirstLogical + static_cast<int>(std::size(kLogicalNames));

// ExpandFont tells the property from the position: 0 and 1 are slants, 2 to 5 weights, 6 the
// variant and the rest sizes. A word added here must stand in its group, and the bounds there must
// move with it. "normal" counts as a weight.
constexpr std::array<std::u16string_view, 16> kFontKeywords = {
    u"italic",     u"oblique", u"normal",  u"bolder",   u"lighter", u"bold",
    u"small-caps", u"larger",  u"smaller", u"xx-small", u"x-small", u"small",
    u"medium",     u"large",   u"x-large", u"xx-large",
};

constexpr std::array<std::u16string_view, 9> kBorderStyles = {
    u"none", u"solid", u"dashed", u"dotted", u"double", u"groove", u"inset", u"outset", u"ridge",
};

// Highest word index, not a count: 6 lets seven words through and 3 lets four.
constexpr int LongWordsMax = 6;
constexpr int BoxWordsMax = 3;

int IndexIn(std::u16string_view Word, std::span<const std::u16string_view> Table) {
  for (std::size_t I = 0; I < Table.size(); ++I)
    if (Table[I] == Word) return static_cast<int>(I);
  return -1;
}

// "border-", "top" and "-width" give "border-top-width"; with both ends empty, as for inset, the
// side name stands alone.
std::u16string Side(std::u16string_view Prefix, std::u16string_view SideName,
                    std::u16string_view Suffix) {
  std::u16string Name(Prefix);
  Name += SideName;
  Name += Suffix;
  return Name;
}

// Where the first colour function (rgb, rgba, hsl, hsla) starts in Text, or npos.
std::size_t FindColorFunction(const std::u16string& Text) {
  // npos is the largest value of its type, so a function that is not found never wins the minimum.
  std::size_t First = std::u16string::npos;
  for (const std::u16string_view Name : {u"rgb(", u"rgba(", u"hsl(", u"hsla("})
    First = std::min(First, Text.find(Name));
  return First;
}

// Only whether the word can be read as a colour matters here; the colour itself is dropped.
bool IsColor(const std::u16string& Word) {
  platform::Color Unused = 0;
  return ParseColor(Word, true, Unused);
}

// margin, padding and the border width/colour/style boxes: one to four words
// for top, right, bottom, left.
void ExpandBox(std::u16string_view Prefix, std::u16string_view Suffix, const std::u16string& Value,
               const ShorthandExpander::Emit& Out) {
  if (Value.empty()) return;
  const std::vector<std::u16string> W = ShorthandExpander::SplitWords(Value, BoxWordsMax);
  if (W.empty()) return;
  // All four sides start at the first word and later words take over their sides: "1px 2px 3px"
  // gives top 1px, right and left 2px, bottom 3px. With one word the four stay equal.
  const std::u16string* Top = &W[0];
  const std::u16string* Right = &W[0];
  const std::u16string* Bottom = &W[0];
  const std::u16string* Left = &W[0];
  if (W.size() >= 2) Right = Left = &W[1];
  if (W.size() >= 3) Bottom = &W[2];
  if (W.size() >= 4) Left = &W[3];
  Out(Side(Prefix, u"top", Suffix), *Top);
  Out(Side(Prefix, u"right", Suffix), *Right);
  Out(Side(Prefix, u"bottom", Suffix), *Bottom);
  Out(Side(Prefix, u"left", Suffix), *Left);
}

// A name of one side passes its value on unsplit. A name of two sides splits it: "margin-inline:
// 1px 2px" gives margin-left 1px and margin-right 2px, and a single word goes to both. An empty
// value emits nothing.
void ExpandLogical(const LogicalName& Logical, const std::u16string& Value,
                   const ShorthandExpander::Emit& Out) {
  if (Logical.End.empty()) {
    if (!Value.empty()) Out(std::u16string(Logical.Start), Value);
    return;
  }
  const std::vector<std::u16string> W = ShorthandExpander::SplitWords(Value, 1);
  if (W.empty()) return;
  Out(std::u16string(Logical.Start), W[0]);
  Out(std::u16string(Logical.End), W.size() >= 2 ? W[1] : W[0]);
}

// Each word goes out as soon as its property is known. "bold 14px/22px arial" gives font-weight
// bold, font-size 14px and line-height 22px, then font-family arial, and last font-style and
// font-variant as normal.
void ExpandFont(const std::u16string& Value, const ShorthandExpander::Emit& Out) {
  // Held back until all words are read, so that a later family word replaces an earlier one and a
  // single declaration goes out.
  std::u16string Family;
  // What the shorthand leaves out returns to its first value, as in every
  // browser: a font rule undoes a line height, a slant or a weight set before.
  bool Style = false, Weight = false, Variant = false, LineHeight = false;
  for (const std::u16string& Word : ShorthandExpander::SplitWords(Value, LongWordsMax)) {
    if (Word.empty()) continue;
    // SplitWords has already cut "14px/22px" in two, so the line height comes as a word that opens
    // with the slash.
    if (Word.front() == u'/') {
      Out(u"line-height", Word.substr(1));
      LineHeight = true;
      continue;
    }
    const int Keyword = IndexIn(Word, kFontKeywords);
    if (Keyword >= 0) {
      if (Keyword <= 1) {
        Out(u"font-style", Word);
        Style = true;
      } else if (Keyword <= 5) {
        Out(u"font-weight", Word);
        Weight = true;
      } else if (Keyword == 6) {
        Out(u"font-variant", Word);
        Variant = true;
      } else {
        Out(u"font-size", Word);
      }
    } else if (!platform::IsAsciiDigit(Word.front()) && Word.front() != u'.') {
      Family = Word;  // a family of several words must be quoted
    } else if (const std::size_t Slash = Word.find(u'/'); Slash != std::u16string::npos) {
      // A size with its line height: "14px/22px".
      Out(u"font-size", Word.substr(0, Slash));
      if (Slash + 1 < Word.size()) {
        Out(u"line-height", Word.substr(Slash + 1));
        LineHeight = true;
      }
    } else {
      // Sizes are below 100 or carry a unit; a bare larger number is a weight
      // this rule does not take.
      const std::optional<int> Whole = platform::ParseInteger(Word);
      // Marking the weight as set holds back the "normal" below: "700 14px arial" emits no
      // font-weight, and one declared before stands.
      if (!Whole || *Whole < 100)
        Out(u"font-size", Word);
      else
        Weight = true;
    }
  }
  if (!Family.empty()) Out(u"font-family", Family);
  // The resets wait until every word has been seen. Size and family have none: when left out, they
  // emit nothing.
  if (!Style) Out(u"font-style", u"normal");
  if (!Weight) Out(u"font-weight", u"normal");
  if (!Variant) Out(u"font-variant", u"normal");
  if (!LineHeight) Out(u"line-height", u"normal");
}

// Works by elimination: each pass emits the words it knows and clears them, so that no later pass
// takes them again, and what is left over is the position. "url(a.png) #fff no-repeat left top"
// gives the image, the colour, the repeat and then "left top " with a closing blank.
void ExpandBackground(const std::u16string& Value, const ShorthandExpander::UrlRewriter& Rewrite,
                      const ShorthandExpander::Emit& Out) {
  std::u16string Rest = Value;
  for (const std::u16string& Group :
       ShorthandExpander::ExtractFunctionGroups(Rest, LongWordsMax, false)) {
    if (FindColorFunction(Group) != std::u16string::npos)
      Out(u"background-color", Group);
    else if (Group.find(u"url(") != std::u16string::npos)
      Out(u"background-image", Rewrite ? Rewrite(Group) : Group);
  }
  std::vector<std::u16string> Words = ShorthandExpander::SplitWords(Rest, LongWordsMax);
  for (std::u16string& Word : Words) {
    if (Word.empty()) continue;
    if (IsColor(Word)) {
      Out(u"background-color", Word);
      Word.clear();
    } else if (Word == u"none") {
      Out(u"background-image", u"none");
      Out(u"background-color", u"transparent");
      Word.clear();
    }
  }
  for (std::u16string& Word : Words) {
    // Matching a part of the word takes in "no-repeat" and "repeat-x" as well as "repeat".
    if (!Word.empty() && Word.find(u"repeat") != std::u16string::npos) {
      Out(u"background-repeat", Word);
      Word.clear();
    }
  }
  for (std::u16string& Word : Words) {
    if (Word == u"fixed" || Word == u"scroll") {
      Out(u"background-attachment", Word);
      Word.clear();
    }
  }
  // These point into Words, which must not change from here on.
  std::vector<const std::u16string*> Left;
  for (const std::u16string& Word : Words)
    if (!Word.empty()) Left.push_back(&Word);
  if (Left.empty()) return;
  std::u16string Position;
  // The position is made of the last two words left over, or of the only one; earlier ones are
  // dropped.
  if (Left.size() >= 2) {
    Position = *Left[Left.size() - 2];
    Position += u' ';
  }
  Position += *Left.back();
  Position += u' ';
  Out(u"background-position", Position);
}

// Words are told apart by what they are, so their order is free: a colour, a known style, and
// anything else is a width. For "border" itself the width goes out once for each side, while
// colour and style go out under the single names "border-color" and "border-style".
void ExpandBorder(const std::u16string& Name, const std::u16string& Value,
                  const ShorthandExpander::Emit& Out) {
  const std::u16string Color = Name + u"-color";
  std::u16string Rest = Value;
  // Lifted out before the split, so blanks inside a colour function do not break it up. A group
  // that is no colour is dropped.
  for (const std::u16string& Group :
       ShorthandExpander::ExtractFunctionGroups(Rest, LongWordsMax, false))
    if (IsColor(Group)) Out(Color, Group);
  for (const std::u16string& Word : ShorthandExpander::SplitWords(Rest, LongWordsMax)) {
    if (Word.empty()) continue;
    if (IsColor(Word)) {
      Out(Color, Word);
    } else if (IndexIn(Word, kBorderStyles) >= 0) {
      Out(Name + u"-style", Word);
    } else if (Name == u"border") {
      for (std::u16string_view S : {u"top", u"right", u"bottom", u"left"})
        Out(Side(u"border-", S, u"-width"), Word);
    } else {
      Out(Name + u"-width", Word);
    }
  }
}

void ExpandListStyle(const std::u16string& Value, const ShorthandExpander::UrlRewriter& Rewrite,
                     const ShorthandExpander::Emit& Out) {
  // Only url(...) groups are asked for, so each can go out as the image without a further test.
  std::u16string Rest = Value;
  for (const std::u16string& Group :
       ShorthandExpander::ExtractFunctionGroups(Rest, LongWordsMax, true))
    Out(u"list-style-image", Rewrite ? Rewrite(Group) : Group);
  for (const std::u16string& Word : ShorthandExpander::SplitWords(Rest, LongWordsMax))
    if (!Word.empty()) Out(u"list-style-type", Word);
}

}  // namespace

// Names are compared exactly, so they must arrive in lower case.
int ShorthandExpander::Find(std::u16string_view Name) {
  const int Index = IndexIn(Name, kShorthands);
  if (Index >= 0) return Index;
  if (Name == u"inset") return kInset;
  for (std::size_t I = 0; I < std::size(kLogicalNames); ++I)
    if (kLogicalNames[I].Name == Name) return kFirstLogical + static_cast<int>(I);
  if (const int Layout = FindLayoutShorthand(Name); Layout >= 0) return kFirstLayout + Layout;
  return -1;
}

void ShorthandExpander::Expand(int Index, const std::u16string& Value, const UrlRewriter& Rewrite,
                               const Emit& Out) {
  switch (Index) {
    case shMargin: return ExpandBox(u"margin-", u"", Value, Out);
    case shPadding: return ExpandBox(u"padding-", u"", Value, Out);
    case shBorderWidth: return ExpandBox(u"border-", u"-width", Value, Out);
    case shBorderColor: return ExpandBox(u"border-", u"-color", Value, Out);
    case shBorderStyle: return ExpandBox(u"border-", u"-style", Value, Out);
    case shBorder:
    case shBorderTop:
    case shBorderRight:
    case shBorderBottom:
    case shBorderLeft:
      // The number leads back to the name, which ExpandBorder needs to build its longhand names.
      return ExpandBorder(std::u16string(kShorthands[static_cast<std::size_t>(Index)]), Value, Out);
    case shFont: return ExpandFont(Value, Out);
    case shBackground: return ExpandBackground(Value, Rewrite, Out);
    case shListStyle: return ExpandListStyle(Value, Rewrite, Out);
    case kInset: return ExpandBox(u"", u"", Value, Out);
    default:
      // The highest range is tested first, because a layout number would pass the logical test too
      // and index past the end of that table.
      if (Index >= kFirstLayout) return ExpandLayoutShorthand(Index - kFirstLayout, Value, Out);
      if (Index >= kFirstLogical)
        return ExpandLogical(kLogicalNames[static_cast<std::size_t>(Index - kFirstLogical)], Value,
                             Out);
      // Left for a negative index, such as the -1 of Find: nothing is emitted.
      return;
  }
}

// Two characters are needed, or a lone quote would count as both ends. Only the first and last
// characters are compared, so a value of two quoted strings loses its outer quotes as well; the
// two functions below exempt the properties where that matters.
std::u16string ShorthandExpander::StripQuotes(const std::u16string& V) {
  if (V.size() >= 2 && (V.front() == u'"' || V.front() == u'\'') && V.back() == V.front())
    return V.substr(1, V.size() - 2);
  return V;
}

std::u16string ShorthandExpander::DeclaredValue(std::u16string_view Name, const std::u16string& V) {
  // The further properties read their strings themselves: "a b" "c d" is two strings.
  return FindExtraPropByCssName(Name) ? V : StripQuotes(V);
}

// Stripped of its quotes, a font value that is just "My Font" would be split into two families, of
// which ExpandFont keeps the last.
std::u16string ShorthandExpander::ShorthandValue(std::u16string_view Name,
                                                 const std::u16string& V) {
  // The font rule needs the quotes of family names.
  return Name == u"font" || FindLayoutShorthand(Name) >= 0 ? V : StripQuotes(V);
}

std::vector<std::u16string> ShorthandExpander::SplitWords(std::u16string_view Text, int MaxIndex) {
  // Trim, collapse blanks, and join "a, b" into one word.
  std::u16string Clean;
  Clean.reserve(Text.size());
  for (char16_t C : Text) {
    // Testing the last character kept, not the last one read, does all three in one pass: in "a,
    // b" both blanks find the comma before them, which leaves "a,b".
    if (C == u' ' && (Clean.empty() || Clean.back() == u' ' || Clean.back() == u',')) continue;
    Clean += C;
  }
  while (!Clean.empty() && Clean.back() == u' ') Clean.pop_back();

  const std::size_t MaxWords = static_cast<std::size_t>(MaxIndex) + 1;
  std::vector<std::u16string> Words;
  std::size_t Pos = 0;
  // Words past the limit are dropped. None is ever empty, since Clean has no leading or doubled
  // blank.
  while (Words.size() < MaxWords && Pos < Clean.size()) {
    std::u16string Word;
    while (Pos < Clean.size() && Clean[Pos] != u' ') {
      const char16_t C = Clean[Pos++];
      Word += C;
      // A quote carries everything up to its match into the word, blanks and the other kind of
      // quote included. One that is never closed runs to the end of the text.
      if (C == u'"' || C == u'\'') {
        while (Pos < Clean.size() && Clean[Pos] != C) Word += Clean[Pos++];
        if (Pos < Clean.size()) Word += Clean[Pos++];
      }
    }
    ++Pos;  // the blank that ends the word
    // Searched from the second character, so a word that opens with a slash stays whole instead of
    // leaving an empty one before it. Only the first slash found cuts: "a/b/c" gives "a" and
    // "/b/c".
    const std::size_t Slash = Word.find(u'/', 1);
    if (Slash == std::u16string::npos) {
      Words.push_back(std::move(Word));
    } else {
      Words.push_back(Word.substr(0, Slash));
      // The cut can fill the last place, and then the part from the slash on is dropped.
      if (Words.size() < MaxWords) Words.push_back(Word.substr(Slash));
    }
  }
  return Words;
}

// Text is shortened in place, so callers that need the full value pass a copy. "url(a.png)
// rgb(1,2,3) x" gives the two groups and leaves "x" behind two blanks, which SplitWords trims.
// Colour functions are looked for only once no url( is left.
std::vector<std::u16string> ShorthandExpander::ExtractFunctionGroups(std::u16string& Text,
                                                                     int MaxIndex, bool UrlOnly) {
  std::vector<std::u16string> Groups;
  const std::size_t MaxGroups = static_cast<std::size_t>(MaxIndex) + 1;
  while (Groups.size() < MaxGroups && !Text.empty()) {
    std::size_t Start = Text.find(u"url(");
    if (Start == std::u16string::npos && !UrlOnly) Start = FindColorFunction(Text);
    if (Start == std::u16string::npos) break;
    const std::size_t End = Text.find(u')');
    // An unclosed group ends the search and stays in Text, where the caller's word split meets it.
    if (End == std::u16string::npos || End < Start) break;
    Groups.push_back(Text.substr(Start, End - Start + 1));
    Text.erase(Start, End - Start + 1);
  }
  return Groups;
}

}  // namespace norlo
