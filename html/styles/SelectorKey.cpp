/*
 * Rewrites selector text as key text in three passes: blanks are normalised round the combinators,
 * the result is cut at its blanks, and Canonical rewrites each part. A combinator stays attached
 * to the part written before it, so it travels with that ancestor when the order is turned round.
 * Text that ends up as one part becomes the key by itself and takes no sequence number.
 */
#include "html/styles/SelectorKey.h"

#include <algorithm>
#include <vector>

namespace norlo {

namespace {

constexpr bool IsCombinator(char16_t C) {
  return C == u'>' || C == u'+' || C == u'~';
}

constexpr bool IsComponentChar(char16_t C) {
  return C == u'-' || C == u'_' || (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z') ||
         (C >= u'A' && C <= u'Z');
}

void TrimBlanks(std::u16string& Text) {
  const std::size_t First = Text.find_first_not_of(u' ');
  if (First == std::u16string::npos) {
    Text.clear();
    return;
  }
  Text.erase(0, First);
  Text.erase(Text.find_last_not_of(u' ') + 1);
}

// One "ul>", "h2+" or "a:hover#top" part in canonical order.
std::u16string Canonical(std::u16string_view Part, bool NeedsOrdering) {
  // A lone "*" is returned whole because the loop below skips that character and would leave an
  // empty part.
  if (!NeedsOrdering || Part == u"*") return std::u16string(Part);
  const char16_t Combinator = !Part.empty() && IsCombinator(Part.back()) ? Part.back() : 0;
  if (Combinator) Part.remove_suffix(1);
  std::u16string Tag;
  std::vector<std::u16string> Classes;
  std::vector<std::u16string> IDs;
  std::vector<std::u16string> Pseudos;
  std::size_t I = 0;
  while (I < Part.size()) {
    const std::size_t Start = I;
    const char16_t Lead = Part[I];
    const bool Marked = Lead == u'#' || Lead == u'.' || Lead == u':';
    if (Marked) ++I;
    while (I < Part.size() && IsComponentChar(Part[I])) ++I;
    if (I == Start) {
      ++I;  // a character no component holds
      continue;
    }
    std::u16string Component(Part.substr(Start, I - Start));
    auto AddOnce = [&](std::vector<std::u16string>& List) {
      // A repeated component is dropped, so "p.a.a" and "p.a" give the same key.
      if (std::find(List.begin(), List.end(), Component) == List.end())
        List.push_back(std::move(Component));
    };
    if (!Marked && Tag.empty())
      Tag = std::move(Component);
    else if (Lead == u'.')
      AddOnce(Classes);
    else if (Lead == u'#')
      AddOnce(IDs);
    else if (Lead == u':')
      AddOnce(Pseudos);
  }
  // Only classes are sorted, so "p.b.a" becomes "p.a.b"; ids and pseudo classes keep the order
  // they were written in.
  std::sort(Classes.begin(), Classes.end());
  std::u16string Result = Tag;
  for (const auto& List : {&Classes, &IDs, &Pseudos})
    for (const auto& Component : *List) Result += Component;
  if (Combinator) Result += Combinator;
  return Result;
}

}  // namespace

std::u16string BuildSelectorKey(std::u16string Text, bool NeedsOrdering,
                                const std::function<std::u16string()>& NextSeqNo) {
  TrimBlanks(Text);
  // Blanks left behind by a dropped combinator go in the second trim: "> li" becomes " li" here
  // and "li" there.
  if (!Text.empty() && IsCombinator(Text.front())) Text.erase(0, 1);
  if (!Text.empty() && IsCombinator(Text.back())) Text.pop_back();
  // Every child or sibling combinator sits right after the part before it, with one blank after it.
  std::u16string Spaced;
  Spaced.reserve(Text.size() + 4);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (!IsCombinator(Text[I])) {
      Spaced += Text[I];
      continue;
    }
    while (!Spaced.empty() && Spaced.back() == u' ') Spaced.pop_back();
    Spaced += Text[I];
    Spaced += u' ';
    while (I + 1 < Text.size() && Text[I + 1] == u' ') ++I;
  }
  TrimBlanks(Spaced);
  // Empty text leaves here too. Past this line a blank stands between two non-blank ends, so Parts
  // holds at least two entries and Parts.back() exists.
  if (Spaced.find(u' ') == std::u16string::npos) return Canonical(Spaced, NeedsOrdering);

  // The parts are views into Spaced, which must stay unchanged until the key is built.
  std::vector<std::u16string_view> Parts;
  const std::u16string_view View(Spaced);
  std::size_t Pos = 0;
  while (Pos < View.size()) {
    const std::size_t End = std::min(View.find(u' ', Pos), View.size());
    if (End > Pos) Parts.push_back(View.substr(Pos, End - Pos));
    Pos = End + 1;
  }
  const std::size_t Ancestors = Parts.size() - 1;
  std::u16string Key = Canonical(Parts.back(), NeedsOrdering);
  Key += u' ';
  for (char Digit : std::to_string(Ancestors)) Key += static_cast<char16_t>(Digit);
  Key += NextSeqNo();
  // Counts down from the part before the subject: "div ul> li" appends "ul> " and then "div ".
  for (std::size_t K = Ancestors; K-- > 0;) {
    Key += Canonical(Parts[K], NeedsOrdering);
    Key += u' ';
  }
  return Key;
}

}  // namespace norlo
