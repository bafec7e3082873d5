#include "html/reader/THtmlLexer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "html/core/AttributeNameTable.h"
#include "html/core/TIDNameList.h"
#include "html/core/TTextAreaSink.h"
#include "html/core/TagNameTable.h"
#include "html/reader/CharacterReference.h"
#include "html/reader/CharsetNames.h"
#include "html/reader/EParseError.h"
#include "html/reader/EntityTable.h"
#include "html/reader/JapaneseText.h"
#include "html/reader/TLexerHost.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/FindCodeUnit.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

constexpr char16_t CR = 13;
constexpr char16_t LF = 10;
constexpr char16_t Tab = 9;
constexpr int MaxNulsReplaced = 100;
constexpr int ProgressStep = 2048;
constexpr std::size_t MaxNameLength = 255;
constexpr const char* OpenCommentMessage = "Open Comment at End of HTML File";

// The one parse that may run at a time on a thread: a parse started from an
// event raised during another is refused. The search indexes on a thread of
// its own, beside the window's parses.
thread_local bool GParseRunning = false;

TLexerHost& NoHost() {
  static TLexerHost Neutral;
  return Neutral;
}

constexpr bool IsUpperLetter(char16_t C) {
  return C >= u'A' && C <= u'Z';
}
constexpr bool IsLetter(char16_t C) {
  return IsUpperLetter(platform::AsciiToUpper(C));
}
constexpr bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}
constexpr int HexValue(char16_t C) {
  if (IsDigit(C)) return C - u'0';
  if (C >= u'a' && C <= u'f') return C - u'a' + 10;
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  return -1;
}

