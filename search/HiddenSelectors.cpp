/*
 * Scans style sheets for top-level rules that hide their elements and keeps the plain class and id
 * names those rules select. AddSheet strips comments, steps from block to block and hands the
 * selectors of a hiding rule on to be split and stored. Both name lists stay sorted and free of
 * duplicates, which the binary search behind Hides relies on.
 */
#include "search/HiddenSelectors.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace norlo::search {

namespace {

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// Every unit from 0x80 up counts, surrogate halves included, so non-ASCII names pass; a backslash
// does not, which keeps escaped selectors out.
bool IsNameChar(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') ||
         C == u'-' || C == u'_' || C >= 0x80;
}

std::u16string_view Trimmed(std::u16string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

std::u16string WithoutComments(std::u16string_view Sheet) {
  std::u16string Out;
  Out.reserve(Sheet.size());
  std::size_t At = 0;
  while (At < Sheet.size()) {
    const std::size_t Open = Sheet.find(u"/*", At);
    if (Open == std::u16string_view::npos) {
      Out.append(Sheet.substr(At));
      break;
    }
    Out.append(Sheet.substr(At, Open - At));
    Out += u' ';
    const std::size_t Close = Sheet.find(u"*/", Open + 2);
    if (Close == std::u16string_view::npos) break;
    At = Close + 2;
  }
  return Out;
}

// Where the block opened at Open ends (its "}"), or the text's end.
std::size_t BlockEnd(std::u16string_view Text, std::size_t Open) {
  // Open must be the place of a "{", so that Depth is 1 before a "}" can lower it.
  std::size_t Depth = 0;
  for (std::size_t At = Open; At < Text.size(); ++At) {
    if (Text[At] == u'{') ++Depth;
    if (Text[At] == u'}' && --Depth == 0) return At;
  }
  return Text.size();
}

// Whether declarations set "display: none".
bool DeclaresDisplayNone(std::u16string_view Declarations) {
  std::u16string Packed;
  for (const char16_t C : Declarations)
    if (!IsBlank(C)) Packed += platform::AsciiToLower(C);
  constexpr std::u16string_view Wanted = u"display:none";
  for (std::size_t At = Packed.find(Wanted); At != std::u16string::npos;
       At = Packed.find(Wanted, At + 1)) {
    // Both neighbours are checked: "x-display:none" and "display:nonesuch" fail,
    // "display:none!important" passes.
    const bool Starts = At == 0 || Packed[At - 1] == u';' || Packed[At - 1] == u'{';
    const std::size_t After = At + Wanted.size();
    if (Starts && (After == Packed.size() || !IsNameChar(Packed[After]))) return true;
  }
  return false;
}

}  // namespace

void HiddenSelectors::AddSheet(std::u16string_view Sheet) {
  const std::u16string Text = WithoutComments(Sheet.substr(0, MaxSheetChars));
  std::size_t At = 0;
  while (At < Text.size()) {
    const std::size_t Open = Text.find_first_of(u"{;}", At);
    if (Open == std::u16string::npos) break;
    if (Text[Open] != u'{') {  // an at-rule without a block, or a stray brace
      // The next prelude begins after the ";", so an "@import" line does not become part of the
      // selector that follows it.
      At = Open + 1;
      continue;
    }
    const std::u16string_view Prelude = Trimmed(std::u16string_view(Text).substr(At, Open - At));
    const std::size_t Close = BlockEnd(Text, Open);
    if (!Prelude.starts_with(u'@') &&
        DeclaresDisplayNone(std::u16string_view(Text).substr(Open + 1, Close - Open - 1)))
      AddSelectorList(Prelude);
    // Stepping over the whole block keeps rules nested in @media from being taken for top-level
    // ones. After an unclosed block At lies past the end and the loop stops.
    At = Close + 1;
  }
}

void HiddenSelectors::AddSelectorList(std::u16string_view Selectors) {
  std::size_t At = 0;
  while (At <= Selectors.size()) {
    const std::size_t End = std::min(Selectors.find(u',', At), Selectors.size());
    const std::u16string_view One = Trimmed(Selectors.substr(At, End - At));
    // A further ".", a blank or ":" is no name character, so ".a.b", ".a p" and ".a:hover" are all
    // dropped.
    if (One.size() > 1 && (One[0] == u'.' || One[0] == u'#') &&
        std::all_of(One.begin() + 1, One.end(), IsNameChar))
      AddName(One[0] == u'.' ? FClasses : FIds, One.substr(1));
    At = End + 1;
  }
}

void HiddenSelectors::AddName(std::vector<std::u16string>& Names, std::u16string_view Name) {
  // The limit is shared by classes and ids, so many classes leave less room for ids.
  if (FClasses.size() + FIds.size() >= MaxNames) return;
  const auto Where = std::lower_bound(Names.begin(), Names.end(), Name);
  if (Where == Names.end() || *Where != Name) Names.insert(Where, std::u16string(Name));
}

void HiddenSelectors::Add(const HiddenSelectors& Other) {
  for (const std::u16string& Name : Other.FClasses) AddName(FClasses, Name);
  for (const std::u16string& Name : Other.FIds) AddName(FIds, Name);
}

bool HiddenSelectors::Holds(const std::vector<std::u16string>& Names, std::u16string_view Name) {
  return std::binary_search(Names.begin(), Names.end(), Name);
}

bool HiddenSelectors::Hides(const TAttributeList& Attributes) const {
  if (Empty()) return false;
  // The id is compared as one trimmed value; the class attribute below is a list, tested name by
  // name.
  if (const TAttribute* Id = Attributes.Find(IDSy); Id && Holds(FIds, Trimmed(Id->Name)))
    return true;
  const TAttribute* Class = Attributes.Find(ClassSy);
  if (!Class) return false;
  const std::u16string_view Names = Class->Name;
  std::size_t At = 0;
  while (At < Names.size()) {
    while (At < Names.size() && IsBlank(Names[At])) ++At;
    std::size_t End = At;
    while (End < Names.size() && !IsBlank(Names[End])) ++End;
    if (End > At && Holds(FClasses, Names.substr(At, End - At))) return true;
    At = End;
  }
  return false;
}

}  // namespace norlo::search
