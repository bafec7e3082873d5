#include "search/PageTextExtractor.h"

#include <string_view>

#include "html/core/TAttributeList.h"
#include "html/core/TTextAreaSink.h"
#include "html/reader/DocumentDecoder.h"
#include "html/reader/EParseError.h"
#include "html/reader/THtmlLexer.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "search/NavigationMarks.h"
#include "search/StyleElementSkip.h"

namespace norlo::search {

namespace {

class DiscardTextArea : public TTextAreaSink {
 public:
  void AddLine(std::u16string_view) override {}
  void Finish() override {}
};

// Markup that sits inside a line of text: it neither breaks a word nor ends
// a heading. Every other tag separates the text on either side of it.
bool IsInlineSymbol(Symb S) {
  switch (S) {
    case BSy:
    case BEndSy:
    case ISy:
    case IEndSy:
    case EmSy:
    case EmEndSy:
    case StrongSy:
    case StrongEndSy:
    case USy:
    case UEndSy:
    case CiteSy:
    case CiteEndSy:
    case VarSy:
    case VarEndSy:
    case SSy:
    case SEndSy:
    case StrikeSy:
    case StrikeEndSy:
    case TTSy:
    case TTEndSy:
    case CodeSy:
    case CodeEndSy:
    case KbdSy:
    case KbdEndSy:
    case SampSy:
    case SampEndSy:
    case SpanSy:
    case SpanEndSy:
    case LabelSy:
    case LabelEndSy:
    case SubSy:
    case SubEndSy:
    case SupSy:
    case SupEndSy:
    case BigSy:
    case BigEndSy:
    case SmallSy:
    case SmallEndSy:
    case ASy:
    case AEndSy:
    case FontSy:
    case FontEndSy:
    case BaseFontSy:
    case NoBrSy:
    case NoBrEndSy:
    case WbrSy:
    case CommandSy:
    case TextSy: return true;
    default: return false;
  }
}

// Where a select element's options end, as the document builder reads them.
bool EndsSelect(Symb S) {
  switch (S) {
    case PSy:
    case EofSy:
    case TableEndSy:
    case TDSy:
    case TDEndSy:
    case TRSy:
    case TREndSy:
    case THSy:
    case THEndSy:
    case CaptionSy:
    case CaptionEndSy:
    case InputSy:
    case SelectEndSy:
    case ColSy:
    case ColGroupSy: return true;
    default: return false;
  }
}

// Cuts UTF-8 text to at most Max bytes without splitting a character.
void CutUtf8(std::string& Text, std::size_t Max) {
  if (Text.size() <= Max) return;
  std::size_t At = Max;
  while (At > 0 && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80) --At;
  Text.resize(At);
}

bool IsCodeStart(Symb S) {
  return S == CodeSy || S == TTSy || S == KbdSy || S == SampSy;
}
bool IsCodeEnd(Symb S) {
  return S == CodeEndSy || S == TTEndSy || S == KbdEndSy || S == SampEndSy;
}

// Calls Each with every blank-separated word of an attribute value.
template <class F>
void ForEachWord(std::u16string_view Value, F Each) {
  std::size_t At = 0;
  while (At < Value.size()) {
    const std::size_t Start = Value.find_first_not_of(u" \t\r\n\f", At);
    if (Start == std::u16string_view::npos) break;
    const std::size_t End = std::min(Value.size(), Value.find_first_of(u" \t\r\n\f", Start));
    Each(Value.substr(Start, End - Start));
    At = End;
  }
}

bool HasWord(std::u16string_view Value, std::u16string_view Word) {
  bool Found = false;
  ForEachWord(Value, [&](std::u16string_view W) { Found = Found || W == Word; });
  return Found;
}

std::u16string_view ValueOf(const TAttributeList& Attributes, Symb Which) {
  const TAttribute* A = Attributes.Find(Which);
  return A ? std::u16string_view(A->Name) : std::u16string_view();
}

// The kind a list's class names give the terms it defines ("py function").
SymbolKind KindOfClasses(std::u16string_view Classes) {
  SymbolKind Kind = SymbolKind::Unknown;
  ForEachWord(Classes, [&](std::u16string_view Word) {
    if (Kind == SymbolKind::Unknown)
      Kind =
          SymbolKindOfClass(platform::EncodeUtf8(platform::AsciiLowerCase(std::u16string(Word))));
  });
  return Kind;
}

std::string Trimmed(std::string Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return {};
  Text.erase(Text.find_last_not_of(' ') + 1);
  Text.erase(0, First);
  return Text;
}

class Extraction {
 public:
  Extraction(THtmlLexer& Lexer, const PageTextLimits& Limits, const LinkedSheetReader& LinkedSheet)
      : L(Lexer), FLimits(Limits), FLinkedSheet(LinkedSheet) {}

