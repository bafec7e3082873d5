#include "html/styles/StyleSheetParser.h"

#include <algorithm>
#include <vector>

#include "html/styles/ExtraProps.h"
#include "html/styles/FontChoice.h"
#include "html/styles/LayoutShorthands.h"
#include "html/styles/MediaQuery.h"
#include "html/styles/SelectorKey.h"
#include "html/styles/SelectorParser.h"
#include "html/styles/SheetRule.h"
#include "html/styles/ShorthandExpander.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/StyleUrl.h"
#include "html/styles/SupportsCondition.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TProperties.h"
#include "html/styles/VarSubstitution.h"
#include "html/urls/UrlHelpers.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

constexpr char16_t CR = 13;
// Conditional blocks inside conditional blocks, as deep as sheets nest them.
constexpr int MaxBlockNesting = 8;

constexpr bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}
constexpr bool IsLetter(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}
constexpr bool IsNameChar(char16_t C) {
  return C == u'-' || IsDigit(C) || IsLetter(C);
}
// A character of a declaration's name so far: a custom property's may have "_" too.
bool ContinuesName(const std::u16string& Name, char16_t C) {
  return IsNameChar(C) || (C == u'_' && Name.starts_with(u"--"));
}
constexpr bool IsSelectorChar(char16_t C) {
  return C == u' ' || C == u'#' || C == u'*' || C == u'-' || C == u'.' || C == u':' || C == u'>' ||
         C == u'+' || C == u'~' || C == u'_' || IsDigit(C) || IsLetter(C);
}

std::u16string Trimmed(const std::u16string& Text) {
  const std::size_t First = Text.find_first_not_of(u' ');
  if (First == std::u16string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(u' ') - First + 1);
}

// Takes a trailing "!important" (in any case, blanks allowed after the "!")
// off a value; true when there was one.
bool StripImportant(std::u16string& V) {
  static constexpr std::u16string_view Word = u"important";
  if (V.size() < Word.size() ||
      !platform::AsciiEqualsIgnoreCase(std::u16string_view(V).substr(V.size() - Word.size()), Word))
    return false;
  std::size_t Bang = V.size() - Word.size();
  while (Bang > 0 && V[Bang - 1] == u' ') --Bang;
  if (Bang == 0 || V[Bang - 1] != u'!') return false;
  V = Trimmed(V.substr(0, Bang - 1));
  return true;
}

// A selector in the case its keys are stored in: tag names and pseudo classes
// in lower case, class and id names too unless the page matches them exactly.
std::u16string SelectorInKeyCase(const std::u16string& Text, bool NamesKeepCase) {
  if (!NamesKeepCase) return platform::AsciiLowerCase(Text);
  std::u16string Result(Text);
  bool InName = false;
  for (char16_t& C : Result) {
    if (C == u'.' || C == u'#')
      InName = true;
    else if (!IsNameChar(C) && C != u'_')
      InName = false;
    else if (!InName)
      C = platform::AsciiToLower(C);
  }
  return Result;
}

// The characters of a sheet with comments removed, one character of
// lookahead, and a carriage return read as a blank. Past MaxCharacters
// characters from the source the sheet reads as ended, cut there.
class SheetReader {
 public:
  SheetReader(const StyleSheetParser::CharSource& Source, bool SkipComments,
              std::int64_t MaxCharacters = StyleBudget::kTooMuch)
      : FSource(Source), FSkipComments(SkipComments), FMaxCharacters(MaxCharacters) {}

  char16_t Cur = u' ';

  void PushBack(char16_t C) { FPushed = C; }
  bool HasPushed() const { return FPushed != 0; }
  bool Cut() const { return FCut; }

  // Takes the next character.
  void Next() {
    // Cut only between characters: never inside a comment, so that reading on
    // from here finds the same end as reading the whole sheet.
    if (FRead >= FMaxCharacters && !FCut) {
      FCut = true;
      FMaxCharacters = StyleBudget::kTooMuch;
    }
    if (FCut && !FPassingOver) {
      Cur = 0;
      return;
    }
    for (;;) {
      const char16_t C = Read();
      if (C != u'/' || !FSkipComments) {
        Cur = C;
        return;
      }
      const char16_t After = Read();
      if (After != u'*') {
        FPushed = After;
        Cur = u'/';
        return;
      }
      // A comment: dropped whole, up to its "*/" or the end.
      char16_t Previous = 0;
      for (;;) {
        const char16_t In = Read();
        if (In == 0) {
          Cur = 0;
          return;
        }
        if (Previous == u'*' && In == u'/') break;
        Previous = In;
      }
    }
  }

