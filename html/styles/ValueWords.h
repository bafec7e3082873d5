#pragma once
// A declared value taken apart into its words, as the readers of the further
// properties and their shorthands see it: blanks separate words, a function's
// parentheses, a bracketed line-name list and a quoted string each stay within one
// word, and a "/" or "," between words is a word of its own.

#include <string>
#include <string_view>
#include <vector>

namespace norlo {

// The words of Value; none when a parenthesis, bracket or quote is left open or a
// closing one has no opening.
std::vector<std::u16string> SplitValueWords(std::u16string_view Value);

// The words again as one value: single blanks between them, none before a comma.
std::u16string JoinWords(const std::vector<std::u16string>& Words);
std::u16string JoinWords(const std::u16string* First, const std::u16string* Last);

// Words split at each "/" word: "a / b" gives {a} and {b}.
std::vector<std::vector<std::u16string>> SplitAtSlashes(const std::vector<std::u16string>& Words);

// S without the blanks (and control characters) at its ends.
std::u16string_view TrimBlanks(std::u16string_view S);

// A CSS identifier of the kind grid lines and areas are named with.
bool IsIdentifier(std::u16string_view Word);

}  // namespace norlo
