#include "search/SymbolName.h"

#include <algorithm>
#include <array>
#include <utility>

#include "search/IdentifierParts.h"
#include "search/PageText.h"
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

// Class names of definition lists that are no kind words in prose.
constexpr std::array<std::pair<std::string_view, SymbolKind>, 12> ClassWords{{
    {"constructor", SymbolKind::Function},
    {"signal", SymbolKind::Member},
    {"attribute", SymbolKind::Member},
    {"data", SymbolKind::Constant},
    {"exception", SymbolKind::Type},
    {"classmethod", SymbolKind::Function},
    {"staticmethod", SymbolKind::Function},
    {"decorator", SymbolKind::Function},
    {"enumerator", SymbolKind::Constant},
    {"var", SymbolKind::Member},
    {"variable", SymbolKind::Member},
    {"typealias", SymbolKind::Type},
}};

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

// Words that qualify a kind word or a definition ("virtual method", "final
// class pytest.Cache").
bool IsModifier(std::string_view Folded) {
  constexpr std::array<std::string_view, 6> Modifiers{"virtual",  "instance", "static",
                                                      "abstract", "final",    "async"};
  return std::find(Modifiers.begin(), Modifiers.end(), Folded) != Modifiers.end();
}

// Texinfo's spelling of an index entry's name in its anchor, read back:
// "index-gnutls_005finit" is "gnutls_init"; a "-2" after it tells repeats
// apart. Empty when the anchor is not one or spells a character outside ASCII.
std::string TexinfoIndexName(std::string_view Anchor) {
  constexpr std::string_view Prefix = "index-";
  if (!Anchor.starts_with(Prefix) || Anchor.size() > MaxNameText) return {};
  Anchor.remove_prefix(Prefix.size());
  std::string Name;
  for (std::size_t At = 0; At < Anchor.size(); ++At) {
    const char C = Anchor[At];
    if (C == '-') break;  // the repeat's number
    if (C != '_') {
      Name += C;
      continue;
    }
    unsigned Code = 0;
    if (Anchor.size() - At < 5) return {};
    for (std::size_t K = At + 1; K <= At + 4; ++K) {
      const char H = Anchor[K];
      const int Digit = IsDigit(H) ? H - '0' : H >= 'a' && H <= 'f' ? H - 'a' + 10 : -1;
      if (Digit < 0) return {};
      Code = Code * 16 + static_cast<unsigned>(Digit);
    }
    if (Code < 0x20 || Code > 0x7e) return {};
    Name += static_cast<char>(Code);
    At += 4;
  }
  return Name;
}

// Reads a title or heading; Plain: a single plain word names a symbol too.
std::optional<SymbolName> ReadName(std::string_view RawText, bool Plain) {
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
  if (Kind == SymbolKind::Unknown && !Arguments && !Plain &&
      !LooksLikeIdentifier(Found->Name, Found->Folded))
    return std::nullopt;
  if (Kind == SymbolKind::Unknown && Arguments) Kind = SymbolKind::Function;
  if (Kind == SymbolKind::Unknown && AllCapitals(Found->Name) &&
      Found->Name.find('_') != std::string::npos)
    Kind = SymbolKind::Constant;
  Found->Kind = Kind;
  return Found;
}

