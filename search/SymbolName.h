#pragma once

#include <cstdint>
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

// The symbol a heading names, with what its markup says of it (the
// PageHeading::Flag bits): a heading set wholly as code or titling a member
// may name a plain word ("<h3><code>close</code></h3>"); a member title's
// name is a member unless its text says otherwise.
std::optional<SymbolName> SymbolNameInHeading(std::string_view Text, std::uint32_t Flags);

// The member a plain heading names when its anchor spells that member's
// signature, as Java references write them ("<section id=\"abbreviate(
// java.lang.String,int)\"><h3>abbreviate</h3>", or an anchor
// "abbreviate-java.lang.String-int-" before it): a function; or a constant
// in capitals whose anchor is its name ("<section id=SPACE><h3>SPACE</h3>").
std::optional<SymbolName> SymbolNameAnchoredBy(std::string_view Text, std::string_view Anchor);

// The kind a heading made of kind words alone gives the symbol its page is
// about ("Method", "Class method", "Virtual Method", "Function Macro": the
// last word's), or Unknown for any other heading.
SymbolKind KindHeading(std::string_view Text);

// The kind one class name of the markup around a definition says: the kind
// words above and the names generators class their definition lists with
// ("method", "attribute", "data", "exception"); folded. Unknown for others.
SymbolKind SymbolKindOfClass(std::string_view Folded);

// The symbol an anchor names where the page text at the anchor starts with
// the anchor's own name or an identifier that has it as a part
// ("<dt id=NORLO_E_BUSY>NORLO_E_BUSY</dt>", "<tr id=E_BUSY><td>NORLO_E_BUSY"),
// if it looks like an identifier. Kind, when known, is what the markup
// around the anchor says. An index anchor of a manual made from Texinfo
// ("index-gnutls_005finit": the name with "_" and other characters as
// "_00XX") names the identifier it spells where the text at it shows that
// identifier, after a category that gives its kind ("Function: int
// gnutls_init (...)").
std::optional<SymbolName> SymbolNameAt(std::string_view AnchorName, std::string_view TextAtAnchor,
                                       SymbolKind Kind = SymbolKind::Unknown);

}  // namespace norlo::search
