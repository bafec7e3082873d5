#pragma once
// What selectors may ask about one element of the page as the builder reads
// it: its names and attributes, and where it stands among its siblings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace norlo {

// Where an element stands in the page's element tree, as the structure scan
// of the page text finds it (PageStructure): also what comes after it, which
// the builder, styling each element at its start tag, cannot know yet.
struct ElementFacts {
  int ChildIndex = 0;       // 1 for the first element child of its parent
  int TypeIndex = 0;        // the same among the siblings of its tag
  int Following = 0;        // element siblings after it
  int FollowingOfType = 0;  // of them, those of its tag
  bool Empty = false;       // no element and no text inside
};

struct ElementRecord {
  using Attribute = std::pair<std::u16string, std::u16string>;  // name in lower case, value

  // As the element's properties hold them; kept here once the element has
  // closed (an open element's are read from its properties).
  std::u16string Tag, Class, ID, Pseudo;
  std::vector<Attribute> Attributes;  // kept only while some rule tests attributes
  // Where the start tag stands in the page text; npos for an element the
  // builder made up (a paragraph no tag opened, say).
  std::size_t TagAt = static_cast<std::size_t>(-1);
  // The element stands for the element below it on the stack in another
  // state (a link while hovered): its parent is that element's parent.
  bool StateOf = false;
  // Its place among the children that closed in its parent before it, 1 for
  // the first; 0 while it is open.
  int ClosedSeq = 0;

  // Looked up in the page's structure the first time a selector asks.
  enum class FactsState : std::uint8_t { NotLooked, Known, Unknown };
  mutable FactsState State = FactsState::NotLooked;
  mutable ElementFacts Facts;
};

}  // namespace norlo
