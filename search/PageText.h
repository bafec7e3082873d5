#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norlo::search {

// A heading of a page: its level (1 to 6), its text, where it starts in the
// page text, and the anchor that names it when the page gives it one (an id
// on the heading, an anchor inside it, or one right before it).
struct PageHeading {
  int Level = 1;
  std::string Text;  // UTF-8
  std::uint32_t Offset = 0;
  std::string Anchor;  // UTF-8, as written; empty when the heading has none
};

// A place a link can scroll to: an "a name" or any element's id.
struct PageAnchor {
  std::string Name;  // UTF-8, as written
  std::uint32_t Offset = 0;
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
