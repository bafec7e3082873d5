/*
 * Cuts the text of a grid property value into tokens in one left-to-right pass and tells the words
 * grid values reserve from names an author may use. The character tests at the top decide which
 * kind of token starts at the current position, and numbers are tried before names so that a
 * leading minus sign goes to the right one. Bad input raises no error: an unclosed string or
 * comment ends with the text, and an unmatched character becomes a token of kind Other.
 */
#include "html/layout/grid/GridValueTokens.h"

#include <cmath>

#include "html/styles/Lengths.h"

namespace norlo::grid {

namespace {

char16_t Lower(char16_t C) {
  return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C;
}

// Non-ASCII units from 0x80 up all count, surrogate halves included, so a character stored as a
// pair stays whole inside a name.
bool NameStart(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_' || C >= 0x80;
}

bool NameChar(char16_t C) {
  return NameStart(C) || (C >= u'0' && C <= u'9') || C == u'-';
}

bool Digit(char16_t C) {
  return C >= u'0' && C <= u'9';
}

// A number starts here: digits, or a sign or point before digits.
bool NumberStart(std::u16string_view S, size_t I) {
  if (I >= S.size()) return false;
  if (Digit(S[I])) return true;
  if (S[I] == u'.') return I + 1 < S.size() && Digit(S[I + 1]);
  // Only one sign may lead: "-.5" starts a number, "+-5" does not. The recursive call has already
  // checked that S[I + 1] exists.
  if (S[I] == u'+' || S[I] == u'-')
    return NumberStart(S, I + 1) && S[I + 1] != u'+' && S[I + 1] != u'-';
  return false;
}

}  // namespace

bool ValueToken::IsIdent(std::u16string_view L) const {
  if (Type != Ident || Text.size() != L.size()) return false;
  for (size_t i = 0; i < L.size(); ++i)
    if (Lower(Text[i]) != L[i]) return false;
  return true;
}

std::vector<ValueToken> TokenizeGridValue(std::u16string_view S) {
  std::vector<ValueToken> Out;
  size_t I = 0;
  while (I < S.size()) {
    const char16_t C = S[I];
    if (C <= u' ') {
      ++I;
      continue;
    }
    if (C == u'/' && I + 1 < S.size() && S[I + 1] == u'*') {
      const size_t End = S.find(u"*/", I + 2);
      I = End == std::u16string_view::npos ? S.size() : End + 2;
      continue;
    }
    ValueToken T;
    if (C == u'"' || C == u'\'') {
      T.Type = ValueToken::String;
      ++I;
      while (I < S.size() && S[I] != C) {
        if (S[I] == u'\\' && I + 1 < S.size()) ++I;
        T.Text += S[I++];
      }
      if (I < S.size()) ++I;
    } else if (NumberStart(S, I)) {
      const size_t Begin = I;
      if (S[I] == u'+' || S[I] == u'-') ++I;
      bool Fraction = false;
      // A point is taken once and only with a digit after it, so "1.5.2" gives the numbers 1.5 and
      // .2.
      while (I < S.size() &&
             (Digit(S[I]) || (S[I] == u'.' && !Fraction && I + 1 < S.size() && Digit(S[I + 1])))) {
        if (S[I] == u'.') Fraction = true;
        ++I;
      }
      double Number = 0;
      std::u16string Unit;
      SplitLength(S.substr(Begin, I - Begin), Number, Unit);
      T.Type = ValueToken::Numeric;
      T.Number = std::isfinite(Number) ? Number : 0;
      T.Integer = !Fraction;
      if (I < S.size() && S[I] == u'%') {
        T.Text = u"%";
        ++I;
      } else {
        while (I < S.size() && NameChar(S[I])) T.Text += Lower(S[I++]);
      }
    } else if (NameStart(C) ||
               (C == u'-' && I + 1 < S.size() && (NameStart(S[I + 1]) || S[I + 1] == u'-'))) {
      while (I < S.size() && (NameChar(S[I]) || S[I] == u'\\')) {
        if (S[I] == u'\\' && I + 1 < S.size()) ++I;
        T.Text += S[I++];
      }
      // The parenthesis is part of the Function token: "minmax(" gives one token and only its ")"
      // follows as Close, while "minmax (" gives an Ident and then an Open.
      if (I < S.size() && S[I] == u'(') {
        ++I;
        T.Type = ValueToken::Function;
        for (char16_t& Ch : T.Text) Ch = Lower(Ch);
      } else {
        T.Type = ValueToken::Ident;
      }
    } else {
      switch (C) {
        case u'(': T.Type = ValueToken::Open; break;
        case u')': T.Type = ValueToken::Close; break;
        case u'[': T.Type = ValueToken::OpenBracket; break;
        case u']': T.Type = ValueToken::CloseBracket; break;
        case u'/': T.Type = ValueToken::Slash; break;
        case u',': T.Type = ValueToken::Comma; break;
        default:
          T.Type = ValueToken::Other;
          T.Text = std::u16string(1, C);
          break;
      }
      ++I;
    }
    Out.push_back(std::move(T));
  }
  return Out;
}

bool IsCustomName(const ValueToken& Token) {
  if (Token.Type != ValueToken::Ident) return false;
  // IsIdent ignores case, so "AUTO" is refused just like "auto".
  for (std::u16string_view Reserved : {u"span", u"auto", u"inherit", u"initial", u"unset",
                                       u"default", u"none", u"revert", u"revert-layer"})
    if (Token.IsIdent(Reserved)) return false;
  return true;
}

}  // namespace norlo::grid
