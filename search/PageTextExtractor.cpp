#include "search/PageTextExtractor.h"

#include <string_view>

#include "html/core/TAttributeList.h"
#include "html/reader/DocumentDecoder.h"
#include "html/reader/EParseError.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/TTextAreaSink.h"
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

std::string Trimmed(std::string Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return {};
  Text.erase(Text.find_last_not_of(' ') + 1);
  Text.erase(0, First);
  return Text;
}

class Extraction {
 public:
  Extraction(THtmlLexer& Lexer, const PageTextLimits& Limits) : L(Lexer), FLimits(Limits) {}

  void Run() {
    L.NextChar();
    L.NextSymbol();
    while (L.CurSymbol != EofSy && !FPage.Truncated) {
      const Symb S = L.CurSymbol;
      if (!IsInlineSymbol(S) && S != BRSy) CloseHeading();
      if (!IsInlineSymbol(S)) FBreak = true;
      NoteAnchors(S);
      switch (S) {
        case TextSy: AddText(L.CurToken.S()); break;
        case TitleSy: ReadTitle(); continue;
        case HeadingSy: OpenHeading(); break;
        case StyleSy: SkipStyleElementBody(L); break;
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
          if (MarksNavigationOrHidden(L.CurAttributes)) {
            SkipBlock(S, S == DivSy ? DivEndSy : TableEndSy);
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
    FPage.Headings.push_back(std::move(Heading));
    FHeading = true;
    FHeadingPending = true;
  }

  void CloseHeading() {
    if (!FHeading) return;
    FHeading = false;
    PageHeading& Heading = FPage.Headings.back();
    CutUtf8(Heading.Text, FLimits.MaxHeadingBytes);
    Heading.Text = Trimmed(std::move(Heading.Text));
    if (Heading.Text.empty()) {
      FPage.Headings.pop_back();
      FHeadingPending = false;
    }
  }

  void AddAnchor(const std::u16string& Name) {
    if (Name.empty() || FPage.Anchors.size() >= FLimits.MaxAnchors) return;
    FPage.Anchors.push_back({platform::EncodeUtf8(Name), 0});
    ++FPendingAnchors;
    if (FHeading && FPage.Headings.back().Anchor.empty())
      FPage.Headings.back().Anchor = FPage.Anchors.back().Name;
  }

  void NoteAnchors(Symb S) {
    if (S == TextSy || S == EofSy) return;
    if (const TAttribute* Id = L.CurAttributes.Find(IDSy)) AddAnchor(Id->Name);
    if (S == ASy) {
      if (const TAttribute* Name = L.CurAttributes.Find(NameSy)) {
        std::u16string Anchor = Name->Name;
        if (!Anchor.empty() && Anchor[0] == u'#') Anchor.erase(0, 1);
        AddAnchor(Anchor);
      }
    }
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

  THtmlLexer& L;
  const PageTextLimits& FLimits;
  PageText FPage;
  bool FHeading = false;
  bool FHeadingPending = false;
  std::size_t FPendingAnchors = 0;
  bool FBreak = false;
};

}  // namespace

PageTextResult ExtractPageText(std::span<const std::uint8_t> Bytes, const PageTextLimits& Limits) {
  PageTextResult Result;
  std::unique_ptr<THtmlLexer> Lexer = THtmlLexer::Begin(DecodeDocumentBytes(
      std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size())));
  if (!Lexer) return Result;
  Result.Parsed = true;
  Extraction Reading(*Lexer, Limits);
  try {
    Reading.Run();
  } catch (const EParseError&) {
    // The page ends inside a comment: what was read before stays, as in the viewer.
  }
  Result.Page = Reading.Take();
  return Result;
}

}  // namespace norlo::search
