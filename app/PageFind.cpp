#include "app/PageFind.h"

#include <algorithm>

#include "html/viewer/TPageViewer.h"

namespace norlo {

PageFindResult FindInPage(TPageViewer& viewer, const std::u16string& text, bool matchCase,
                          bool reverse, bool keepMatch) {
  if (text.empty()) return PageFindResult::NotFound;
  ViewerDocument& document = viewer.Document();
  const int caret = viewer.SelStart();
  const int selB = document.SelB(), selE = document.SelE();
  // From a match, "previous" means the one before it and "next" the one after
  // it, whichever way the search that found it went.
  // Refining a search (typing) looks from the current match's start, so that
  // a word being completed keeps its place.
  if (selE > selB) viewer.SetSelStart(reverse || keepMatch ? selB : selE);
  if (viewer.FindEx(text, matchCase, reverse)) return PageFindResult::Found;
  viewer.SetSelStart(reverse ? document.DocumentLength() : 0);
  if (viewer.FindEx(text, matchCase, reverse)) return PageFindResult::FoundAfterWrap;
  // Nothing anywhere: the reader's place stays as it was.
  document.SetSelection(selB, selE);
  viewer.SetCaretPos(caret);
  return PageFindResult::NotFound;
}

PageMatches CountMatches(TPageViewer& viewer, const std::u16string& text, bool matchCase) {
  PageMatches matches;
  matches.Starts = viewer.FindAll(text, matchCase, kMaxCountedMatches + 1);
  if (matches.Starts.size() > kMaxCountedMatches) {
    matches.Starts.resize(kMaxCountedMatches);
    matches.Capped = true;
  }
  ViewerDocument& document = viewer.Document();
  if (document.SelE() - document.SelB() == static_cast<int>(text.size())) {
    const auto at = std::find(matches.Starts.begin(), matches.Starts.end(), document.SelB());
    if (at != matches.Starts.end()) matches.Current = static_cast<int>(at - matches.Starts.begin());
  }
  return matches;
}

int FirstPositionInView(TPageViewer& viewer) {
  return FirstPositionBelow(viewer, viewer.VScrollBarPosition());
}

int FirstPositionBelow(TPageViewer& viewer, int top) {
  ViewerDocument& document = viewer.Document();
  // Lines follow one another down the page, so the positions' tops rise
  // with them; side-by-side table cells bend that a little, which only moves
  // the answer to a neighbouring cell.
  int low = 0, high = document.DocumentLength();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    int x = 0, y = 0;
    if (document.CursorToXY(middle, x, y) && y < top)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

}  // namespace norlo
