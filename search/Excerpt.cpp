/*
 * Cuts a window of page text around a byte offset, then scans it word by word and marks the words
 * that match a term. Stretches between matches are converted to UTF-16 in one piece, each match on
 * its own. Cut positions count bytes of the UTF-8 input, while marks count UTF-16 units of the
 * output, a leading ellipsis included.
 */
#include "search/Excerpt.h"

#include <algorithm>

#include "platform/CodePages.h"
#include "search/IdentifierParts.h"
#include "search/WordScanner.h"

namespace norlo::search {

namespace {

constexpr std::size_t Width = 180;
constexpr std::u16string_view Ellipsis = u"\u2026";

bool Matches(const std::string& Folded, const std::vector<MarkedTerm>& Terms) {
  return std::any_of(Terms.begin(), Terms.end(),
                     [&](const MarkedTerm& T) { return WordMatches(Folded, T.Folded, T.Prefix); });
}

bool IsContinuation(char C) {
  return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

}  // namespace

std::u16string ToUtf16(std::string_view Utf8) {
  return platform::DecodeUtf8Lenient(Utf8);
}

Excerpt MakeExcerpt(std::string_view Text, std::size_t At, const std::vector<MarkedTerm>& Terms,
                    std::size_t Lead) {
  At = std::min(At, Text.size());
  std::size_t Begin = At > Lead ? At - Lead : 0;
  // Start after a blank, so the excerpt begins with a whole word.
  if (Begin > 0) {
    const std::size_t Blank = Text.find(' ', Begin);
    // With At 100 and Lead 60, a blank at 44 starts the excerpt at 45; with no blank before At it
    // starts at At itself.
    Begin = Blank != std::string_view::npos && Blank < At ? Blank + 1 : At;
  }
  std::size_t End = std::min(Text.size(), Begin + Width);
  if (End < Text.size()) {
    const std::size_t Blank = Text.rfind(' ', End);
    // Cutting at a blank before At would lose the hit, so End then stays where it is and the loop
    // below only keeps it from splitting a UTF-8 sequence.
    if (Blank != std::string_view::npos && Blank > At) End = Blank;
    while (End > Begin && End < Text.size() && IsContinuation(Text[End])) --End;
  }

  Excerpt Result;
  if (Begin > 0) Result.Text += Ellipsis;
  std::size_t Copied = Begin;
  WordScanner Scanner(Text.substr(0, End), Begin);
  while (Scanner.Next()) {
    if (!Matches(Scanner.Folded(), Terms)) continue;
    Result.Text += ToUtf16(Text.substr(Copied, Scanner.Begin() - Copied));
    const std::u16string Word =
        ToUtf16(Text.substr(Scanner.Begin(), Scanner.End() - Scanner.Begin()));
    // Recorded before the word is appended, while the text's size is still the word's start.
    Result.Marks.push_back({Result.Text.size(), Word.size()});
    Result.Text += Word;
    Copied = Scanner.End();
  }
  Result.Text += ToUtf16(Text.substr(Copied, End - Copied));
  if (End < Text.size()) Result.Text += Ellipsis;
  return Result;
}

}  // namespace norlo::search
