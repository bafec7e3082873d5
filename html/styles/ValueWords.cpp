/*
 * Takes a declared value apart into words and puts words together again. SplitValueWords makes one
 * pass over the text with a stack of awaited closing characters, so blanks, slashes and commas
 * divide words only outside quotes, parentheses and brackets. JoinWords and SplitAtSlashes work on
 * its output, where a slash or comma stands as a word of its own. TrimBlanks and IsIdentifier are
 * independent checks on a single piece of text.
 */
#include "html/styles/ValueWords.h"

namespace norlo {

std::vector<std::u16string> SplitValueWords(std::u16string_view Value) {
  std::vector<std::u16string> Words;
  std::u16string Word;
  std::u16string Open;  // the closing characters awaited, innermost last
  char16_t Quote = 0;
  const auto EndWord = [&] {
    if (!Word.empty()) Words.push_back(std::move(Word));
    // A moved-from string has unspecified contents, so the word must be cleared before it is
    // filled again.
    Word.clear();
  };
  for (const char16_t C : Value) {
    if (Quote) {
      Word += C;
      if (C == Quote) Quote = 0;
      continue;
    }
    if (C == u'"' || C == u'\'') {
      Quote = C;
      Word += C;
    } else if (C == u'(' || C == u'[') {
      // For "minmax([" the stack reads ")]", and only its last character may close next.
      Open += C == u'(' ? u')' : u']';
      Word += C;
    } else if (C == u')' || C == u']') {
      if (Open.empty() || Open.back() != C) return {};
      Open.pop_back();
      Word += C;
    } else if (!Open.empty()) {
      // Blanks inside a function collapse to one.
      if (C <= u' ') {
        if (!Word.empty() && Word.back() != u' ' && Word.back() != u'(') Word += u' ';
      } else {
        if (Word.back() == u' ' && (C == u')' || C == u',')) Word.pop_back();
        Word += C;
      }
    } else if (C <= u' ') {
      EndWord();
    } else if (C == u'/' || C == u',') {
      EndWord();
      Words.emplace_back(1, C);
    } else {
      Word += C;
    }
  }
  // An unclosed quote or parenthesis discards the words already found, so callers get all of them
  // or none.
  if (Quote || !Open.empty()) return {};
  EndWord();
  return Words;
}

std::u16string JoinWords(const std::u16string* First, const std::u16string* Last) {
  std::u16string Joined;
  for (const std::u16string* W = First; W != Last; ++W) {
    if (!Joined.empty() && *W != u",") Joined += u' ';
    Joined += *W;
  }
  return Joined;
}

std::u16string JoinWords(const std::vector<std::u16string>& Words) {
  return JoinWords(Words.data(), Words.data() + Words.size());
}

std::vector<std::vector<std::u16string>> SplitAtSlashes(const std::vector<std::u16string>& Words) {
  // Starting with one part keeps the result from being empty: no words give one empty part, and "a
  // /" gives {a} and {}.
  std::vector<std::vector<std::u16string>> Parts(1);
  for (const std::u16string& W : Words) {
    if (W == u"/")
      Parts.emplace_back();
    else
      Parts.back().push_back(W);
  }
  return Parts;
}

std::u16string_view TrimBlanks(std::u16string_view S) {
  while (!S.empty() && S.front() <= u' ') S.remove_prefix(1);
  while (!S.empty() && S.back() <= u' ') S.remove_suffix(1);
  return S;
}

bool IsIdentifier(std::u16string_view Word) {
  if (Word.empty()) return false;
  const auto Letter = [](char16_t C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_' || C >= 0x80;
  };
  const auto Digit = [](char16_t C) { return C >= u'0' && C <= u'9'; };
  std::size_t I = 0;
  if (Word[0] == u'-') {
    I = 1;
    if (Word.size() == 1) return false;
  }
  // After a leading hyphen a letter or a second hyphen must follow, so "-a" and "--a" pass while
  // "-1" fails.
  if (!Letter(Word[I]) && Word[I] != u'-') return false;
  for (; I < Word.size(); ++I)
    if (!Letter(Word[I]) && !Digit(Word[I]) && Word[I] != u'-') return false;
  return true;
}

}  // namespace norlo
