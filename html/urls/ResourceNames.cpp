#include "html/urls/ResourceNames.h"

#include <algorithm>
#include <vector>

#include "html/urls/UrlHelpers.h"
#include "platform/CodePages.h"

namespace norlo {

namespace {

// %XX escapes as UTF-8 bytes; a "%" not followed by two hex digits stays.
std::u16string DecodeUtf8Escapes(std::u16string_view Text) {
  if (Text.find(u'%') == std::u16string_view::npos) return std::u16string(Text);
  std::string Bytes;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto High =
        Text[I] == u'%' && I + 2 < Text.size() ? HexDigitValue(Text[I + 1]) : std::nullopt;
    const auto Low = High ? HexDigitValue(Text[I + 2]) : std::nullopt;
    if (Low) {
      Bytes += static_cast<char>(*High * 16 + *Low);
      I += 2;
    } else {
      Bytes += platform::EncodeUtf8(Text.substr(I, 1));
    }
  }
  return platform::DecodeUtf8Lenient(Bytes);
}

// "http:", "file:", "mailto:": a letter, then letters, digits, "+", "-" or ".", then a
// colon. One letter before the colon is a drive, not a scheme.
bool HasScheme(std::u16string_view Name) {
  const auto Colon = Name.find(u':');
  if (Colon == std::u16string_view::npos || Colon < 2) return false;
  for (std::size_t I = 0; I < Colon; ++I) {
    const char16_t C = Name[I];
    const bool Letter = (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
    const bool Other = (C >= u'0' && C <= u'9') || C == u'+' || C == u'-' || C == u'.';
    if (!Letter && !(I > 0 && Other)) return false;
  }
  return true;
}

}  // namespace

std::u16string ResolveResourceName(std::u16string_view Page, std::u16string_view Name) {
  const std::u16string_view Written = WithoutQueryOrFragment(Name);
  if (Written.empty() || HasScheme(Written)) return {};
  // Escapes first, so that "%2e%2e" and "%5c" are the steps and separators they spell.
  std::u16string Path = DecodeUtf8Escapes(Written);
  if (HasScheme(Path)) return {};
  std::replace(Path.begin(), Path.end(), u'\\', u'/');
  if (Path.front() != u'/') {
    std::u16string Folder(Page);
    std::replace(Folder.begin(), Folder.end(), u'\\', u'/');
    const auto Slash = Folder.rfind(u'/');
    Path = (Slash == std::u16string::npos ? std::u16string() : Folder.substr(0, Slash + 1)) + Path;
  }
  std::vector<std::u16string_view> Steps;
  const std::u16string_view All(Path);
  std::size_t Start = 0;
  while (Start <= All.size()) {
    const std::size_t End = std::min(All.find(u'/', Start), All.size());
    const std::u16string_view Step = All.substr(Start, End - Start);
    if (Step == u"..") {
      if (Steps.empty()) return {};
      Steps.pop_back();
    } else if (!Step.empty() && Step != u".") {
      Steps.push_back(Step);
    }
    Start = End + 1;
  }
  std::u16string Resolved;
  for (const std::u16string_view Step : Steps) {
    if (!Resolved.empty()) Resolved += u'/';
    Resolved += Step;
  }
  return Resolved;
}

}  // namespace norlo
