#pragma once

#include <memory>
#include <string>

#include "html/reader/THtmlLexer.h"

namespace norlo::test {

// Reads a whole page through the lexer and writes each symbol as a line of
// text: the symbol's name, a heading level, attributes as NAME=value (with
// #Value when the numeric value is not 0) and text in quotes. A parse error
// ends the output with "!ParseError".
std::string LexToText(const std::u16string& Page, TLexerHost* Host = nullptr,
                      TIDNameList* IDs = nullptr);

// The lexer state after priming it as the parse entry points do.
std::unique_ptr<THtmlLexer> StartLexer(const std::u16string& Page, TLexerHost* Host = nullptr,
                                       TIDNameList* IDs = nullptr);

// UTF-16 text as UTF-8 with characters above 0x7E written as \u{XXXX}, so
// expectations stay readable.
std::string Visible(std::u16string_view Text);

}  // namespace norlo::test
