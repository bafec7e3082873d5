#pragma once

namespace norlo::platform {

// How identifiers hold together in reference pages, for every place that
// takes words from text (the search's words, a double click on a page):
// letters and digits joined by "_", "::", "." or "->" make one word
// ("NORLO_E_BUSY", "std::vector::insert", "java.util.List", "p->next"),
// as does a "_", "$" or "@" that leads one ("__init__", "$value",
// "@Override"). A joiner joins only between word characters, so prose
// keeps its words: "end." or "a - b" are not joined.

// The length of the joiner that starts with First, Second ("." 1, "::" and
// "->" 2), or 0. "_" is no joiner: it belongs to the word itself.
constexpr int JoinerLength(char32_t First, char32_t Second) {
  if (First == U'.') return 1;
  if ((First == U':' && Second == U':') || (First == U'-' && Second == U'>')) return 2;
  return 0;
}

// The length of the joiner that ends with Last, preceded by BeforeLast.
constexpr int JoinerLengthBefore(char32_t BeforeLast, char32_t Last) {
  if (Last == U'.') return 1;
  if ((BeforeLast == U':' && Last == U':') || (BeforeLast == U'-' && Last == U'>')) return 2;
  return 0;
}

// "_" inside, before or after the letters of an identifier.
constexpr bool IsIdentifierUnderscore(char32_t C) {
  return C == U'_';
}

// A sign that may lead an identifier when a word character follows it.
constexpr bool IsIdentifierLead(char32_t C) {
  return C == U'_' || C == U'$' || C == U'@';
}

}  // namespace norlo::platform
