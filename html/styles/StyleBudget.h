#pragma once
// How much of its style list one page may fill with the rules of its sheets,
// and how much of one sheet is read.
//
// Every selector of a rule makes an entry of its own (a full set of slots,
// about 1.6 KB) and every declaration is stored once per selector, so a small
// sheet can ask for far more memory than it holds: a rule of a million short
// selectors is 2 MB of text that would take 1.7 GB. The page's rules are
// therefore charged against a budget as they are stored, in the order the
// page gives them, and stored whole or not at all. The first rule that does
// not fit ends the page's styles: neither it nor any later rule of any sheet
// is stored, so what a page keeps is always the rules that come first, as it
// wrote them, and no later sheet decides which earlier rule is lost.
//
// The figures hold whole the largest sheets real reference pages carry (tens
// of thousands of selectors); the byte figure allows about 40,000 selectors
// with a few declarations each.

#include <cstdint>
#include <limits>
#include <string_view>

namespace norlo {

class StyleBudget {
 public:
  // Bytes of rules a page may store.
  static constexpr std::int64_t kBytes = 64LL * 1024 * 1024;
  // Characters of one sheet that are read: the text of a style element, the
  // decoded text of a linked sheet (which is not fetched when its file has
  // more bytes than this).
  static constexpr std::int64_t kSheetSize = 4LL * 1024 * 1024;
  // Characters that var() may put into the values of one page's elements, all of
  // them together: a custom property that doubles another thirty times over, used
  // on every element, must not fill the memory.
  static constexpr std::int64_t kSubstitutedCharacters = 32LL * 1024 * 1024;
  // A cost no budget holds.
  static constexpr std::int64_t kTooMuch = std::numeric_limits<std::int64_t>::max() / 4;

  explicit StyleBudget(std::int64_t Bytes = kBytes, std::int64_t SheetCharacters = kSheetSize)
      : FLeft(Bytes), FSheetCharacters(SheetCharacters) {}

  // What an entry for a selector key costs, its slots included.
  static std::int64_t EntryCost(std::u16string_view Key);
  // What storing one declaration value under one selector costs. A name the
  // style list does not know stores nothing, but reading it under every
  // selector is work all the same, so it costs a little too.
  static std::int64_t DeclarationCost(std::u16string_view Name, std::u16string_view Value);

  // Bytes still free; none once a rule was refused.
  std::int64_t Left() const { return FRefused ? 0 : FLeft; }
  // Takes Cost when it fits; otherwise refuses it and every later rule.
  bool Take(std::int64_t Cost);
  bool Refused() const { return FRefused; }
  // Takes Characters of substituted text when they fit in what is left.
  bool TakeSubstituted(std::int64_t Characters);
  std::int64_t SheetCharacters() const { return FSheetCharacters; }

 private:
  std::int64_t FLeft;
  std::int64_t FSheetCharacters;
  bool FRefused = false;
  std::int64_t FSubstitutedLeft = kSubstitutedCharacters;
};

}  // namespace norlo
