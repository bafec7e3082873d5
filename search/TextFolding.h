#pragma once

#include <string>

namespace norlo::search {

// What the search treats as one word and how it compares words: letters and
// digits of any script form words, and the joiners of identifiers hold them
// together (see WordScanner); everything else (blanks, punctuation,
// symbols) separates them. Words compare folded: lower case, and Latin
// letters without their diacritics ("É" and "e" are one letter; "ß" is "ss",
// "æ" is "ae").

// True for a code point that belongs to a word.
bool IsWordCodePoint(char32_t C);

// Appends the folded form of one word code point to Out, as UTF-8.
void AppendFolded(char32_t C, std::string& Out);

}  // namespace norlo::search
