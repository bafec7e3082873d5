#pragma once
// Which rendering mode a page asks for with its doctype, decided as browsers
// decide it: a page without a doctype, or with one that names a legacy DTD,
// gets the old forgiving behaviour; a modern doctype gets the standard one.

#include <string_view>

namespace norlo {

enum class DocumentMode {
  Quirks,         // no doctype, or a legacy one: names in selectors match case-blind
  LimitedQuirks,  // the transitional and frameset DTDs that name their system id
  NoQuirks,       // "<!DOCTYPE html>", strict DTDs, XHTML
};

// The mode of the page whose text is Source, from the doctype that opens it
// (after a byte order mark, blanks, comments and processing instructions). Only
// a bounded prefix is looked at.
DocumentMode DocumentModeOf(std::u16string_view Source);

// Class and id selectors match case-sensitively in every mode but quirks.
constexpr bool NamesMatchCaseSensitively(DocumentMode Mode) {
  return Mode != DocumentMode::Quirks;
}

}  // namespace norlo