  void Run() {
    L.NextChar();
    L.NextSymbol();
    while (L.CurSymbol != EofSy && !FPage.Truncated) {
      const Symb S = L.CurSymbol;
      if (!IsInlineSymbol(S) && S != BRSy) CloseHeading();
      if (!IsInlineSymbol(S)) FBreak = true;
      if (IsCodeStart(S)) ++FCodeDepth;
      if (IsCodeEnd(S) && FCodeDepth > 0) --FCodeDepth;
      NoteAnchors(S);
      switch (S) {
        case TextSy: AddText(L.CurToken.S()); break;
        case TitleSy: ReadTitle(); continue;
        case HeadingSy: OpenHeading(); break;
        case StyleSy: {
          std::u16string Sheet;
          SkipStyleElementBody(L, &Sheet, HiddenSelectors::MaxSheetChars);
          FHidden.AddSheet(Sheet);
          break;
        }
        case LinkSy: NoteLinkedSheet(); break;
        case ASy: NoteHeadingLink(); break;
        case AEndSy:
          if (FHeadingLink == LinkState::Open) FHeadingLink = LinkState::Closed;
          break;
        case DLSy:
          if (FListKinds.size() < MaxListDepth)
            FListKinds.push_back(KindOfClasses(ValueOf(L.CurAttributes, ClassSy)));
          break;
        case DLEndSy:
          if (!FListKinds.empty()) FListKinds.pop_back();
          break;
        case ScriptSy: L.ReadScriptText(); break;
        case SelectSy: SkipSelect(); break;
        case TextAreaSy: {
          DiscardTextArea Sink;
          L.ReadTextAreaText(Sink);
          break;
        }
        case MapSy: SkipMap(); continue;
        case DivSy:
        case TableSy:
        case SectioningSy:
          if (LeftOut(S)) {
            SkipBlock(S, S == DivSy ? DivEndSy : S == TableSy ? TableEndSy : SectioningEndSy);
            continue;
          }
          break;
        case MetaSy: L.MetaCharsetOf(L.CurAttributes); break;
        case FontSy: NoteFontCharset(); break;
        default: break;
      }
      L.NextSymbol();
    }
    CloseHeading();
  }

  PageText Take() {
    std::string& Text = FPage.Text;
    if (!Text.empty() && Text.back() == ' ') Text.pop_back();
    PlacePending(Text.size());
    return std::move(FPage);
  }

 private:
  void AddText(const std::u16string& Token) {
    std::string Piece = platform::EncodeUtf8(Token);
    std::string& Text = FPage.Text;
    if (FBreak && !Text.empty() && Text.back() != ' ' && !Piece.empty() && Piece.front() != ' ')
      Text += ' ';
    if ((Text.empty() || Text.back() == ' ') && !Piece.empty() && Piece.front() == ' ')
      Piece.erase(0, 1);
    if (Piece.empty()) return;
    FBreak = false;
    PlacePending(Text.size());
    if (FHeading && Piece.find_first_not_of(' ') != std::string::npos) {
      if (FCodeDepth == 0) FHeadingAllCode = false;
      if (FHeadingLink != LinkState::Open) FHeadingLink = LinkState::None;
    }
    if (FHeading && FPage.Headings.back().Text.size() < FLimits.MaxHeadingBytes)
      FPage.Headings.back().Text += Piece;
    Text += Piece;
    if (Text.size() >= FLimits.MaxTextBytes) {
      CutUtf8(Text, FLimits.MaxTextBytes);
      FPage.Truncated = true;
    }
  }

  // Anchors and a heading are placed where the text after them starts, so
  // that a hit right after an anchor finds it and a heading's offset is its
  // first letter.
  void PlacePending(std::size_t At) {
    const auto Offset = static_cast<std::uint32_t>(At);
    for (std::size_t K = FPage.Anchors.size() - FPendingAnchors; K < FPage.Anchors.size(); ++K)
      FPage.Anchors[K].Offset = Offset;
    FPendingAnchors = 0;
    if (FHeadingPending) FPage.Headings.back().Offset = Offset;
    FHeadingPending = false;
  }