  void SkipBlanks() {
    while (Cur == u' ') Next();
  }

  // The rest of a style element's sheet after a cut, read to its end (a "<"
  // outside a comment, or the end of the text) and left unread by the parse.
  void PassOverToEnd() {
    FPassingOver = true;
    do {
      Next();
    } while (Cur != 0 && Cur != u'<');
  }

 private:
  char16_t Read() {
    char16_t C = FPushed;
    FPushed = 0;
    if (C == 0) {
      C = FSource();
      ++FRead;
    }
    return C == CR ? u' ' : C;
  }

  const StyleSheetParser::CharSource& FSource;
  bool FSkipComments;
  std::int64_t FMaxCharacters;
  std::int64_t FRead = 0;
  bool FCut = false;
  bool FPassingOver = false;
  char16_t FPushed = 0;
};

// "em" in a query is the pixel size of the font the viewer sets text in by default.
MediaEnvironment MediaOf(const THtmlStyleList& Styles) {
  return {Styles.MediaWidth,
          static_cast<double>(-FontHeightForPoints(Styles.FontSizes.DefaultPointSize)),
          Styles.DarkColorScheme};
}

// One run of ParseStyleSheet.
class SheetParse {
 public:
  SheetParse(THtmlStyleList& Styles, SheetReader& In, bool FromLink, const std::u16string& BasePath,
             const StyleSheetParser::SheetImporter& Import)
      : FStyles(Styles), FIn(In), FFromLink(FromLink), FBasePath(BasePath), FImport(Import) {}

  void Run(const StyleSheetParser::CharPeek& Peek) {
    // A leading "<!--" wrapper goes. In a style element a "<" that starts no
    // comment is its end tag and stays.
    for (;;) {
      const char16_t C = FIn.Cur;
      if (C == u'<' && !FFromLink && Peek && !FIn.HasPushed() && Peek() != u'!') break;
      if (C != u' ' && C != u'!' && C != u'-' && C != u'<' && C != u'>') break;
      FIn.Next();
    }
    while (!AtSheetEnd()) {
      if (FIn.Cur == u'@') {
        ReadAtRule();
      } else if (FIn.Cur == u'<') {
        // Only in a linked sheet: markup up to the next blank is dropped.
        while (FIn.Cur != 0 && FIn.Cur != u' ') FIn.Next();
        FIn.SkipBlanks();
      } else {
        ReadRule();
      }
      while (FIn.Cur == u' ' || FIn.Cur == u'-' || FIn.Cur == u'>') FIn.Next();
    }
  }

 private:
  bool AtSheetEnd() const { return FIn.Cur == 0 || (FIn.Cur == u'<' && !FFromLink); }

  // A rule is stored once it is read, when the page's budget holds it; one
  // that a cut of the sheet ends early is left out.
  void ReadRule() {
    FRule.Clear(FStyles.Budget.Left());
    FRule.SetLayer(FLayer);
    ReadSelectors();
    if (ReadDeclarations()) FStyles.AddRule(FRule);
  }

