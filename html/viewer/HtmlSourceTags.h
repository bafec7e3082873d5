#pragma once
// A light walk over the tags of a page's source, for the clipboard's fragment: where
// each tag starts and ends, its name, and which elements are open at a place in the
// source, with the end tags that the reader supplies itself (a new list item closes
// the one before, a block closes an open paragraph, a row closes its cells).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace norlo {

struct SourceTag {
  size_t Start = 0;     // the "<"
  size_t End = 0;       // one past the ">"
  size_t NameEnd = 0;   // one past the name in the source
  std::u16string Name;  // lower case; empty for comments, doctypes and processing instructions
  bool Closing = false;
  bool SelfClosing = false;  // ends in "/>"
};

// The first tag at or after From that starts before Limit; false when none does. Text
// inside script, style, textarea, title and xmp is passed over with the element.
bool NextSourceTag(std::u16string_view Source, size_t From, size_t Limit, SourceTag& Tag);

// Elements without content: never open.
bool IsVoidElement(std::u16string_view Name);

// The elements open at a place in the source, outermost first.
class OpenElements {
 public:
  struct Element {
    std::u16string Name;
    size_t TagStart = 0;
    size_t TagEnd = 0;
  };

  // Takes a tag in source order: a start tag opens its element (after closing what it
  // implies), an end tag closes the nearest open element of its name and everything
  // opened inside it. An end tag with no element of its name open changes nothing.
  void Take(const SourceTag& Tag);
  const std::vector<Element>& Elements() const { return FElements; }

 private:
  void CloseNearest(std::u16string_view Name, std::initializer_list<std::u16string_view> StopAt);

  std::vector<Element> FElements;
};

}  // namespace norlo
