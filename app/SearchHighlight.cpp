/*
 * Selects a search hit's words in the opened page by trying up to four finds, each started by
 * moving the caret. Nearness comes before completeness: the first word alone below the anchor wins
 * over the full words further up the page.
 */
#include "app/SearchHighlight.h"

#include "app/PageFind.h"
#include "html/core/TIDNameList.h"
#include "html/core/TIDObject.h"
#include "html/viewer/TPageViewer.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

bool FindFrom(TPageViewer& viewer, int start, const std::u16string& words) {
  viewer.SetSelStart(start);
  return viewer.FindEx(words, false, false);
}

std::u16string FirstWord(const std::u16string& words) {
  const std::size_t begin = words.find_first_not_of(u" \t\r\n\u00A0");
  if (begin == std::u16string::npos) return {};
  const std::size_t end = words.find_first_of(u" \t\r\n\u00A0", begin);
  return words.substr(begin, end == std::u16string::npos ? std::u16string::npos : end - begin);
}

}  // namespace

bool HighlightSearchMatch(TPageViewer& viewer, const std::u16string& words,
                          const std::u16string& anchor) {
  // Words made only of blanks give an empty first word, and the function returns before it moves
  // the caret. For "open file" the fallback is "open"; for a single bare word the fallback would
  // repeat the same find and is skipped.
  const std::u16string first = FirstWord(words);
  if (first.empty()) return false;
  const TIDObject* target =
      anchor.empty() ? nullptr : viewer.NameList().Find(platform::AsciiUpperCase(anchor));
  const int opened =
      target ? FirstPositionBelow(viewer, target->GetYPosition()) : FirstPositionInView(viewer);
  if (FindFrom(viewer, opened, words)) return true;
  if (first != words && FindFrom(viewer, opened, first)) return true;
  if (FindFrom(viewer, 0, words)) return true;
  if (first != words && FindFrom(viewer, 0, first)) return true;
  // The finds from the top moved the caret to 0, so it goes back to where the page was opened.
  viewer.SetSelStart(opened);
  return false;
}

}  // namespace norlo