  // Depth counts the blocks around the rule: an @import is read only at the top, and
  // blocks nested deeper than MaxBlockNesting are skipped rather than read.
  void ReadAtRule(int Depth = 0) {
    std::u16string Prelude;
    FIn.Next();
    while (FIn.Cur != 0 && FIn.Cur != u';' && FIn.Cur != u'<' && FIn.Cur != u'{') {
      Prelude += FIn.Cur;
      FIn.Next();
    }
    const std::u16string Lower = platform::AsciiLowerCase(Trimmed(Prelude));
    const bool Layer = Lower == u"layer" || Lower.starts_with(u"layer ");
    if (FIn.Cur == u';') {
      FIn.Next();  // @charset, and @import without an importer: nothing is loaded
      if (Layer) {
        // "@layer a, b;" sets the order of the layers it names.
        std::u16string_view Names = std::u16string_view(Lower).substr(5);
        while (!Names.empty()) {
          const std::size_t Comma = std::min(Names.find(u','), Names.size());
          const std::u16string Name = Trimmed(std::u16string(Names.substr(0, Comma)));
          if (!Name.empty()) FStyles.DeclareLayer(FLayer.empty() ? Name : FLayer + u"." + Name);
          Names.remove_prefix(std::min(Comma + 1, Names.size()));
        }
      }
      if (Depth == 0) Import(Prelude);
      return;
    }
    if (FIn.Cur != u'{') return;
    FIn.Next();
    if (Depth < MaxBlockNesting && BlockApplies(Prelude)) {
      const std::u16string Outer = FLayer;
      if (Layer) {
        // A layer without a name is one of its own.
        std::u16string Name = Trimmed(Lower.substr(5));
        if (Name.empty())
          for (const char Digit : "\x01" + std::to_string(++FAnonymousLayers)) Name += Digit;
        FLayer = Outer.empty() ? Name : Outer + u"." + Name;
        FStyles.DeclareLayer(FLayer);
      }
      ReadBlockRules(Depth + 1);
      FLayer = Outer;
    } else {
      SkipBlock();
    }
    if (FIn.Cur == u'}') FIn.Next();
  }

  // The rules of an applied block up to its "}", at-rules among them read as blocks of
  // their own.
  void ReadBlockRules(int Depth) {
    FIn.SkipBlanks();
    while (FIn.Cur != 0 && FIn.Cur != u'<' && FIn.Cur != u'}') {
      if (FIn.Cur == u'@')
        ReadAtRule(Depth);
      else
        ReadRule();
      FIn.SkipBlanks();
    }
  }

  // Skipped with a depth count rather than recursion, so no nesting of braces can
  // exhaust the stack.
  void SkipBlock() {
    long Depth = 0;
    while (FIn.Cur != 0 && FIn.Cur != u'<') {
      if (FIn.Cur == u'{') {
        ++Depth;
      } else if (FIn.Cur == u'}') {
        if (Depth == 0) break;
        --Depth;
      }
      FIn.Next();
    }
  }

  // An @media block by its query list, @supports by its condition; @layer blocks are
  // read where they stand, their rules ordered as if unlayered. @font-face, @page and
  // any other block (with "screen" in its prelude, as before media queries were read)
  // by that word.
  bool BlockApplies(const std::u16string& Prelude) const {
    const std::u16string Lower = platform::AsciiLowerCase(Prelude);
    const std::u16string_view Name =
        std::u16string_view(Lower).substr(0, Lower.find_first_of(u" ("));
    const std::u16string_view Rest = std::u16string_view(Lower).substr(Name.size());
    if (Name == u"media") return MediaRulesApply(Rest, MediaOf(FStyles));
    if (Name == u"supports") return SupportsConditionHolds(Rest);
    if (Name == u"layer") return true;
    if (Name == u"font-face") return false;
    return Lower.find(u"screen") != std::u16string::npos;
  }

  void Import(const std::u16string& Prelude) {
    if (!FImport || !platform::AsciiLowerCase(Prelude).starts_with(u"import")) return;
    std::u16string MediaList;
    const std::u16string Href = StyleSheetParser::ImportAddress(Prelude, MediaList);
    if (Href.empty()) return;
    if (!StyleSheetParser::MediaListApplies(FStyles, MediaList)) return;
    FImport(Href, FBasePath);
  }

