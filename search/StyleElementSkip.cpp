/*
 * Draws raw characters from the lexer through a comment filter, passes the leading wrapper
 * characters, then reads to the first "<" and hands that character back as the lexer's current
 * one. Zero stands for the end of input throughout.
 */
#include "search/StyleElementSkip.h"

#include "html/reader/THtmlLexer.h"
#include "platform/AsciiCase.h"

namespace norlo::search {

namespace {

constexpr char16_t CR = 13;

// Characters of the sheet with comments removed and a line end read as a
// blank, one pushed-back character deep, as the sheet reader sees them.
class SheetChars {
 public:
  explicit SheetChars(THtmlLexer& Lexer) : FLexer(Lexer) {}

  void PushBack(char16_t C) { FPushed = C; }

  char16_t Next() {
    for (;;) {
      const char16_t C = Read();
      if (C != u'/') return C;
      const char16_t After = Read();
      if (After != u'*') {
        FPushed = After;
        return u'/';
      }
      char16_t Previous = 0;
      for (;;) {
        const char16_t In = Read();
        if (In == 0) return 0;
        if (Previous == u'*' && In == u'/') break;
        Previous = In;
      }
    }
  }

 private:
  char16_t Read() {
    char16_t C = FPushed;
    // Zero also means nothing is pushed back, so the next read goes to the lexer.
    FPushed = 0;
    if (C == 0) C = FLexer.ReadRawChar();
    return C == CR ? u' ' : C;
  }

  THtmlLexer& FLexer;
  char16_t FPushed = 0;
};

bool IsWrapperChar(char16_t C) {
  return C == u' ' || C == u'!' || C == u'-' || C == u'<' || C == u'>';
}

}  // namespace

void SkipStyleElementBody(THtmlLexer& Lexer, std::u16string* Body, std::size_t MaxBody) {
  SheetChars In(Lexer);
  In.PushBack(Lexer.CurChar == CR ? u' ' : Lexer.CurChar);
  char16_t C = In.Next();
  while (C != 0 && IsWrapperChar(C)) C = In.Next();
  while (C != 0 && C != u'<') {
    // A full Body stops the copying, not the reading: the lexer ends at the same place either way.
    if (Body && Body->size() < MaxBody) *Body += C;
    C = In.Next();
  }
  Lexer.CurChar = C;
  Lexer.CurUpper = platform::AsciiToUpper(C);
}

}  // namespace norlo::search