// The definition an index anchor of a Texinfo manual names, from the text
// at it: "Category: ... name ...".
std::optional<SymbolName> TexinfoDefinition(const std::string& Name, std::string_view Text) {
  SymbolKind Kind = SymbolKind::Unknown;
  const std::size_t Colon = Text.find(": ");
  if (Colon != std::string_view::npos && Colon < 48) {
    WordScanner Category(Text.substr(0, Colon));
    while (Category.Next())
      if (const SymbolKind Said = SymbolKindOfClass(Category.Folded()); Said != SymbolKind::Unknown)
        Kind = Said;
    Text.remove_prefix(Colon + 2);
  }
  // The name stands in the definition as a word of its own.
  for (std::size_t At = Text.find(Name); At != std::string_view::npos;
       At = Text.find(Name, At + 1)) {
    const std::size_t End = At + Name.size();
    const auto WordChar = [](char C) { return IsUpper(C) || IsLower(C) || IsDigit(C) || C == '_'; };
    if ((At > 0 && WordChar(Text[At - 1])) || (End < Text.size() && WordChar(Text[End]))) continue;
    const std::size_t Open = Text.find_first_not_of(' ', End);
    const bool Arguments = Open != std::string_view::npos && Text[Open] == '(';
    std::optional<SymbolName> Found =
        ReadName(Name + (Arguments ? "()" : ""), Kind != SymbolKind::Unknown);
    // One identifier, not a phrase the search reads as several words.
    if (!Found || Found->Name != Name) return std::nullopt;
    if (Kind != SymbolKind::Unknown) Found->Kind = Kind;
    return Found;
  }
  return std::nullopt;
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

SymbolKind SymbolKindOfClass(std::string_view Folded) {
  if (const SymbolKind Kind = KindWord(Folded); Kind != SymbolKind::Unknown) return Kind;
  for (const auto& [Word, Kind] : ClassWords)
    if (Word == Folded) return Kind;
  return SymbolKind::Unknown;
}

std::optional<SymbolName> SymbolNameIn(std::string_view Text) {
  return ReadName(Text, false);
}

SymbolKind KindHeading(std::string_view Text) {
  constexpr std::size_t MaxWords = 3;
  std::size_t Words = 0;
  SymbolKind Last = SymbolKind::Unknown;
  WordScanner Scanner(Text);
  while (Scanner.Next()) {
    const std::string& Word = Scanner.Folded();
    const SymbolKind Said = SymbolKindOfClass(Word);
    if (++Words > MaxWords || (Said == SymbolKind::Unknown && !IsModifier(Word)))
      return SymbolKind::Unknown;
    Last = Said;
  }
  return Last;
}

std::optional<SymbolName> SymbolNameInHeading(std::string_view Text, std::uint32_t Flags) {
  const bool Member = (Flags & PageHeading::MemberTitle) != 0;
  std::optional<SymbolName> Found = ReadName(Text, Member || (Flags & PageHeading::AllCode) != 0);
  if (Found && Member && Found->Kind == SymbolKind::Unknown) Found->Kind = SymbolKind::Member;
  return Found;
}

std::optional<SymbolName> SymbolNameAnchoredBy(std::string_view Text, std::string_view Anchor) {
  std::optional<SymbolName> Found = ReadName(Text, true);
  if (!Found || !Anchor.starts_with(Found->Name)) return std::nullopt;
  if (Anchor.size() == Found->Name.size()) {
    if (!AllCapitals(Found->Name)) return std::nullopt;
    if (Found->Kind == SymbolKind::Unknown) Found->Kind = SymbolKind::Constant;
    return Found;
  }
  const char After = Anchor[Found->Name.size()];
  if (After != '(' && After != '-') return std::nullopt;
  if (Found->Kind == SymbolKind::Unknown) Found->Kind = SymbolKind::Function;
  return Found;
}

std::optional<SymbolName> SymbolNameAt(std::string_view AnchorName, std::string_view TextAtAnchor,
                                       SymbolKind Kind) {
  if (const std::string Texinfo = TexinfoIndexName(AnchorName); !Texinfo.empty())
    return TexinfoDefinition(Texinfo, TextAtAnchor);
  // The anchor may name the identifier by a part: "E_BUSY" for NORLO_E_BUSY;
  // or qualify the name the text shows: "pytest.Cache.get" for "get(key)".
  // Kind words and modifiers may come first ("final class pytest.Cache").
  WordScanner Named(AnchorName), Shown(TextAtAnchor);
  if (!Named.Next() || !Shown.Next() || Named.End() != AnchorName.size()) return std::nullopt;
  const std::string_view AnchorWord = Named.Folded();
  const auto Qualifies = [AnchorWord](std::string_view Short) {
    return AnchorWord.size() > Short.size() + 1 && AnchorWord.ends_with(Short) &&
           (AnchorWord[AnchorWord.size() - Short.size() - 1] == '.' ||
            AnchorWord[AnchorWord.size() - Short.size() - 1] == ':');
  };
  const auto Names = [&](std::string_view Short) {
    return Qualifies(Short) || WordMatches(Short, AnchorWord, false);
  };
  // Up to two kind words or modifiers before the name ("final class").
  SymbolKind Said = SymbolKind::Unknown;
  for (int Skipped = 0; !Names(Shown.Folded()); ++Skipped) {
    const SymbolKind Word = KindWord(Shown.Folded());
    if (Skipped == 2 || (Word == SymbolKind::Unknown && !IsModifier(Shown.Folded())) ||
        !Shown.Next())
      return std::nullopt;
    if (Word != SymbolKind::Unknown) Said = Word;
  }
  if (Kind == SymbolKind::Unknown) Kind = Said;
  const bool AnchorQualifies = Qualifies(Shown.Folded());
  // The text's own spelling (the anchor's when it qualifies the text's), and
  // whether an argument list follows it.
  std::string Name(AnchorQualifies
                       ? AnchorName
                       : TextAtAnchor.substr(Shown.Begin(), Shown.End() - Shown.Begin()));
  const std::size_t Open = TextAtAnchor.find_first_not_of(' ', Shown.End());
  if (Open != std::string_view::npos && TextAtAnchor[Open] == '(') Name += "()";
  std::optional<SymbolName> Found = ReadName(Name, Kind != SymbolKind::Unknown);
  if (Found && Kind != SymbolKind::Unknown) Found->Kind = Kind;
  return Found;
}

}  // namespace norlo::search
