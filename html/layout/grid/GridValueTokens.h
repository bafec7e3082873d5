#pragma once
// The tokens of a grid property's value text: names, numbers with their
// units, quoted strings, function openings, brackets and the slash. The grid
// value readers take the text as the style sheet declared it.

#include <string>
#include <string_view>
#include <vector>

namespace norlo::grid {

struct ValueToken {
  enum Kind {
    Ident,
    Numeric,
    String,
    Function,
    Open,
    Close,
    OpenBracket,
    CloseBracket,
    Slash,
    Comma,
    Other
  };
  Kind Type = Other;
  // A name as written (names are case-sensitive), a string's content, a
  // function's name or a number's unit (both lower-cased).
  std::u16string Text;
  double Number = 0;
  bool Integer = false;  // a number written without a fraction or exponent

  // A keyword: an identifier equal to Lower (given in lower case) in any case.
  bool IsIdent(std::u16string_view Lower) const;
};

// Splits Text into tokens; comments and white space separate them.
std::vector<ValueToken> TokenizeGridValue(std::u16string_view Text);

// A reader over a token list that never reads past its end.
class TokenReader {
 public:
  explicit TokenReader(const std::vector<ValueToken>& Tokens) : FTokens(Tokens) {}
  bool AtEnd() const { return FAt >= FTokens.size(); }
  const ValueToken* Peek(size_t Ahead = 0) const {
    return FAt + Ahead < FTokens.size() ? &FTokens[FAt + Ahead] : nullptr;
  }
  const ValueToken* Take() { return AtEnd() ? nullptr : &FTokens[FAt++]; }
  bool TakeIf(ValueToken::Kind K) {
    if (const ValueToken* T = Peek(); T && T->Type == K) return ++FAt, true;
    return false;
  }
  bool TakeIdent(std::u16string_view Name) {
    if (const ValueToken* T = Peek(); T && T->IsIdent(Name)) return ++FAt, true;
    return false;
  }
  size_t Position() const { return FAt; }

 private:
  const std::vector<ValueToken>& FTokens;
  size_t FAt = 0;
};

// A name authors may give a line or an area: an identifier that is none of
// the words grid values reserve.
bool IsCustomName(const ValueToken& Token);

}  // namespace norlo::grid