  void ReadSelectors() {
    do {
      if (FIn.Cur == u',') FIn.Next();
      FIn.SkipBlanks();
      std::u16string Text;
      int Marks = 0;
      bool NeedsOrdering = false;
      bool EndsUniversal = false;
      while (IsSelectorChar(FIn.Cur)) {
        if (FIn.Cur != u' ') EndsUniversal = FIn.Cur == u'*';
        const char16_t C = FIn.Cur == u'*' ? u' ' : FIn.Cur;
        if (C == u' ') {
          Marks = 0;
        } else if (C == u'#' || C == u'.' || C == u':') {
          if (++Marks >= 2) NeedsOrdering = true;
        }
        Text += FIn.Cur;
        FIn.Next();
      }
      const bool Ended = FIn.Cur == u',' || FIn.Cur == u'{' || FIn.Cur == u'<' || FIn.Cur == 0;
      // A selector the keys hold as they always have.
      if (Ended && SelectorParser::FitsKeys(Text)) {
        std::u16string KeyText = Text;
        std::replace(KeyText.begin(), KeyText.end(), u'*', u' ');
        // "div > *", "h3 + *": the selector's subject is any element.
        KeyText = Trimmed(KeyText);
        if (EndsUniversal && !KeyText.empty()) KeyText += u" *";
        FRule.AddSelector(
            BuildSelectorKey(Trimmed(SelectorInKeyCase(KeyText, FStyles.CaseSensitiveNames)),
                             NeedsOrdering, [this] { return FStyles.GetSeqNo(); }));
        continue;
      }
      // A character no selector starts with: the selector is empty, and the
      // rest up to the block is lost with it.
      if (Trimmed(Text).empty() && FIn.Cur != u'[') {
        FRule.AddSelector(
            BuildSelectorKey(std::u16string(), false, [this] { return FStyles.GetSeqNo(); }));
        break;
      }
      // Attribute tests, functional and structural pseudo classes: read in
      // parts. One this engine cannot match narrows the selector; matching
      // what comes before it alone would style elements the rule never
      // meant, so it matches nothing and the rest of the list is still read.
      Text += ReadRestOfSelector();
      if (auto Parts = SelectorParser(FStyles.CaseSensitiveNames).Parse(Text)) {
        std::u16string Key = PartsKey(*Parts);
        FRule.AddSelector(std::move(Key),
                          std::make_shared<const ComplexSelector>(std::move(*Parts)));
      }
    } while (FIn.Cur == u',');
    while (FIn.Cur != 0 && FIn.Cur != u'<' && FIn.Cur != u'{') FIn.Next();
  }

  // The key a selector in parts is kept under: the compound it is looked up
  // by, the most telling of its subject's names, and a number of its own.
  std::u16string PartsKey(const ComplexSelector& Parts) {
    const Compound& Subject = Parts.Compounds.front();
    std::u16string Key(1, TStyleList::PartsKeyMark);
    if (!Subject.ID.empty())
      Key += u"#" + Subject.ID;
    else if (!Subject.Classes.empty())
      Key += u"." + Subject.Classes.front();
    else if (!Subject.Tag.empty())
      Key += Subject.Tag;
    else
      Key += u"*";
    return Key + u" " + FStyles.GetSeqNo();
  }

  // Up to the comma that ends the selector or the brace of the block; commas
  // inside brackets, parentheses and quotes belong to the selector.
  std::u16string ReadRestOfSelector() {
    std::u16string Text;
    int Depth = 0;
    char16_t Quote = 0;
    for (; FIn.Cur != 0 && FIn.Cur != u'<'; FIn.Next()) {
      const char16_t C = FIn.Cur;
      if (Quote) {
        if (C == Quote) Quote = 0;
      } else if (C == u'"' || C == u'\'') {
        Quote = C;
      } else if (C == u'[' || C == u'(') {
        ++Depth;
      } else if ((C == u']' || C == u')') && Depth > 0) {
        --Depth;
      } else if (Depth == 0 && (C == u',' || C == u'{')) {
        break;
      }
      Text += C;
    }
    return Text;
  }

  // False when a cut of the sheet ended the rule.
  bool ReadDeclarations() {
    if (FIn.Cur != u'{') return !FIn.Cut();
    FIn.Next();
    for (;;) {
      FIn.SkipBlanks();
      std::u16string Name;
      while (ContinuesName(Name, FIn.Cur)) {
        Name += FIn.Cur;
        FIn.Next();
      }
      // Custom property names keep their case: "--Accent" is not "--accent".
      Name = Trimmed(IsCustomPropertyName(Name) ? Name : platform::AsciiLowerCase(Name));
      FIn.SkipBlanks();
      if (FIn.Cur == u':' || FIn.Cur == u'=') {
        FIn.Next();
        std::u16string Value;
        while (FIn.Cur != 0 && FIn.Cur != u';' && FIn.Cur != u'<' && FIn.Cur != u'}') {
          Value += FIn.Cur;
          FIn.Next();
        }
        std::u16string V = Trimmed(StyleSheetParser::DeclaredCase(Name, Value));
        const bool Important = StripImportant(V);
        Store(Name, V, Important);
      }
      FIn.SkipBlanks();
      if (FIn.Cur == u';') FIn.Next();
      while (FIn.Cur != 0 && FIn.Cur != u'-' && !IsDigit(FIn.Cur) && FIn.Cur != u'<' &&
             !IsLetter(FIn.Cur) && FIn.Cur != u'}')
        FIn.Next();
      if (FIn.Cur == 0 || FIn.Cur == u'<' || FIn.Cur == u'}') break;
    }
    if (FIn.Cur != u'}') return !FIn.Cut();
    FIn.Next();
    return true;
  }

