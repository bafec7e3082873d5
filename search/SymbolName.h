#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norlo::search {

// What kind of API name a symbol is, where its page says so.
enum class SymbolKind { Unknown, Function, Type, Macro, Constant, Member, Module, Keyword };

// "function", "type", …; empty for Unknown.
std::string_view SymbolKindName(SymbolKind Kind);

// An API name as a page's title, heading or definition term names it.
struct SymbolName {
  std::string Name;    // as written, UTF-8
  std::string Folded;  // as the search compares it
  SymbolKind Kind = SymbolKind::Unknown;
};

// The symbol a title or heading names, if it names one: a single
// identifier, maybe with a kind word before or after it and an argument
// list after it ("NorloOpenSession", "NorloOpenSession function",
// "class std::vector", "emplace_back()", "std::vector<T>::insert"). Plain
// words are no symbols ("Overview", "Remarks"): a name must look like an
// identifier (joined parts, a capital inside it, digits in capitals, an
// argument list) or be given a kind word. The kind is the kind word's,
// else what the text's shape tells (an argument list: a function; capitals
// joined by "_": a constant).
std::optional<SymbolName> SymbolNameIn(std::string_view Text);

// The symbol an anchor names where the page text at the anchor starts with
// the anchor's own name or an identifier that has it as a part
// ("<dt id=NORLO_E_BUSY>NORLO_E_BUSY</dt>", "<tr id=E_BUSY><td>NORLO_E_BUSY"),
// if it looks like an identifier.
std::optional<SymbolName> SymbolNameAt(std::string_view AnchorName, std::string_view TextAtAnchor);

}  // namespace norlo::search
