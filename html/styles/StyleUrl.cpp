/*
 * Pulls the address out of the first url(...) in a style value, quoted or bare, and gives an empty
 * string when there is none.
 */
#include "html/styles/StyleUrl.h"

namespace norlo {

namespace {

bool IsUrlBlank(char16_t C) {
  return C == u' ' || C == u'\n' || C == u'\f' || C == u'\r';
}

}  // namespace

std::u16string ExtractUrl(std::u16string_view S) {
  const auto Start = S.find(u"url(");
  if (Start == std::u16string_view::npos) return {};
  size_t I = Start + 4;
  while (I < S.size() && IsUrlBlank(S[I])) ++I;
  if (I < S.size() && (S[I] == u'"' || S[I] == u'\'')) {
    const auto Close = S.find(S[I], I + 1);
    // An unclosed quote takes the rest of the text; I + 1 never exceeds S.size(), so substr cannot
    // throw.
    const size_t End = Close == std::u16string_view::npos ? S.size() : Close;
    return std::u16string(S.substr(I + 1, End - I - 1));
  }
  // Unquoted: inner parentheses belong to the name ("x(1).gif").
  int Depth = 0;
  size_t J = I;
  for (; J < S.size(); ++J) {
    const char16_t C = S[J];
    if (C == u'(') {
      ++Depth;
    } else if (C == u')') {
      // In "url(x(1).gif)" the first ")" brings Depth from 1 to 0 and the second stops the scan.
      if (Depth == 0) break;
      --Depth;
    } else if (Depth == 0 && IsUrlBlank(C)) {
      break;
    }
  }
  return std::u16string(S.substr(I, J - I));
}

std::u16string ExtractUrl(const PropValue& Value) {
  return Value.IsString() ? ExtractUrl(std::u16string_view(Value.Str())) : std::u16string();
}

}  // namespace norlo
