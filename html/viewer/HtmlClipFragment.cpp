#include "html/viewer/HtmlClipFragment.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace norlo {

namespace {

constexpr std::u16string_view kStartFragment = u"<!--StartFragment-->";
constexpr std::u16string_view kEndFragment = u"<!--EndFragment-->";
constexpr std::u16string_view kDoctype =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
// The longest character reference looked for around a cut ("&thetasym;", "&#x10FFFF;").
constexpr size_t kMaxReferenceLength = 12;

bool IsReferenceChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'#';
}

// A cut at Pos keeps no half of a tag or of a character reference: inside either, it
// moves back to where that starts.
size_t CutOutsideMarkup(std::u16string_view D, size_t Pos) {
  for (size_t k = Pos; k-- > 0;) {
    if (D[k] == u'>') break;
    if (D[k] == u'<') return k;
  }
  for (size_t k = Pos, n = 0; k-- > 0 && n < kMaxReferenceLength; ++n) {
    if (D[k] == u'&') return k;
    if (!IsReferenceChar(D[k])) break;
  }
  return Pos;
}

// The page's own meta elements and doctype go; "page-break-" loses its first letter so
// that the copied style breaks no pages.
std::u16string WithoutPageMarkup(std::u16string_view D) {
  const std::u16string Lower = platform::AsciiLowerCase(D);
  std::u16string Out;
  Out.reserve(D.size());
  size_t i = 0;
  while (i < D.size()) {
    const std::u16string_view Rest = std::u16string_view(Lower).substr(i);
    if (Rest.starts_with(u"<meta") || Rest.starts_with(u"<!doctype")) {
      const size_t Close = Lower.find(u'>', i);
      i = Close == std::u16string::npos ? D.size() : Close + 1;
      continue;
    }
    if (Rest.starts_with(u"page-break-")) ++i;
    Out.push_back(D[i++]);
  }
  return Out;
}

}  // namespace

std::u16string BuildHtmlClipFragment(std::u16string_view Source, HtmlClipSelection Selection,
                                     std::u16string_view DefFontName, int DefFontSize) {
  const size_t Length = Source.size();
  size_t S = Selection.StartSource < 0
                 ? 0
                 : std::min<size_t>(static_cast<size_t>(Selection.StartSource), Length);
  size_t E = Selection.EndSource < 0
                 ? Length
                 : std::min<size_t>(static_cast<size_t>(Selection.EndSource), Length);
  S = CutOutsideMarkup(Source, S);
  E = CutOutsideMarkup(Source, std::max(E, S));
  E = std::max(E, S);

  // The end moves back over white space and tags to the last character of text, but
  // never to the first selected character or before it.
  size_t Cut = std::min(S + 1, E);
  for (size_t k = E; k > S + 1;) {
    const char16_t c = Source[k - 1];
    if (c >= 1 && c <= 32) {
      --k;
      continue;
    }
    if (c == u'>') {
      const size_t Open = Source.substr(0, k - 1).rfind(u'<');
      if (Open == std::u16string_view::npos || Open <= S) break;
      k = Open;
      continue;
    }
    Cut = k;
    break;
  }
  if (Cut == S + 1 && S < Length && Source[S] == u'<') Cut = S;

  std::u16string D = WithoutPageMarkup(Source.substr(0, S));
  D += kStartFragment;
  D += WithoutPageMarkup(Source.substr(S, Cut - S));

  const std::string Size = std::to_string(DefFontSize);
  std::u16string Style = u"<style> body {font-size: " + std::u16string(Size.begin(), Size.end()) +
                         u"pt; font-family: \"" + std::u16string(DefFontName) + u"\"; }</style>";
  const std::u16string Lower = platform::AsciiLowerCase(D);
  if (const size_t Head = Lower.find(u"<head>"); Head != std::u16string::npos) {
    D.insert(Head, Style);
  } else {
    Style = u"<head>" + Style + u"</head>";
    const size_t Html = Lower.find(u"<html>");
    D.insert(Html == std::u16string::npos ? 0 : Html, Style);
  }
  std::u16string Result(kDoctype);
  Result += D;
  Result += kEndFragment;
  return Result;
}

}  // namespace norlo
