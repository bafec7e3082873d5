/*
 * Turns lexer output into plain strings that tests can compare. Both ways in begin a lexer and
 * read one character before they ask for the first symbol. One then hands back the live lexer, the
 * other runs it to the end and prints as it goes, passing page text through the same escaping as
 * attribute names.
 */
#include "tests/reader/LexerTestSupport.h"

#include <cstdio>

#include "html/reader/EParseError.h"

namespace norlo::test {

std::string Visible(std::u16string_view Text) {
  std::string Out;
  for (char16_t C : Text) {
    if (C >= 0x20 && C < 0x7F) {
      Out += static_cast<char>(C);
    } else {
      char Buffer[16];
      std::snprintf(Buffer, sizeof Buffer, "\\u{%04X}", static_cast<unsigned>(C));
      Out += Buffer;
    }
  }
  return Out;
}

std::unique_ptr<THtmlLexer> StartLexer(const std::u16string& Page, TLexerHost* Host,
                                       TIDNameList* IDs) {
  auto Lexer = THtmlLexer::Begin(Page, Host, IDs);
  if (Lexer) {
    Lexer->NextChar();
    Lexer->NextSymbol();
  }
  return Lexer;
}

std::string LexToText(const std::u16string& Page, TLexerHost* Host, TIDNameList* IDs) {
  std::string Out;
  try {
    auto Lexer = THtmlLexer::Begin(Page, Host, IDs);
    if (!Lexer) return "!Refused";
    Lexer->NextChar();
    // The bound ends a test whose lexer does not reach EofSy, instead of hanging it.
    for (int Guard = 0; Guard < 100000; ++Guard) {
      Lexer->NextSymbol();
      if (Lexer->CurSymbol == EofSy) break;
      if (!Out.empty()) Out += ' ';
      Out += SymbName(Lexer->CurSymbol);
      if (Lexer->HeadingLevel != 0) Out += std::to_string(Lexer->HeadingLevel);
      if (Lexer->CurSymbol == TextSy) Out += "'" + Visible(Lexer->CurToken.S()) + "'";
      if (Lexer->CurAttributes.Count() > 0 && Lexer->CurSymbol != TextSy) {
        Out += '{';
        for (int I = 0; I < Lexer->CurAttributes.Count(); ++I) {
          const TAttribute& A = Lexer->CurAttributes[I];
          if (I > 0) Out += ' ';
          Out += Visible(A.WhichName) + "=" + Visible(A.Name);
          if (A.Value != 0) Out += "#" + std::to_string(A.Value);
        }
        Out += '}';
        // Dropped once printed, so they are not shown again with the next symbol.
        Lexer->CurAttributes.Clear();
      }
    }
  } catch (const EParseError&) {
    // Out lives outside the try, so the symbols read before the error stay in the result.
    Out += " !ParseError";
  }
  return Out;
}

}  // namespace norlo::test
