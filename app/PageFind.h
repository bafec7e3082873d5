#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace norlo {

class TPageViewer;

// What a find in the page came to.
enum class PageFindResult {
  Found,           // a match further on in the direction of the search
  FoundAfterWrap,  // none further on; found again from the other end of the page
  NotFound,        // the page holds no match at all; selection and caret are as they were
};

// Finds the next match from the caret (from the current match's far end in
// the direction of the search, when there is one), as the viewer's find does, but goes
// round the page once: a reader pressing "next" at the last match expects the
// first one again, told that the search started over, rather than a dead end.
// keepMatch: the current match may be found again (the text sought grew or
// its case rule changed).
PageFindResult FindInPage(TPageViewer& viewer, const std::u16string& text, bool matchCase,
                          bool reverse, bool keepMatch = false);

// One tab's search, kept with its page while another tab is shown.
struct PageFindState {
  std::u16string text;
  bool matchCase = false;
  bool highlightAll = false;
  bool open = false;  // the bar was shown over this tab
  // The reader's place when the search began: what "Not found" goes back to.
  int selB = 0, selE = 0, caret = 0;
  int top = 0, left = 0;
};

// Where the matches of a search lie and which of them is selected.
struct PageMatches {
  std::vector<int> Starts;  // display positions in the order find steps through them
  int Current = -1;         // index in Starts of the selected match, -1 when none is
  bool Capped = false;      // there are more than Starts holds
};
// Counting stops here: a count this large tells the reader no more than "many".
inline constexpr size_t kMaxCountedMatches = 1000;
PageMatches CountMatches(TPageViewer& viewer, const std::u16string& text, bool matchCase);

// The first display position whose line lies at or below the top of the view
// (the document's length when none does). Where a search starts when the
// caret is out of sight, and where a search hit's words are looked for after
// the page opened at its anchor.
int FirstPositionInView(TPageViewer& viewer);
// The same from a document y (the first position whose line lies at or below it).
int FirstPositionBelow(TPageViewer& viewer, int y);

}  // namespace norlo