  // The builder keeps the last title of a page and reads it as the text
  // symbols right after the title tag.
  void ReadTitle() {
    std::string Title;
    L.NextSymbol();
    while (L.CurSymbol == TextSy) {
      if (Title.size() < FLimits.MaxTitleBytes) Title += platform::EncodeUtf8(L.CurToken.S());
      L.NextSymbol();
    }
    CutUtf8(Title, FLimits.MaxTitleBytes);
    FPage.Title = Trimmed(std::move(Title));
  }

  void OpenHeading() {
    if (L.HeadingLevel < 1 || L.HeadingLevel > 6 || FPage.Headings.size() >= FLimits.MaxHeadings)
      return;
    PageHeading Heading;
    Heading.Level = L.HeadingLevel;
    if (const TAttribute* Id = L.CurAttributes.Find(IDSy))
      Heading.Anchor = platform::EncodeUtf8(Id->Name);
    // An anchor right before the heading, with no text between, names it.
    if (Heading.Anchor.empty() && FPendingAnchors > 0) Heading.Anchor = FPage.Anchors.back().Name;
    if (HasWord(ValueOf(L.CurAttributes, ClassSy), u"memtitle"))
      Heading.Flags |= PageHeading::MemberTitle;
    FPage.Headings.push_back(std::move(Heading));
    FHeading = true;
    FHeadingAllCode = true;
    FHeadingLink = LinkState::Before;
    FHeadingPending = true;
  }

  void CloseHeading() {
    if (!FHeading) return;
    FHeading = false;
    PageHeading& Heading = FPage.Headings.back();
    CutUtf8(Heading.Text, FLimits.MaxHeadingBytes);
    Heading.Text = Trimmed(std::move(Heading.Text));
    if (FHeadingAllCode) Heading.Flags |= PageHeading::AllCode;
    if (FHeadingLink == LinkState::Closed) Heading.Link = std::move(FHeadingHref);
    FHeadingHref.clear();
    if (Heading.Text.empty()) {
      FPage.Headings.pop_back();
      FHeadingPending = false;
    }
  }

  void AddAnchor(const std::u16string& Name, SymbolKind Kind) {
    if (Name.empty() || FPage.Anchors.size() >= FLimits.MaxAnchors) return;
    FPage.Anchors.push_back({platform::EncodeUtf8(Name), 0, Kind});
    ++FPendingAnchors;
    if (FHeading && FPage.Headings.back().Anchor.empty())
      FPage.Headings.back().Anchor = FPage.Anchors.back().Name;
  }

  void NoteAnchors(Symb S) {
    if (S == TextSy || S == EofSy) return;
    // A definition term takes the kind its list's classes give.
    const SymbolKind Kind =
        S == DTSy && !FListKinds.empty() ? FListKinds.back() : SymbolKind::Unknown;
    if (const TAttribute* Id = L.CurAttributes.Find(IDSy)) AddAnchor(Id->Name, Kind);
    if (S == ASy) {
      if (const TAttribute* Name = L.CurAttributes.Find(NameSy)) {
        std::u16string Anchor = Name->Name;
        if (!Anchor.empty() && Anchor[0] == u'#') Anchor.erase(0, 1);
        AddAnchor(Anchor, SymbolKind::Unknown);
      }
    }
  }

  // A heading that is one link, text and all: the link opens before its first
  // word and closes after its last.
  void NoteHeadingLink() {
    if (!FHeading) return;
    const std::u16string_view Href = ValueOf(L.CurAttributes, HrefSy);
    if (FHeadingLink == LinkState::Before && !Href.empty() && Href.size() <= MaxLinkBytes) {
      FHeadingLink = LinkState::Open;
      FHeadingHref = platform::EncodeUtf8(std::u16string(Href));
    } else if (!Href.empty()) {
      FHeadingLink = LinkState::None;
    }
  }

  // A block the reader does not see as content: a nav element, one marked
  // as navigation or hidden, or one whose class or id the sheets hide.
  bool LeftOut(Symb S) const {
    return (S == SectioningSy && L.CurElementName == u"NAV") ||
           MarksNavigationOrHidden(L.CurAttributes) || FHidden.Hides(L.CurAttributes);
  }

