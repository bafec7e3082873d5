#pragma once

namespace norlo {
class THtmlLexer;
}

namespace norlo::search {

// Reads past the body of a style element the way the page's style sheet
// reader does, so that the symbol after it is the one the viewer reads next:
// a leading "<!--" wrapper is passed, comments are dropped, and the body ends
// at the first "<" outside a comment. The lexer stands on the ">" of the
// start tag; on return its current character is where the sheet ended.
void SkipStyleElementBody(THtmlLexer& Lexer);

}  // namespace norlo::search