// The leading number of a value, rounded to the nearest integer with halves
// to even, saturated to the int range.
int LeadingNumber(std::u16string_view Text) {
  double Number = 0;
  if (platform::ScanNumber(Text, Number) == 0) return 0;
  const double Rounded = std::nearbyint(Number);
  if (Rounded >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (Rounded <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(Rounded);
}

// Value of a quoted attribute: trimmed, one trailing "%" dropped when it is
// the only one, and read only when it starts like a number.
int QuotedValueNumber(std::u16string_view Text) {
  while (!Text.empty() && Text.front() == u' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == u' ') Text.remove_suffix(1);
  if (!Text.empty() && Text.back() == u'%' && Text.find(u'%') == Text.size() - 1)
    Text.remove_suffix(1);
  if (Text.empty()) return 0;
  const char16_t First = Text.front();
  if (First != u'+' && First != u'-' && First != u'.' && !IsDigit(First)) return 0;
  return LeadingNumber(Text);
}

}  // namespace

std::unique_ptr<THtmlLexer> THtmlLexer::Begin(std::u16string Document, TLexerHost* Host,
                                              TIDNameList* IDs) {
  if (GParseRunning) return nullptr;
  return std::unique_ptr<THtmlLexer>(new THtmlLexer(std::move(Document), Host, IDs));
}

THtmlLexer::THtmlLexer(std::u16string Document, TLexerHost* Host, TIDNameList* IDs)
    : FDoc(std::move(Document)), FHost(Host ? Host : &NoHost()), FIDs(IDs) {
  GParseRunning = true;
  Prepare();
}

THtmlLexer::~THtmlLexer() {
  GParseRunning = false;
}

bool THtmlLexer::ParseInProgress() {
  return GParseRunning;
}

void THtmlLexer::SetSIndexMirror(int* Mirror) {
  FSIndexMirror = Mirror;
  if (FSIndexMirror) *FSIndexMirror = SIndex();
}

void THtmlLexer::Prepare() {
  // The first NULs become spaces; one more ends the document there.
  int Nuls = 0;
  const std::size_t FirstNul = platform::FindCodeUnit(FDoc, 0);
  for (std::size_t I = FirstNul == std::u16string::npos ? FDoc.size() : FirstNul; I < FDoc.size();
       ++I) {
    if (FDoc[I] != 0) continue;
    if (Nuls == MaxNulsReplaced) {
      FDoc.resize(I);
      break;
    }
    FDoc[I] = u' ';
    ++Nuls;
  }
  if (FDoc.size() >= 4 && FDoc.compare(0, 3, u"\u00EF\u00BB\u00BF") == 0) {
    // A UTF-8 mark read as three ANSI characters. Source indexes keep
    // counting from the string as it was handed over.
    FDoc.erase(0, 3);
    FIndexBase = 3;
    FUtf8FromBom = true;
  } else if (LooksLikeJis(FDoc)) {
    FDoc = ShiftJisFromJis(FDoc);
    FJapaneseConverted = true;
  }
  // Ensure the value fits the int positions the engine counts in.
  if (FDoc.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 8))
    FDoc.resize(static_cast<std::size_t>(std::numeric_limits<int>::max() - 8));
}

void THtmlLexer::ApplyPreparedCharset(TProperties& Base) const {
  if (FUtf8FromBom)
    Base.AssignUTF8();
  else if (FJapaneseConverted)
    Base.AssignCharSet(ShiftJisCharset);
}

// ---------------------------------------------------------------------------
// Characters

char16_t THtmlLexer::NextSourceChar() {
  if (FIncludePos < FInclude.size()) return FInclude[FIncludePos++];
  if (!FInclude.empty()) {
    FInclude.clear();
    FIncludePos = 0;
  }
  const int Length = static_cast<int>(FDoc.size());
  if (FPos >= Length) return 0;  // stays past the end without counting further
  ++FPos;
  if (FSIndexMirror) *FSIndexMirror = SIndex();
  if (FPos > 0 && FPos % ProgressStep == 0) FHost->OnProgress(FPos, Length);
  return FPos < Length ? FDoc[static_cast<std::size_t>(FPos)] : 0;
}

char16_t THtmlLexer::PeekSourceChar(std::size_t Ahead) const {
  const std::size_t InInclude = FInclude.size() - FIncludePos;
  if (Ahead < InInclude) return FInclude[FIncludePos + Ahead];
  const std::size_t At = static_cast<std::size_t>(FPos + 1) + (Ahead - InInclude);
  return At < FDoc.size() ? FDoc[At] : 0;
}

void THtmlLexer::SetCurrent(char16_t Ch) {
  CurChar = Ch;
  CurUpper = platform::AsciiToUpper(Ch);
}

char16_t THtmlLexer::ReadRawChar() {
  char16_t Ch = NextSourceChar();
  // CR, LF, CR LF and LF CR each arrive as one carriage return.
  if ((Ch == LF && FLineEnd == 1) || (Ch == CR && FLineEnd == 2)) {
    FLineEnd = 0;
    Ch = NextSourceChar();
  }
  if (Ch == CR) {
    FLineEnd = 1;
  } else if (Ch == LF) {
    FLineEnd = 2;
    Ch = CR;
  } else {
    FLineEnd = 0;
    if (Ch == Tab) Ch = u' ';
  }
  SetCurrent(Ch);
  if (Ch == 0 && FInComment) throw EParseError(OpenCommentMessage);
  return Ch;
}

inline bool THtmlLexer::ReadsStraight(std::size_t Pos) const {
  return FInclude.empty() && Pos < FDoc.size() && Pos % ProgressStep != 0;
}

void THtmlLexer::NextChar() {
  // An ordinary character of the page itself: nothing below would do more
  // than take it, so it is taken here. What needs the general path (a line
  // end, a tab, a tag, the end, an included text, a progress report) is left
  // to it.
  if (const std::size_t Next = static_cast<std::size_t>(FPos + 1); ReadsStraight(Next)) {
    const char16_t C = FDoc[Next];
    if (C >= u' ' && C != u'<') {
      FPos = static_cast<int>(Next);
      if (FSIndexMirror) *FSIndexMirror = SIndex();
      FLineEnd = 0;
      SetCurrent(C);
      return;
    }
  }
  for (;;) {
    if (ReadRawChar() != u'<' || FRaw) return;
    const char16_t Next = PeekSourceChar(0);
    if (Next == u'!') {
      ReadRawChar();
      FInComment = true;
      if (PeekSourceChar(0) == u'-' && PeekSourceChar(1) == u'-') {
        ReadRawChar();
        ReadRawChar();
        ReadRawChar();
        if (CurChar == u'#' && FHost->HasIncludeHandler() && FIncludeCount < FLimits.MaxCount)
          ProcessInclude();
        else
          SkipComment();
      } else {
        SkipDeclaration();
      }
      FInComment = false;
    } else if (Next == u'%') {
      ReadRawChar();
      SkipServerBlock();
    } else {
      return;
    }
  }
}

// CurChar is the first character inside the comment. Ends on the ">".
void THtmlLexer::SkipComment() {
  for (;;) {
    while (CurChar != u'-') {
      if (CurChar == 0) throw EParseError(OpenCommentMessage);
      ReadRawChar();
    }
    ReadRawChar();
    if (CurChar != u'-') continue;
    while (CurChar == u'-') ReadRawChar();
    while (CurChar == u' ' || CurChar == CR) ReadRawChar();
    if (CurChar == u'!') ReadRawChar();
    if (CurChar == u'>') return;
  }
}

void THtmlLexer::SkipDeclaration() {
  do {
    if (ReadRawChar() == 0) throw EParseError(OpenCommentMessage);
  } while (CurChar != u'>');
}

void THtmlLexer::SkipServerBlock() {
  ReadRawChar();
  while (CurChar != 0) {
    if (CurChar == u'%') {
      ReadRawChar();
      if (CurChar == u'>') return;
    } else {
      ReadRawChar();
    }
  }
}

void THtmlLexer::SkipSpacesAndLineEnds() {
  while (CurChar == u' ' || CurChar == CR) NextChar();
}

// CurChar is the "#" of "<!--#".
void THtmlLexer::ProcessInclude() {
  ReadRawChar();
  std::u16string Command;
  while (IsDigit(CurUpper) || IsUpperLetter(CurUpper) || CurUpper == u'_') {
    if (Command.size() < MaxNameLength) Command += CurChar;
    ReadRawChar();
  }
  std::vector<std::u16string> Params;
  for (;;) {
    while (CurChar == u' ' || CurChar == CR) ReadRawChar();
    if (!IsLetter(CurChar)) break;
    std::u16string Param;
    while (IsLetter(CurChar) || IsDigit(CurChar) || CurChar == u'_') {
      if (Param.size() < MaxNameLength) Param += CurChar;
      ReadRawChar();
    }
    Param += u'=';
    while (CurChar == u' ') ReadRawChar();
    if (CurChar == u'=') {
      ReadRawChar();
      while (CurChar == u' ') ReadRawChar();
      if (CurChar == u'"' || CurChar == u'\'') {
        const char16_t Quote = CurChar;
        ReadRawChar();
        TokenObj Value;
        while (CurChar != Quote && CurChar != 0) {
          if (CurChar == u'&') {
            // Still inside the directive: the reference is read raw, so a
            // "<!--" after it cannot start a comment or include within this one.
            const bool WasRaw = FRaw;
            FRaw = true;
            ReadReference(RefForm::Attribute, Value);
            FRaw = WasRaw;
          } else {
            Value.AddUnicodeChar(CurChar == CR ? u' ' : CurChar, SIndex());
            ReadRawChar();
          }
        }
        Param += Value.S();
        if (CurChar == Quote) ReadRawChar();
      } else {
        while (CurChar != 0 && CurChar != u' ' && CurChar != CR && CurChar != u'-' &&
               CurChar != u'>') {
          Param += CurChar;
          ReadRawChar();
        }
      }
    }
    Params.push_back(std::move(Param));
  }
  SkipComment();

  ++FIncludeCount;
  std::u16string IString;
  FHost->OnInclude(Command, std::move(Params), IString);
  if (IString.empty()) return;
  if (FIncludeChars + static_cast<std::int64_t>(IString.size()) > FLimits.MaxChars) {
    // Too much included text: drop it, and read later directives as comments.
    FIncludeCount = FLimits.MaxCount;
    return;
  }
  FIncludeChars += static_cast<std::int64_t>(IString.size());
  // Included text ends at a NUL as a page does; it must not end the page.
  for (char16_t& C : IString)
    if (C == 0) C = u' ';
  IString.append(FInclude, FIncludePos);
  FInclude = std::move(IString);
  FIncludePos = 0;
}

void THtmlLexer::EndInput() {
  FInclude.clear();
  FIncludePos = 0;
  FPos = static_cast<int>(FDoc.size());
  if (FSIndexMirror) *FSIndexMirror = SIndex();
  FInComment = false;
  SetCurrent(0);
}

// ---------------------------------------------------------------------------
// Symbols

void THtmlLexer::NextSymbol() {
  // The text before an open comment at the end was handed out first; now
  // the parse ends.
  if (FOpenCommentAtEnd) throw EParseError(OpenCommentMessage);
  CurToken.Clear();
  HeadingLevel = 0;
  if (CurChar == 0) {
    CurSymbol = EofSy;
  } else if (CurChar == u'<') {
    ReadTag();
  } else if (CurChar >= Tab) {
    ReadText();
  } else {
    CurSymbol = TextSy;
    SetCurrent(u'?');
  }
}

void THtmlLexer::ReadTag() {
  TagStart = SIndex();
  NextChar();
  bool EndTag = false;
  if (CurChar == u'/') {
    EndTag = true;
    NextChar();
  } else if (CurChar != u'?' && !IsLetter(CurChar)) {
    CurSymbol = TextSy;
    CurToken.AddUnicodeChar(u'<', TagStart);
    return;
  }
  CurSymbol = CommandSy;
  std::u16string Name;
  while (CurUpper == u'/' || IsDigit(CurUpper) || IsUpperLetter(CurUpper) || CurUpper == u'_') {
    if (CurUpper == u'/' && !Name.empty()) {
      NextChar();
      break;
    }
    if (Name.size() < MaxNameLength) Name += CurUpper;
    NextChar();
    if (Name == u"H" && CurChar >= u'1' && CurChar <= u'6') break;
  }
  CurElementName = Name;
  if (const TagNameEntry* Entry = FindTagName(Name)) {
    if (!EndTag)
      CurSymbol = Entry->StartSy;
    else if (Entry->HasEnd)
      CurSymbol = Entry->EndSy;
  }
  // Unknown start tags count too: each costs an attribute list and its ids.
  if (!EndTag && FStartTags <= FElementBudget) ++FStartTags;
  const bool OverBudget = !EndTag && ElementBudgetSpent();
  if (OverBudget && CurSymbol != ScriptSy && CurSymbol != StyleSy) CurSymbol = CommandSy;
  SkipSpacesAndLineEnds();
  HeadingLevel = 0;
  if ((CurSymbol == HeadingSy || CurSymbol == HeadingEndSy) && CurChar >= u'1' && CurChar <= u'6') {
    HeadingLevel = CurChar - u'0';
    NextChar();
  }
  CurAttributes.Clear();
  struct RestoreIDs {
    TIDNameList*& Slot;
    TIDNameList* Saved;
    ~RestoreIDs() { Slot = Saved; }
  } Restore{FIDs, FIDs};
  if (OverBudget) FIDs = nullptr;
  while (ReadAttribute()) {}
  while (CurChar != u'>' && CurChar != 0) NextChar();
  if (CurChar == u'>' && CurSymbol != ScriptSy && CurSymbol != StyleSy) NextChar();
}

bool THtmlLexer::ReadAttribute() {
  SkipSpacesAndLineEnds();
  if (!IsUpperLetter(CurUpper)) return false;
  auto Attribute = std::make_unique<TAttribute>();
  while (CurUpper == u'-' || IsDigit(CurUpper) || IsUpperLetter(CurUpper)) {
    if (Attribute->WhichName.size() < MaxNameLength) Attribute->WhichName += CurUpper;
    NextChar();
  }
  Attribute->Which = FindAttributeName(Attribute->WhichName);
  Attribute->Value = Attribute->Which == BorderSy ? 1 : 0;
  Attribute->CodePage = FHost->CurrentCodePage();
  SkipSpacesAndLineEnds();
  if (CurChar == u'=') {
    NextChar();
    SkipSpacesAndLineEnds();
    if (CurChar == u'"' || CurChar == u'\'') {
      const bool KeepLineEnds = Attribute->Which == TitleSy || Attribute->Which == AltSy;
      Attribute->Name = ReadAttributeValueText(CurChar, KeepLineEnds);
      Attribute->Value = QuotedValueNumber(Attribute->Name);
    } else if (CurChar == u'+' || CurChar == u'-' || IsDigit(CurChar)) {
      Attribute->Name = ReadAttributeValueText(0, false);
      Attribute->Value = LeadingNumber(Attribute->Name);
      while (CurChar == u' ') NextChar();
      if (CurChar == u'%') {
        Attribute->Name += u'%';
        NextChar();
      }
    } else {
      Attribute->Name = ReadAttributeValueText(0, false);
      Attribute->Value = 0;
    }
  }
  if (Attribute->Which == IDSy && !Attribute->Name.empty() && FIDs)
    FIDs->AddChPosObject(Attribute->Name, SIndex());
  CurAttributes.Add(std::move(Attribute));
  return true;
}

// Quote 0 reads an unquoted value: a numeric one also stops at "%", a plain
// one does not, which the caller tells apart by the first character.
std::u16string THtmlLexer::ReadAttributeValueText(char16_t Quote, bool KeepLineEnds) {
  TokenObj& Value = FValue;
  Value.Clear();
  if (Quote != 0) {
    NextChar();
    while (CurChar != Quote && CurChar != 0) {
      if (CurChar == u'&') {
        ReadReference(RefForm::Attribute, Value);
        continue;
      }
      if (CurChar == CR) {
        if (KeepLineEnds) {
          Value.AddUnicodeChar(CR, SIndex());
          Value.AddUnicodeChar(LF, SIndex());
        }
      } else {
        Value.AddUnicodeChar(CurChar, SIndex());
        const Run Rest = TakeRun(false, Quote, INT32_MAX);
        Value.AddRun(Rest.Text, Rest.FirstIndex);
      }
      NextChar();
    }
    if (CurChar == Quote) NextChar();
    return Value.S();
  }
  const bool Numeric = CurChar == u'+' || CurChar == u'-' || IsDigit(CurChar);
  while (CurChar != 0 && CurChar != u' ' && CurChar != CR && CurChar != u'>' &&
         !(Numeric && CurChar == u'%')) {
    if (CurChar == u'&') {
      ReadReference(RefForm::Attribute, Value);
      continue;
    }
    Value.AddUnicodeChar(CurChar, SIndex());
    NextChar();
  }
  return Value.S();
}

void THtmlLexer::ReadText() {
  CurSymbol = TextSy;
  FRun.Clear();
  auto Flush = [this] {
    if (FRun.Size() > 0) {
      CurToken.AddString(FRun, FHost->CurrentCodePage());
      FRun.Clear();
    }
  };
  try {
    while (CurChar >= Tab && CurChar != u'<' && !TextSymbolFull(CurToken.Leng() + FRun.Size())) {
      if (CurChar == u'&') {
        Flush();
        ReadReference(RefForm::Text, CurToken);
      } else if (CurChar == u' ' || CurChar == CR) {
        ReadBlanks();
      } else {
        FRun.Add(CurChar, SIndex());
        ReadPlainRun();
      }
    }
  } catch (const EParseError&) {
    // The page ends inside a comment: the text read before it is still
    // shown, and the next symbol ends the parse.
    FOpenCommentAtEnd = true;
    SetCurrent(0);
  }
  Flush();
}

inline THtmlLexer::Run THtmlLexer::TakeRun(bool StopAtSpace, char16_t Stop, int Room) {
  const std::size_t First = static_cast<std::size_t>(FPos + 1);
  if (!ReadsStraight(First)) return {};
  // At most up to the next progress report.
  constexpr std::size_t Step = ProgressStep;
  const std::size_t End = std::min(FDoc.size(), (First / Step + 1) * Step);
  std::size_t Next = First;
  for (; Next < End; ++Next) {
    const char16_t C = FDoc[Next];
    if (C < u' ' || (StopAtSpace && C == u' ') || C == u'<' || C == u'&' ||
        (Stop != 0 && C == Stop))
      break;
    if (static_cast<std::ptrdiff_t>(Next - First) >= Room && !platform::IsLowSurrogate(C)) break;
  }
  if (Next == First) return {};
  FPos = static_cast<int>(Next - 1);
  return {std::u16string_view(FDoc).substr(First, Next - First),
          FIndexBase + static_cast<int>(First)};
}

void THtmlLexer::ReadPlainRun() {
  // Most of a page's text is letters, digits and punctuation: they are taken
  // straight from the page here. Whatever needs NextChar's checks (a blank, a
  // line end, a tag, a reference, the end, an included text, a progress report,
  // a full symbol) is left to it. Nothing reads the mirrored index meanwhile,
  // and NextChar sets it.
  const Run Rest = TakeRun(true, 0, MaxTextSymbol - (CurToken.Leng() + FRun.Size()));
  FRun.AddRun(Rest.Text, Rest.FirstIndex);
  NextChar();
}

// A run of blanks and line ends in text. Normally it is one space; pre and
// pre-wrap keep every blank, and they and pre-line keep each line end as a
// line feed, which the builder turns into a line break. Around a kept line
// end pre-line drops the blanks.
void THtmlLexer::ReadBlanks() {
  const bool KeepBlanks = FWhiteSpace == wsPre || FWhiteSpace == wsPreWrap;
  const bool KeepLineEnds = KeepBlanks || FWhiteSpace == wsPreLine;
  if (KeepBlanks) {
    // Kept blanks are no-break spaces, which the line builder leaves as they
    // are; pre-wrap lets the line break at the last blank of a run that
    // follows text on the same line.
    char16_t Kept = CurChar == CR ? u'\n' : u'\u00A0';
    if (Kept != u'\n' && FWhiteSpace == wsPreWrap) {
      const char16_t After = PeekSourceChar(0);
      const bool RunGoesOn = After == u' ' || After == u'\t' || After == u'\r' || After == u'\n';
      // Whether the run follows text, decided at its first blank.
      const std::u16string& Read = FRun.Size() > 0 ? FRun.AsString() : CurToken.S();
      const char16_t Last = Read.empty() ? u'\n' : Read.back();
      if (Last != u'\u00A0') FBlankRunAfterText = Last != u'\n';
      if (!RunGoesOn && FBlankRunAfterText) Kept = u' ';
    }
    FRun.Add(Kept, SIndex());
    NextChar();
    return;
  }
  if (!KeepLineEnds) {
    FRun.Add(u' ', SIndex());
    while (CurChar == u' ' || CurChar == CR) NextChar();
    return;
  }
  const int At = SIndex();
  int LineEnds = 0;
  while (CurChar == u' ' || CurChar == CR) {
    if (CurChar == CR) {
      // A full symbol leaves the rest of the run to the next one.
      if (TextSymbolFull(CurToken.Leng() + FRun.Size())) return;
      FRun.Add(u'\n', SIndex());
      ++LineEnds;
    }
    NextChar();
  }
  if (LineEnds == 0) FRun.Add(u' ', At);
}

bool THtmlLexer::TextSymbolFull(int Length) const {
  return Length >= MaxTextSymbol && !platform::IsLowSurrogate(CurChar);
}

void THtmlLexer::ReadPreText(TokenObj& Token) {
  while (CurChar >= Tab && CurChar != u'<' && CurChar != CR && !TextSymbolFull(Token.Leng())) {
    if (CurChar == u'&') {
      ReadReference(RefForm::Text, Token);
    } else {
      Token.AddUnicodeChar(CurChar, SIndex());
      const Run Rest = TakeRun(false, 0, MaxTextSymbol - Token.Leng());
      Token.AddRun(Rest.Text, Rest.FirstIndex);
      NextChar();
    }
  }
}

void THtmlLexer::ReadReference(RefForm Form, TokenObj& Out) {
  const int AmpIndex = SIndex();
  // What was consumed, kept as text when no reference is recognised.
  // At most "&" and a name of EntityTable::MaxNameLength characters.
  struct {
    char16_t C[EntityTable::MaxNameLength + 1];
    int I[EntityTable::MaxNameLength + 1];
    int N = 0;
  } Consumed;
  auto Take = [&] {
    Consumed.C[Consumed.N] = CurChar;
    Consumed.I[Consumed.N] = SIndex();
    ++Consumed.N;
    NextChar();
  };
  Take();  // the "&"
  std::optional<std::int64_t> Value;
  if (CurChar == u'#') {
    Take();
    if (IsDigit(CurChar)) {
      std::int64_t N = 0;
      while (IsDigit(CurChar)) {
        N = AddReferenceDigit(N, 10, CurChar - u'0');
        NextChar();
      }
      Value = N;
    } else if (CurChar == u'x' || CurChar == u'X') {
      Take();
      if (HexValue(CurChar) >= 0) {
        std::int64_t N = 0;
        while (HexValue(CurChar) >= 0) {
          N = AddReferenceDigit(N, 16, HexValue(CurChar));
          NextChar();
        }
        Value = N;
      }
    }
  } else if (IsLetter(CurChar) || IsDigit(CurChar)) {
    std::u16string Name;
    while ((IsLetter(CurChar) || IsDigit(CurChar)) && Name.size() < EntityTable::MaxNameLength) {
      Name += CurChar;
      Take();
    }
    if (const std::optional<int> Code = EntityTable::Find(Name)) {
      // In a value, a wide entity needs its ";" (so "&image=2" in a URL
      // stays as written).
      if (Form == RefForm::Text || *Code <= 255 || CurChar == u';') Value = *Code;
    }
  }
  if (!Value) {
    for (int K = 0; K < Consumed.N; ++K) Out.AddUnicodeChar(Consumed.C[K], Consumed.I[K]);
    return;
  }
  if (CurChar == u';') NextChar();
  const ReferenceChars Chars = ReferenceValueToChars(*Value);
  for (int K = 0; K < Chars.Count; ++K) Out.AddUnicodeChar(Chars.C[K], AmpIndex);
}

// ---------------------------------------------------------------------------
// Raw bodies

THtmlLexer::ScriptText THtmlLexer::ReadScriptText() {
  ScriptText Result;
  const bool Keep = FHost->HasScriptHandler();
  FRaw = Keep;
  std::u16string Body;
  NextChar();  // past the ">" of the start tag
  while (CurChar != 0) {
    if (CurChar == CR) {
      Body += u"\r\n";
      NextChar();
      continue;
    }
    if (CurChar != u'<') {
      Body += CurChar;
      NextChar();
      continue;
    }
    NextChar();
    if (CurChar != u'/' && !IsLetter(CurChar)) {
      Body += u'<';
      continue;
    }
    std::u16string Candidate = u"<";
    if (CurChar == u'/') {
      Candidate += CurChar;
      NextChar();
    }
    while (IsLetter(CurChar) && Candidate.size() < MaxNameLength) {
      Candidate += CurChar;
      NextChar();
    }
    if (!platform::AsciiEqualsIgnoreCase(Candidate, u"</script")) {
      Body += Candidate;
      continue;
    }
    // The end tag: its ">" is looked for among the next few characters.
    for (int K = 0; K < 6 && CurChar != u'>' && CurChar != 0; ++K) NextChar();
    Result.EndFound = true;
    break;
  }
  FRaw = false;
  if (Result.EndFound && CurChar == u'>') NextChar();
  if (Keep) Result.Body = std::move(Body);
  return Result;
}

void THtmlLexer::ReadTextAreaText(TTextAreaSink& Control) {
  TokenObj Line;
  while (CurChar != 0) {
    if (CurChar == CR) {
      CurSymbol = EolSy;
      Line.AddUnicodeChar(CR, SIndex());
      Line.AddUnicodeChar(LF, SIndex());
      Control.AddLine(Line.S());
      Line.Clear();
      NextChar();
    } else if (CurChar == u'<') {
      TokenObj Piece;
      Piece.AddUnicodeChar(CurChar, SIndex());
      NextChar();
      while (CurChar != 0 && CurChar != u' ' && CurChar != CR && CurChar != u'>') {
        Piece.AddUnicodeChar(CurChar, SIndex());
        NextChar();
      }
      if (platform::AsciiEqualsIgnoreCase(Piece.S(), u"</textarea")) {
        CurSymbol = TextAreaEndSy;
        break;
      }
      CurSymbol = TextSy;
      Line.Concat(Piece);
    } else if (CurChar == u'&') {
      CurSymbol = TextSy;
      ReadReference(RefForm::Attribute, Line);
    } else {
      CurSymbol = TextSy;
      for (int K = 0;
           K < 100 && CurChar != 0 && CurChar != CR && CurChar != u'<' && CurChar != u'&'; ++K) {
        Line.AddUnicodeChar(CurChar, SIndex());
        NextChar();
      }
    }
  }
  while (CurChar != u'>' && CurChar != 0) NextChar();
  if (CurChar == u'>') NextChar();
  Control.AddLine(Line.S());
  Control.Finish();
}

// ---------------------------------------------------------------------------
// Character sets

std::optional<int> THtmlLexer::CharsetFromName(std::u16string_view Text) {
  const std::optional<int> Found = FindCharsetName(Text);
  if (!Found || *Found != CharsetMarkerEucJp) return Found;
  if (!FJapaneseConverted) {
    // Same length, so the read position stays where it is.
    ShiftJisFromEuc(FDoc);
    FJapaneseConverted = true;
  }
  return ShiftJisCharset;
}

std::optional<THtmlLexer::MetaCharset> THtmlLexer::MetaCharsetOf(const TAttributeList& Attributes) {
  if (FUtf8FromBom) return std::nullopt;
  const TAttribute* HttpEq = Attributes.Find(HttpEqSy);
  if (!HttpEq || !platform::AsciiEqualsIgnoreCase(HttpEq->Name, u"content-type"))
    return std::nullopt;
  const TAttribute* Content = Attributes.Find(ContentSy);
  const std::u16string Text = Content ? Content->Name : std::u16string();
  if (const std::optional<int> CharSet = CharsetFromName(Text)) return MetaCharset{false, *CharSet};
  if (platform::AsciiLowerCase(Text).find(u"utf-8") != std::u16string::npos)
    return MetaCharset{true, 0};
  return std::nullopt;
}

}  // namespace norlo
