#pragma once

#include <cstddef>
#include <string>

namespace norlo {
class THtmlLexer;
}

namespace norlo::search {

// Reads past the body of a style element the way the page's style sheet
// reader does, so that the symbol after it is the one the viewer reads next:
// a leading "<!--" wrapper is passed, comments are dropped, and the body ends
// at the first "<" outside a comment. The lexer stands on the ">" of the
// start tag; on return its current character is where the sheet ended.
// Body, when given, receives the sheet as read (comments dropped), up to
// MaxBody characters.
void SkipStyleElementBody(THtmlLexer& Lexer, std::u16string* Body = nullptr,
                          std::size_t MaxBody = 0);

}  // namespace norlo::search
