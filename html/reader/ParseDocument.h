#pragma once
// The builder's entry points for the viewer: a page into a document root.
// The root has been cleared and given its fonts (SetFonts) by the caller,
// which lays the document out afterwards.

#include <string>

namespace norlo {

class TParseHost;
class TSectionList;

struct ParseResults {
  bool Parsed = false;  // false while another parse runs: the root is untouched
  bool Cut = false;     // the page crossed a budget and ends in the notice that says so
  std::u16string Title;
  std::u16string Base;
  std::u16string BaseTarget;
};

ParseResults ParseHtmlDocument(std::u16string Document, TSectionList& Root,
                               TParseHost* Host = nullptr);
ParseResults ParseTextDocument(std::u16string Document, TSectionList& Root,
                               TParseHost* Host = nullptr);

}  // namespace norlo
