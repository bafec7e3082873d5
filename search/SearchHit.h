#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace norlo::search {

// A marked stretch of an excerpt, in UTF-16 units.
struct TextMark {
  std::size_t Begin = 0;
  std::size_t Length = 0;
};

// One of the places an API symbol has, for choosing among them.
struct SymbolTopic {
  std::u16string Page;
  std::u16string Anchor;
  std::u16string PageTitle;
  std::u16string Heading;  // the heading at the place; empty above the first

  std::u16string Target() const { return Anchor.empty() ? Page : Page + u"#" + Anchor; }
};

// One result of a query. Text is UTF-16, as the rest of the program keeps it.
struct SearchHit {
  enum class Kind { Symbol, Title, Heading, Text };

  Kind Found = Kind::Text;
  std::u16string Symbol;      // a symbol hit: the name as its page writes it
  std::u16string SymbolKind;  // "function", "type", …; empty when the page does not tell
  // A symbol with several places: every one, the hit's own first (the
  // reader chooses a topic); empty when it has one.
  std::vector<SymbolTopic> Topics;
  std::u16string Page;       // the member name
  std::u16string PageTitle;  // the page's title, or its member name when it has none
  std::u16string Heading;    // the heading at or before the hit; empty above the first
  std::u16string Anchor;     // where to scroll: the anchor at or before the hit; empty for the top
  std::u16string Excerpt;    // one line of text around the hit
  std::vector<TextMark> Marks;
  std::u16string MatchedText;  // the matched words as the page writes them
  double Score = 0;

  // The link target that opens the hit: the page, with "#" and the anchor when there is one.
  std::u16string Target() const { return Anchor.empty() ? Page : Page + u"#" + Anchor; }
};

// "symbol", "title", "heading" or "text".
constexpr const char* HitKindName(SearchHit::Kind Kind) {
  switch (Kind) {
    case SearchHit::Kind::Symbol: return "symbol";
    case SearchHit::Kind::Title: return "title";
    case SearchHit::Kind::Heading: return "heading";
    default: return "text";
  }
}

}  // namespace norlo::search
