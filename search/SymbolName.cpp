#include "search/SymbolName.h"

#include <array>
#include <utility>

#include "search/IdentifierParts.h"
#include "search/WordScanner.h"

namespace norlo::search {

namespace {

// Titles and headings longer than this name no single symbol.
constexpr std::size_t MaxNameText = 256;

// Singular only: "Session functions" is a list of functions, not one named "Session".
constexpr std::array<std::pair<std::string_view, SymbolKind>, 23> KindWords{{
    {"function", SymbolKind::Function},  {"method", SymbolKind::Function},
    {"procedure", SymbolKind::Function}, {"callback", SymbolKind::Function},
    {"class", SymbolKind::Type},         {"struct", SymbolKind::Type},
    {"structure", SymbolKind::Type},     {"union", SymbolKind::Type},
    {"enum", SymbolKind::Type},          {"enumeration", SymbolKind::Type},
    {"type", SymbolKind::Type},          {"typedef", SymbolKind::Type},
    {"interface", SymbolKind::Type},     {"macro", SymbolKind::Macro},
    {"constant", SymbolKind::Constant},  {"member", SymbolKind::Member},
    {"property", SymbolKind::Member},    {"field", SymbolKind::Member},
    {"module", SymbolKind::Module},      {"namespace", SymbolKind::Module},
    {"package", SymbolKind::Module},     {"keyword", SymbolKind::Keyword},
    {"statement", SymbolKind::Keyword},
}};

SymbolKind KindWord(std::string_view Folded) {
  for (const auto& [Word, Kind] : KindWords)
    if (Word == Folded) return Kind;
  return SymbolKind::Unknown;
}

bool IsUpper(char C) {
  return C >= 'A' && C <= 'Z';
}
bool IsLower(char C) {
  return C >= 'a' && C <= 'z';
}
bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// Whether a name as written looks like an identifier rather than a word of prose.
bool LooksLikeIdentifier(std::string_view Name, std::string_view Folded) {
  std::size_t Parts = 0;
  ForEachPart(Folded, [&](std::size_t) { ++Parts; });
  if (Parts > 1) return true;
  bool Upper = false, Lower = false, Digit = false;
  for (std::size_t K = 0; K < Name.size(); ++K) {
    const char C = Name[K];
    if (K > 0 && IsUpper(C) && IsLower(Name[K - 1])) return true;  // NorloOpenSession, emplaceBack
    Upper = Upper || IsUpper(C);
    Lower = Lower || IsLower(C);
    Digit = Digit || IsDigit(C);
  }
  return Upper && Digit && !Lower;  // INT64, UTF8 as written
}

bool AllCapitals(std::string_view Name) {
  bool Letter = false;
  for (const char C : Name) {
    if (IsLower(C)) return false;
    Letter = Letter || IsUpper(C);
  }
  return Letter;
}

// The text without template arguments ("std::vector<T>::insert" reads as
// "std::vector::insert"); unbalanced angle brackets keep the text as it is.
// (Texts with "->" are left alone by the caller.)
std::string WithoutTemplateArguments(std::string_view Text) {
  std::string Out;
  int Depth = 0;
  for (const char C : Text) {
    if (C == '<') {
      ++Depth;
    } else if (C == '>' && Depth > 0) {
      --Depth;
    } else if (Depth == 0) {
      Out += C;
    }
  }
  return Depth == 0 ? Out : std::string(Text);
}

}  // namespace

std::string_view SymbolKindName(SymbolKind Kind) {
  switch (Kind) {
    case SymbolKind::Function: return "function";
    case SymbolKind::Type: return "type";
    case SymbolKind::Macro: return "macro";
    case SymbolKind::Constant: return "constant";
    case SymbolKind::Member: return "member";
    case SymbolKind::Module: return "module";
    case SymbolKind::Keyword: return "keyword";
    default: return {};
  }
}

std::optional<SymbolName> SymbolNameIn(std::string_view RawText) {
  if (RawText.size() > MaxNameText) return std::nullopt;
  const std::string Text = RawText.find("->") == std::string_view::npos
                               ? WithoutTemplateArguments(RawText)
                               : std::string(RawText);
  SymbolKind Kind = SymbolKind::Unknown;
  std::optional<SymbolName> Found;
  bool Arguments = false;
  WordScanner Scanner(Text);
  while (Scanner.Next()) {
    if (const SymbolKind Said = KindWord(Scanner.Folded());
        Said != SymbolKind::Unknown && Kind == SymbolKind::Unknown) {
      Kind = Said;
      continue;
    }
    if (Found) return std::nullopt;  // two names: a phrase, not a symbol
    Found =
        SymbolName{Text.substr(Scanner.Begin(), Scanner.End() - Scanner.Begin()), Scanner.Folded()};
    // An argument list ends the name; the parameters in it name nothing.
    const std::size_t Open = Text.find_first_not_of(' ', Scanner.End());
    if (Open != std::string::npos && Text[Open] == '(') {
      Arguments = true;
      break;
    }
  }
  if (!Found) return std::nullopt;
  if (Kind == SymbolKind::Unknown && !Arguments && !LooksLikeIdentifier(Found->Name, Found->Folded))
    return std::nullopt;
  if (Kind == SymbolKind::Unknown && Arguments) Kind = SymbolKind::Function;
  if (Kind == SymbolKind::Unknown && AllCapitals(Found->Name) &&
      Found->Name.find('_') != std::string::npos)
    Kind = SymbolKind::Constant;
  Found->Kind = Kind;
  return Found;
}

std::optional<SymbolName> SymbolNameAt(std::string_view AnchorName, std::string_view TextAtAnchor) {
  // The anchor may name the identifier by a part: "E_BUSY" for NORLO_E_BUSY.
  WordScanner Named(AnchorName), Shown(TextAtAnchor);
  if (!Named.Next() || !Shown.Next() || Named.End() != AnchorName.size() ||
      !WordMatches(Shown.Folded(), Named.Folded(), false))
    return std::nullopt;
  // The text's own spelling, and whether an argument list follows it.
  std::string Name(TextAtAnchor.substr(Shown.Begin(), Shown.End() - Shown.Begin()));
  const std::size_t Open = TextAtAnchor.find_first_not_of(' ', Shown.End());
  if (Open != std::string_view::npos && TextAtAnchor[Open] == '(') Name += "()";
  return SymbolNameIn(Name);
}

}  // namespace norlo::search