  void Store(const std::u16string& Name, const std::u16string& V, bool Important) {
    const auto Emit = [this, Important](const std::u16string& Longhand,
                                        const std::u16string& Value) {
      FRule.AddDeclaration(Longhand, Value, Important);
    };
    if (IsCustomPropertyName(Name) || HasVarFunction(V)) {
      // Kept as written until the element's custom properties are known; an address
      // is resolved against this sheet all the same.
      Emit(Name, FBasePath.empty() || !V.starts_with(u"url(")
                     ? V
                     : StyleSheetParser::ResolveUrlValue(V, FBasePath));
      return;
    }
    const ShorthandExpander::UrlRewriter Rewrite =
        FBasePath.empty() ? ShorthandExpander::UrlRewriter() : [this](const std::u16string& Value) {
          return StyleSheetParser::ResolveUrlValue(Value, FBasePath);
        };
    const int Shorthand = ShorthandExpander::Find(Name);
    if (Shorthand >= 0) {
      ShorthandExpander::Expand(Shorthand, ShorthandExpander::ShorthandValue(Name, V), Rewrite,
                                Emit);
      return;
    }
    std::u16string W = ShorthandExpander::DeclaredValue(Name, V);
    if (Rewrite && W.find(u"url(") != std::u16string::npos) W = Rewrite(W);
    Emit(Name, W);
  }

  THtmlStyleList& FStyles;
  SheetReader& FIn;
  bool FFromLink;
  const std::u16string& FBasePath;
  const StyleSheetParser::SheetImporter& FImport;
  SheetRule FRule;
  std::u16string FLayer;  // the layer the rules being read stand in
  int FAnonymousLayers = 0;
};

}  // namespace

void StyleSheetParser::ParseStyleSheet(THtmlStyleList& Styles, char16_t& Ch,
                                       const CharSource& Source, bool FromLink,
                                       const std::u16string& BasePath, const CharPeek& Peek,
                                       const SheetImporter& Import) {
  SheetReader In(Source, true, Styles.Budget.SheetCharacters());
  In.Cur = u' ';
  In.PushBack(Ch == CR ? u' ' : Ch);
  In.Next();
  SheetParse(Styles, In, FromLink, BasePath, Import).Run(Peek);
  // The page goes on after the style element, however long its sheet.
  if (In.Cut() && !FromLink) In.PassOverToEnd();
  Ch = platform::AsciiToUpper(In.Cur);
}

std::u16string StyleSheetParser::DeclaredCase(std::u16string_view Name,
                                              const std::u16string& Value) {
  // Strings shown as written (content, quotes) keep their case, and so do custom
  // properties and what refers to them, until the value is substituted.
  return KeepsValueCase(Name) || IsCustomPropertyName(Name) || HasVarFunction(Value)
             ? Value
             : platform::AsciiLowerCase(Value);
}

void StyleSheetParser::ParseLinkedSheet(THtmlStyleList& Styles, const std::u16string& Text,
                                        const std::u16string& BasePath,
                                        const SheetImporter& Import) {
  // Every line break arrives as one blank: CR LF and a lone CR through their
  // CR, a lone LF in its place.
  std::size_t Pos = 0;
  const CharSource Source = [&]() -> char16_t {
    while (Pos < Text.size()) {
      const char16_t C = Text[Pos++];
      if (C == u'\n') {
        if (Pos >= 2 && Text[Pos - 2] == CR) continue;
        return u' ';
      }
      return C == u'\t' ? u' ' : C;
    }
    return 0;
  };
  char16_t Ch = Source();
  ParseStyleSheet(Styles, Ch, Source, true, BasePath, nullptr, Import);
}