  // A sheet the page links, for the names it hides: not an alternate one,
  // a disabled one or one for print only.
  void NoteLinkedSheet() {
    if (!FLinkedSheet) return;
    const std::u16string Rel =
        platform::AsciiLowerCase(std::u16string(ValueOf(L.CurAttributes, RelSy)));
    if (!HasWord(Rel, u"stylesheet") || HasWord(Rel, u"alternate") ||
        L.CurAttributes.Find(DisabledSy))
      return;
    for (int K = 0; K < L.CurAttributes.Count(); ++K) {
      const TAttribute& A = L.CurAttributes[K];
      if (A.WhichName == u"MEDIA" &&
          platform::AsciiLowerCase(A.Name).find(u"print") != std::u16string::npos &&
          platform::AsciiLowerCase(A.Name).find(u"screen") == std::u16string::npos)
        return;
    }
    const std::u16string_view Href = ValueOf(L.CurAttributes, HrefSy);
    if (Href.empty() || ++FLinkedSheets > MaxLinkedSheets) return;
    if (const HiddenSelectors* Sheet = FLinkedSheet(Href)) FHidden.Add(*Sheet);
  }

  void NoteFontCharset() {
    // A font element may switch the page to EUC-JP, which converts the rest
    // of the page as the viewer converts it.
    if (const TAttribute* CharSet = L.CurAttributes.Find(CharSetSy); CharSet && !L.Utf8FromBom())
      L.CharsetFromName(CharSet->Name);
  }

  // Options show in a control, not as page text. The symbol that ends them
  // is passed over too, as the builder passes it.
  // Passes a block and everything inside it up to its matching end tag
  // (blocks of its kind nest), keeping only the anchors in it, so that links
  // into it still find their place.
  void SkipBlock(Symb Start, Symb End) {
    std::size_t Depth = 1;
    L.NextSymbol();
    while (L.CurSymbol != EofSy) {
      const Symb S = L.CurSymbol;
      NoteAnchors(S);
      if (S == Start) ++Depth;
      if (S == End && --Depth == 0) break;
      if (S == StyleSy) SkipStyleElementBody(L);
      if (S == ScriptSy) L.ReadScriptText();
      L.NextSymbol();
    }
    FBreak = true;
    if (L.CurSymbol != EofSy) L.NextSymbol();
  }

  void SkipSelect() {
    L.NextSymbol();
    while (!EndsSelect(L.CurSymbol)) L.NextSymbol();
  }

  // A map holds areas, not text; the builder gives it up after three other tags.
  void SkipMap() {
    L.NextSymbol();
    int Foreign = 0;
    while (L.CurSymbol != MapEndSy && L.CurSymbol != EofSy && Foreign < 3) {
      if (L.CurSymbol != AreaSy && L.CurSymbol != TextSy) ++Foreign;
      L.NextSymbol();
    }
    if (L.CurSymbol != EofSy) L.NextSymbol();
  }

  // Definition lists nested deeper than this give their terms no kind.
  static constexpr std::size_t MaxListDepth = 64;
  // Sheets linked past this many are not read.
  static constexpr std::size_t MaxLinkedSheets = 16;

  // A heading's link longer than this is not kept.
  static constexpr std::size_t MaxLinkBytes = 512;
  enum class LinkState { Before, Open, Closed, None };

  THtmlLexer& L;
  const PageTextLimits& FLimits;
  const LinkedSheetReader& FLinkedSheet;
  PageText FPage;
  HiddenSelectors FHidden;
  std::vector<SymbolKind> FListKinds;  // of the open definition lists
  std::size_t FLinkedSheets = 0;
  int FCodeDepth = 0;
  bool FHeadingAllCode = false;
  LinkState FHeadingLink = LinkState::None;
  std::string FHeadingHref;
  bool FHeading = false;
  bool FHeadingPending = false;
  std::size_t FPendingAnchors = 0;
  bool FBreak = false;
};

}  // namespace

PageTextResult ExtractPageText(std::span<const std::uint8_t> Bytes, const PageTextLimits& Limits,
                               const LinkedSheetReader& LinkedSheet) {
  PageTextResult Result;
  std::unique_ptr<THtmlLexer> Lexer = THtmlLexer::Begin(DecodeDocumentBytes(
      std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size())));
  if (!Lexer) return Result;
  Result.Parsed = true;
  Extraction Reading(*Lexer, Limits, LinkedSheet);
  try {
    Reading.Run();
  } catch (const EParseError&) {
    // The page ends inside a comment: what was read before stays, as in the viewer.
  }
  Result.Page = Reading.Take();
  return Result;
}

}  // namespace norlo::search
