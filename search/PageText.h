#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/SymbolName.h"

namespace norlo::search {

// A heading of a page: its level (1 to 6), its text, where it starts in the
// page text, and the anchor that names it when the page gives it one (an id
// on the heading, an anchor inside it, or one right before it).
struct PageHeading {
  // What the markup says of a heading beyond its text.
  enum Flag : std::uint32_t {
    AllCode = 1,      // every word of it is set as code ("<h3><code>close</code></h3>")
    MemberTitle = 2,  // the generator titles a member with it (class "memtitle")
  };
  int Level = 1;
  std::string Text;  // UTF-8
  std::uint32_t Offset = 0;
  std::string Anchor;  // UTF-8, as written; empty when the heading has none
  std::uint32_t Flags = 0;
  // The link the whole heading is, as written: a summary that names a
  // member defined on a page of its own ("<h6><a href=m.html>m</a></h6>").
  std::string Link;
};

// A place a link can scroll to: an "a name" or any element's id.
// Kind: what the markup around it says the anchored name is (a definition
// term in a list classed "py function", say), or Unknown.
struct PageAnchor {
  std::string Name;  // UTF-8, as written
  std::uint32_t Offset = 0;
  SymbolKind Kind = SymbolKind::Unknown;
};

// What the search keeps of one page: its title and the text a reader sees,
// blanks collapsed, with the headings and anchors placed in that text by
// byte offset. All text is UTF-8 (half the memory of the engine's UTF-16
// for the mostly-ASCII text of reference pages).
struct PageText {
  std::string Title;
  std::string Text;
  std::vector<PageHeading> Headings;  // in page order
  std::vector<PageAnchor> Anchors;    // in page order
  bool Truncated = false;             // a cap stopped the reading early
};

}  // namespace norlo::search