bool StyleSheetParser::MediaListApplies(const THtmlStyleList& Styles, const std::u16string& List) {
  // Imports and links were never read by their media before media queries were, so
  // "all" needs no older reading.
  const std::u16string Lower = platform::AsciiLowerCase(Trimmed(List));
  return Lower.empty() || Lower == u"all" || MediaRulesApply(Lower, MediaOf(Styles));
}

std::u16string StyleSheetParser::ImportAddress(const std::u16string& Prelude,
                                               std::u16string& Media) {
  std::u16string_view Rest(Prelude);
  Rest.remove_prefix(std::min<std::size_t>(Rest.size(), 6));  // "import"
  while (!Rest.empty() && Rest.front() == u' ') Rest.remove_prefix(1);
  std::u16string Href;
  if (Rest.size() >= 4 && platform::AsciiLowerCase(Rest.substr(0, 4)) == u"url(") {
    const auto Close = Rest.find(u')');
    if (Close == std::u16string_view::npos) return {};
    Href = StripQuotes(Trimmed(std::u16string(Rest.substr(4, Close - 4))));
    Rest.remove_prefix(Close + 1);
  } else if (!Rest.empty() && (Rest.front() == u'"' || Rest.front() == u'\'')) {
    const auto Close = Rest.find(Rest.front(), 1);
    if (Close == std::u16string_view::npos) return {};
    Href = std::u16string(Rest.substr(1, Close - 1));
    Rest.remove_prefix(Close + 1);
  } else {
    return {};
  }
  Media = Trimmed(std::u16string(Rest));
  return Href;
}

void StyleSheetParser::ParseStyleAttribute(const std::u16string& Text, TProperties& Props) {
  ReadStyleAttribute(Text, [&Props](const std::u16string& Name, const std::u16string& Value) {
    Props.AddPropertyByName(Name, Value);
  });
}

void StyleSheetParser::ReadStyleAttribute(const std::u16string& Text, const DeclarationSink& Emit) {
  std::size_t Pos = 0;
  const CharSource Source = [&] { return Pos < Text.size() ? Text[Pos++] : u'\0'; };
  SheetReader In(Source, false);
  In.Next();
  while (In.Cur != 0) {
    In.SkipBlanks();
    std::u16string Name;
    while (ContinuesName(Name, In.Cur)) {
      Name += In.Cur;
      In.Next();
    }
    Name = Trimmed(IsCustomPropertyName(Name) ? Name : platform::AsciiLowerCase(Name));
    In.SkipBlanks();
    if (In.Cur == u':' || In.Cur == u'=') {
      In.Next();
      std::u16string Value;
      while (In.Cur != 0 && In.Cur != u';') {
        Value += In.Cur;
        In.Next();
      }
      std::u16string V = Trimmed(DeclaredCase(Name, Value));
      // The attribute's declarations rank above the page's rules already;
      // "!important" is read and set aside.
      StripImportant(V);
      const int Shorthand = ShorthandExpander::Find(Name);
      if (IsCustomPropertyName(Name) || HasVarFunction(V))
        Emit(Name, V);
      else if (Shorthand >= 0)
        ShorthandExpander::Expand(Shorthand, ShorthandExpander::ShorthandValue(Name, V), nullptr,
                                  Emit);
      else
        Emit(Name, ShorthandExpander::DeclaredValue(Name, V));
    }
    In.SkipBlanks();
    if (In.Cur == u';') In.Next();
    while (In.Cur != 0 && In.Cur != u'-' && !IsDigit(In.Cur) && !IsLetter(In.Cur)) In.Next();
  }
}

std::u16string StyleSheetParser::ResolveUrlValue(const std::u16string& Value,
                                                 const std::u16string& BasePath) {
  std::u16string U = ExtractUrl(std::u16string_view(Value));
  std::u16string R;
  if (BasePath.find(u"://") != std::u16string::npos) {
    R = HasFullScheme(U) ? U : ResolveRelativeUrl(BasePath, U);
  } else {
    U = UrlToDosPath(U);
    const bool DrivePath = U.find(u':') == 1;
    const bool NetworkPath = U.starts_with(u"\\\\");
    R = DrivePath || NetworkPath ? U : BasePath + U;
  }
  return u"url(" + R + u")";
}

std::u16string StyleSheetParser::StripQuotes(const std::u16string& V) {
  return ShorthandExpander::StripQuotes(V);
}

}  // namespace norlo
