/*
 * Reads selector text by recursive descent. Parse resets the position, counter and flags, then
 * ParseComplex reads compounds and combinators, and ParseCompound reads simple selectors and adds
 * up their weight. ParsePseudo goes back to ParseComplex through ParseList for the lists in
 * parentheses, one Depth further down. A false from any of these readers passes straight up and
 * makes Parse return nothing, so a half-filled result is never handed out. FitsKeys stands apart:
 * it scans the text without touching the parser's state.
 */
#include "html/styles/SelectorParser.h"

#include <algorithm>
#include <vector>

#include "platform/AsciiCase.h"

namespace norlo {

namespace {

bool IsIdentStart(char16_t C) {
  // A backslash may start a name because ReadIdent reads escapes, and so may every character from
  // 0x80 up.
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_' || C == u'-' ||
         C == u'\\' || C >= 0x80;
}

bool IsIdentChar(char16_t C) {
  return IsIdentStart(C) || (C >= u'0' && C <= u'9');
}

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// The pseudo classes the keys have always held.
bool IsKeyPseudo(std::u16string_view Name) {
  return Name == u"link" || Name == u"visited" || Name == u"hover" || Name == u"active" ||
         Name == u"focus" || Name == u"first-child";
}

constexpr bool IsKeyChar(char16_t C) {
  return C == u' ' || C == u'#' || C == u'*' || C == u'-' || C == u'.' || C == u':' || C == u'>' ||
         C == u'+' || C == u'~' || C == u'_' || (C >= u'0' && C <= u'9') ||
         (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

}  // namespace

bool SelectorParser::FitsKeys(std::u16string_view Text) {
  // A lone "*" between two compounds ("div * p") is an element of its own,
  // which keys drop.
  std::vector<std::u16string_view> Compounds;
  // Cuts at blanks and combinators alike; runs of them, as in "a > b", leave no empty pieces.
  for (std::size_t I = 0; I < Text.size();) {
    const std::size_t End = std::min(Text.find_first_of(u" >+~", I), Text.size());
    if (End > I) Compounds.push_back(Text.substr(I, End - I));
    I = End + 1;
  }
  // Begins at the second compound and stops before the last, so "div * p" is refused while "* p"
  // and "div *" pass this test.
  for (std::size_t K = 1; K + 1 < Compounds.size(); ++K)
    if (Compounds[K] == u"*") return false;
  // The keys tell a first child only in the subject ("tr:first-child th" is not).
  for (std::size_t K = 0; K + 1 < Compounds.size(); ++K)
    if (platform::AsciiLowerCase(std::u16string(Compounds[K])).find(u":first-child") !=
        std::u16string::npos)
      return false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (!IsKeyChar(Text[I])) return false;
    if (Text[I] != u':') continue;
    std::size_t End = I + 1;
    while (End < Text.size() && (IsIdentChar(Text[End]))) ++End;
    // For "::before" the name after the first colon is empty, so pseudo elements are refused here
    // as well.
    if (!IsKeyPseudo(platform::AsciiLowerCase(std::u16string(Text.substr(I + 1, End - I - 1)))))
      return false;
    // The loop's own step then lands on the character just after the name.
    I = End - 1;
  }
  return true;
}

std::optional<ComplexSelector> SelectorParser::Parse(std::u16string_view Text) {
  // Only a view is kept, so the caller's text must live until Parse returns.
  FText = Text;
  FPos = 0;
  FSimple = 0;
  FSiblings = false;
  FBadName = false;
  ComplexSelector Out;
  SkipBlanks();
  // ReadIdent returns a string and cannot report failure, so a bad name is noted in FBadName and
  // tested once here.
  if (!ParseComplex(Out, 0) || FBadName) return std::nullopt;
  SkipBlanks();
  // ParseComplex also stops at "," and ")" for the sake of nested lists. At the top level either
  // one is left over, so "a, b" gives nothing.
  if (!AtEnd()) return std::nullopt;
  // One flag gathers the sibling combinators of the whole text, nested lists included, and only
  // the outermost selector receives it.
  Out.NeedsSiblings = FSiblings;
  return Out;
}

void SelectorParser::SkipBlanks() {
  while (!AtEnd() && IsBlank(Peek())) ++FPos;
}

std::u16string SelectorParser::ReadIdent() {
  std::u16string Out;
  while (!AtEnd() && IsIdentChar(Peek())) {
    // The backslash is dropped and the character after it is added without the name test, so
    // "a\:b" reads as "a:b".
    if (Peek() == u'\\') {
      ++FPos;
      if (AtEnd()) break;
      // Names become parts of the style list's keys, which hold no control
      // characters (a recorded sheet marks its sequence numbers with them).
      if (Peek() < u' ' || Peek() == 0x7F) {
        FBadName = true;
        break;
      }
    }
    Out += FText[FPos++];
  }
  return Out;
}

bool SelectorParser::ReadValue(std::u16string& Out) {
  const char16_t Quote = Peek();
  if (Quote != u'"' && Quote != u'\'') {
    Out = ReadIdent();
    return !Out.empty();
  }
  ++FPos;
  Out.clear();
  while (!AtEnd() && Peek() != Quote) {
    // Stepping over the backslash takes the next character as it is, so an escaped quote does not
    // end the value.
    if (Peek() == u'\\') ++FPos;
    if (!AtEnd()) Out += FText[FPos++];
  }
  // The text ran out before the closing quote.
  if (AtEnd()) return false;
  ++FPos;
  return true;
}

// Compounds from the subject leftwards are read left to right and turned
// round at the end.
bool SelectorParser::ParseComplex(ComplexSelector& Out, int Depth) {
  std::vector<Compound> Read;
  std::vector<char16_t> Combinators;  // before each compound but the first
  for (;;) {
    Compound C;
    if (!ParseCompound(C, Out.Weight, Out.NeedsStructure, Out.NeedsAttributes, Depth)) return false;
    Read.push_back(std::move(C));
    if (static_cast<int>(Read.size()) > MaxCompounds) return false;
    // Remembers the place before the blanks, both to tell whether there were any and to be able to
    // go back.
    const std::size_t Before = FPos;
    SkipBlanks();
    const char16_t Next = Peek();
    if (Next == u'>' || Next == u'+' || Next == u'~') {
      FSiblings = FSiblings || Next != u'>';
      ++FPos;
      SkipBlanks();
      Combinators.push_back(Next);
      // Another compound must follow, so "a >" fails in the next ParseCompound.
      continue;
    }
    if (AtEnd() || Next == u',' || Next == u')') {
      // Blanks at the end belong to no combinator. They are given back, and both callers skip
      // them.
      FPos = Before;
      break;
    }
    // With no blank passed, as in "a!", nothing separates the compounds; with one, as in "a b",
    // the blank itself is the combinator.
    if (FPos == Before) return false;  // something no compound starts with
    Combinators.push_back(u' ');
  }
  // "div ul > li" is read as div, ul, li with ' ' and '>'. Turned round it is li, ul, div, where
  // li takes '>', ul takes ' ' and div keeps 0.
  Out.Compounds.assign(std::make_move_iterator(Read.rbegin()),
                       std::make_move_iterator(Read.rend()));
  // Compound K (subject first) reaches the one after it through the
  // combinator written before it.
  for (std::size_t K = 0; K + 1 < Out.Compounds.size(); ++K)
    Out.Compounds[K].Combinator = Combinators[Combinators.size() - 1 - K];
  return true;
}

bool SelectorParser::ParseList(std::vector<ComplexSelector>& Out, int Depth) {
  for (;;) {
    SkipBlanks();
    ComplexSelector One;
    // An empty item fails the whole list, as in ":is(a,)", because a compound needs at least one
    // simple selector.
    if (!ParseComplex(One, Depth)) return false;
    Out.push_back(std::move(One));
    if (static_cast<int>(Out.size()) > MaxListItems) return false;
    SkipBlanks();
    // Leaves the position on whatever ended the list; ParsePseudo then checks that it is ")".
    if (Peek() != u',') return true;
    ++FPos;
  }
}

bool SelectorParser::ParseCompound(Compound& Out, Specificity& Weight, bool& NeedsStructure,
                                   bool& NeedsAttributes, int Depth) {
  bool Any = false;
  if (Peek() == u'*') {
    // Tag stays empty, which the matcher takes as any element, and "*" adds no weight.
    ++FPos;
    Any = true;
    if (Peek() == u'|') return false;  // namespaces are not read
  } else if (IsIdentStart(Peek())) {
    Out.Tag = platform::AsciiLowerCase(ReadIdent());
    if (Peek() == u'|') return false;
    Weight = Weight + Specificity::Of(0, 0, 1);
    Any = true;
    if (!CountSimple()) return false;
  }
  const auto Name = [this](std::u16string Text) {
    return FNamesKeepCase ? Text : platform::AsciiLowerCase(Text);
  };
  for (;;) {
    const char16_t C = Peek();
    if (C == u'.' || C == u'#') {
      ++FPos;
      std::u16string Ident = ReadIdent();
      if (Ident.empty() || !CountSimple()) return false;
      if (C == u'.') {
        Out.Classes.push_back(Name(std::move(Ident)));
        Weight = Weight + Specificity::Of(0, 1, 0);
      } else {
        // Two different ids never match one element; the test below keeps the first.
        if (!Out.ID.empty() && Out.ID != Name(Ident)) Out.Classes.push_back(u"\x01");
        Out.ID = Name(std::move(Ident));
        Weight = Weight + Specificity::Of(1, 0, 0);
      }
    } else if (C == u'[') {
      ++FPos;
      AttributeTest Test;
      if (!ParseAttribute(Test) || !CountSimple()) return false;
      Out.Attributes.push_back(std::move(Test));
      Weight = Weight + Specificity::Of(0, 1, 0);
      NeedsAttributes = true;
    } else if (C == u':') {
      ++FPos;
      PseudoClass Pseudo;
      // ParsePseudo adds the weight itself, since it depends on the name and on the selectors in
      // the list.
      if (!ParsePseudo(Pseudo, Weight, NeedsStructure, NeedsAttributes, Depth) || !CountSimple())
        return false;
      Out.Pseudos.push_back(std::move(Pseudo));
    } else {
      break;
    }
    Any = true;
  }
  // False when nothing was read, which is how ParseComplex learns of a missing compound.
  return Any;
}

bool SelectorParser::ParseAttribute(AttributeTest& Out) {
  SkipBlanks();
  Out.Name = platform::AsciiLowerCase(ReadIdent());
  if (Out.Name.empty() || (Peek() == u'|' && Peek(1) != u'=')) return false;  // a namespace
  SkipBlanks();
  using K = AttributeTest::Kind;
  const char16_t C = Peek();
  if (C == u']') {
    ++FPos;
    Out.Test = K::Exists;
    return true;
  }
  if (C == u'=') {
    Out.Test = K::Equals;
    ++FPos;
  } else {
    // The remaining operators are two characters long and end in "=".
    if (Peek(1) != u'=') return false;
    switch (C) {
      case u'~': Out.Test = K::Includes; break;
      case u'|': Out.Test = K::DashMatch; break;
      case u'^': Out.Test = K::Prefix; break;
      case u'$': Out.Test = K::Suffix; break;
      case u'*': Out.Test = K::Substring; break;
      default: return false;
    }
    FPos += 2;
  }
  SkipBlanks();
  // Refuses a missing value, as in "[a=]"; at the end of the text Peek gives 0, which fails here
  // too.
  if (Peek() != u'"' && Peek() != u'\'' && !IsIdentChar(Peek())) return false;
  if (!ReadValue(Out.Value)) return false;
  SkipBlanks();
  // An "s" is accepted and leaves CaseBlind false, the same as no flag.
  if (Peek() == u'i' || Peek() == u'I' || Peek() == u's' || Peek() == u'S') {
    Out.CaseBlind = Peek() == u'i' || Peek() == u'I';
    ++FPos;
    SkipBlanks();
  }
  if (Peek() != u']') return false;
  ++FPos;
  return true;
}

bool SelectorParser::ParseNth(NthPattern& Out) {
  SkipBlanks();
  std::u16string Word;
  // The An part and B may be written with or without blanks around the sign of B.
  const std::size_t Start = FPos;
  // Takes the whole run only to compare it with the two keywords; anything else, such as "2n+1",
  // is read again from Start.
  while (!AtEnd() && (IsIdentChar(Peek()) || Peek() == u'+'))
    Word += platform::AsciiToLower(FText[FPos++]);
  if (Word == u"odd") {
    Out = {2, 1};
  } else if (Word == u"even") {
    Out = {2, 0};
  } else {
    FPos = Start;
    const auto ReadInt = [this](long long& Value) {
      std::size_t Digits = 0;
      Value = 0;
      while (!AtEnd() && Peek() >= u'0' && Peek() <= u'9') {
        // Capping at each digit keeps the product far inside long long and lets the result fit an
        // int, however many digits are written.
        Value = std::min<long long>(Value * 10 + (Peek() - u'0'), 1000000000);
        ++FPos;
        ++Digits;
      }
      return Digits > 0;
    };
    long long Sign = 1;
    if (Peek() == u'+' || Peek() == u'-') {
      Sign = Peek() == u'-' ? -1 : 1;
      ++FPos;
    }
    long long Number = 0;
    const bool HasNumber = ReadInt(Number);
    if (Peek() == u'n' || Peek() == u'N') {
      ++FPos;
      // A bare "n" counts as 1, so "-n+3" gives A -1 and B 3, the positions 3, 2 and 1.
      Out.A = static_cast<int>(Sign * (HasNumber ? Number : 1));
      SkipBlanks();
      Out.B = 0;
      if (Peek() == u'+' || Peek() == u'-') {
        const long long BSign = Peek() == u'-' ? -1 : 1;
        ++FPos;
        SkipBlanks();
        long long B = 0;
        // A sign with no digits after it, as in "2n+", is refused.
        if (!ReadInt(B)) return false;
        Out.B = static_cast<int>(BSign * B);
      }
    } else {
      if (!HasNumber) return false;
      // A plain number is a pattern with A zero: "5" matches position 5 alone.
      Out = {0, static_cast<int>(Sign * Number)};
    }
  }
  SkipBlanks();
  return true;
}

bool SelectorParser::ParsePseudo(PseudoClass& Out, Specificity& Weight, bool& NeedsStructure,
                                 bool& NeedsAttributes, int Depth) {
  if (Peek() == u':') return false;  // a pseudo element
  const std::u16string Name = platform::AsciiLowerCase(ReadIdent());
  if (Name.empty()) return false;
  using K = PseudoClass::Kind;
  const Specificity OneClass = Specificity::Of(0, 1, 0);
  // Only a "(" directly after the name makes the functional form, so "nth-child" without one ends
  // in the refusal below.
  if (Peek() != u'(') {
    Weight = Weight + OneClass;
    if (Name == u"link" || Name == u"visited" || Name == u"hover" || Name == u"active" ||
        Name == u"focus") {
      Out.Test = K::State;
      Out.State = Name;
    } else if (Name == u"first-child") {
      Out.Test = K::FirstChild;
    } else if (Name == u"last-child") {
      Out.Test = K::NthChild;
      Out.FromEnd = true;
      // With A zero and B 1, counted from the end, only the last child matches.
      Out.Nth = {0, 1};
    } else if (Name == u"only-child") {
      Out.Test = K::OnlyChild;
    } else if (Name == u"first-of-type") {
      Out.Test = K::NthOfType;
      Out.Nth = {0, 1};
    } else if (Name == u"last-of-type") {
      Out.Test = K::NthOfType;
      Out.FromEnd = true;
      Out.Nth = {0, 1};
    } else if (Name == u"only-of-type") {
      Out.Test = K::OnlyOfType;
    } else if (Name == u"root") {
      Out.Test = K::Root;
    } else if (Name == u"empty") {
      Out.Test = K::Empty;
    } else {
      return false;
    }
    // The matcher answers these three from names, states and closed siblings, without looking up
    // structure facts.
    if (Out.Test != K::State && Out.Test != K::FirstChild && Out.Test != K::Root)
      NeedsStructure = true;
    return true;
  }
  ++FPos;  // "("
  // The outermost pseudo class has Depth 0, so four levels are read and a fifth is refused. The
  // test comes before the name is looked at, so an :nth-child() that deep is refused too.
  if (Depth >= MaxNesting) return false;
  if (Name == u"not" || Name == u"is" || Name == u"where" || Name == u"matches" || Name == u"any") {
    Out.Test = Name == u"not" ? K::Not : K::Is;
    if (!ParseList(Out.List, Depth + 1)) return false;
    Specificity Most;
    for (const ComplexSelector& S : Out.List) {
      // The list weighs as much as its heaviest selector: ":is(#a, .b)" adds one id, whichever of
      // the two matches.
      Most = std::max(Most, S.Weight);
      NeedsStructure = NeedsStructure || S.NeedsStructure;
      // One selector in the list that needs these is enough to make the whole selector need them.
      NeedsAttributes = NeedsAttributes || S.NeedsAttributes;
    }
    if (Name != u"where") Weight = Weight + Most;
  } else if (Name == u"nth-child" || Name == u"nth-last-child" || Name == u"nth-of-type" ||
             Name == u"nth-last-of-type") {
    // Told by the ending: "nth-last-child" counts all siblings, "nth-last-of-type" only those of
    // its type.
    Out.Test = Name.ends_with(u"child") ? K::NthChild : K::NthOfType;
    Out.FromEnd = Name.find(u"last") != std::u16string::npos;
    if (!ParseNth(Out.Nth)) return false;
    Weight = Weight + OneClass;
    NeedsStructure = true;
    // "of S" counts only the siblings S matches.
    if (Out.Test == K::NthChild && (Peek() == u'o' || Peek() == u'O')) {
      if (platform::AsciiLowerCase(ReadIdent()) != u"of") return false;
      if (!ParseList(Out.List, Depth + 1)) return false;
      Out.OfSelector = true;
      Specificity Most;
      for (const ComplexSelector& S : Out.List) Most = std::max(Most, S.Weight);
      // The heaviest selector of S comes on top of the class already added, so ":nth-child(2 of
      // #a)" weighs one id and one class.
      Weight = Weight + Most;
    }
  } else {
    return false;
  }
  SkipBlanks();
  // Anything still unread inside the parentheses fails here, such as an "of" after :nth-of-type's
  // pattern.
  if (Peek() != u')') return false;
  ++FPos;
  return true;
}

}  // namespace norlo
