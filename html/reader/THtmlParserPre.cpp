// Preformatted text and plain text documents: read character by character so
// that spaces and line ends survive, one section per source line.

#include <algorithm>
#include <utility>

#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/styles/THtmlPropStack.h"

namespace norlo {

namespace {

constexpr char16_t CR = u'\r';

}  // namespace

// The state of one pre element while it is read.
struct THtmlParser::PreState {
  TokenObj Token;
  int Depth = 0;  // stack entries at and above this belong to the pre
  BlockId Paragraph = BlockId::None;
  BlockId Form = BlockId::None;
  SectionId LineEndSection = SectionId::None;  // the section the last line end opened
};

void THtmlParser::OpenPreSection(bool FirstItem) {
  CloseSection();
  FSection = FTarget.NewSection(FFlow, Top(), FLink, nullptr, FirstItem, true);
}

void THtmlParser::FlushPre(PreState& Pre) {
  if (Pre.Token.Leng() == 0) return;
  if (FSection == SectionId::None) OpenPreSection(false);
  AddText(Pre.Token);
  Pre.Token.Clear();
}

// Ends the open section, dropping it when it holds nothing.
void THtmlParser::ClosePreSection() {
  if (FSection != SectionId::None && FTarget.SectionLength(FSection) == 0)
    DiscardCurrentSection();
  else
    CloseSection();
}

void THtmlParser::EndPreParagraph(PreState& Pre) {
  if (Pre.Paragraph == BlockId::None) return;
  FlushPre(Pre);
  ClosePreSection();
  PopElement(u"p");
  FFlow = FTarget.OwnerFlow(std::exchange(Pre.Paragraph, BlockId::None));
}

bool THtmlParser::EndPreForm(PreState& Pre) {
  if (Pre.Form == BlockId::None) return false;
  FlushPre(Pre);
  CloseSection();
  FTarget.EndForm();
  FFormOpen = false;
  PopElement(u"form");
  FFlow = FTarget.OwnerFlow(std::exchange(Pre.Form, BlockId::None));
  return true;
}

void THtmlParser::ReadPreformatted() {
  CloseSection();
  PushElement(u"pre");
  PreState Pre;
  Pre.Depth = FStack->Count() - 1;
  // Too deep for a block of its own, the text keeps its lines in the block around it.
  const BlockId Block = RoomForBlocks()
                            ? FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, false)
                            : BlockId::None;
  if (Block != BlockId::None) FFlow = NoteBlockFlow(Block);
  OpenPreSection(true);
  // The line end right after the start tag only lays out the source (HTML 4.01 B.3.1).
  if (FLexer->CurChar == CR) FLexer->NextChar();

  bool Ended = false;
  while (!Ended && FLexer->CurUpper != 0) {
    if (FLexer->CurChar == CR) {
      FlushPre(Pre);
      OpenPreSection(false);
      Pre.LineEndSection = FSection;
      FLexer->NextChar();
    } else if (FLexer->CurChar == u'<') {
      Next();
      Ended = ReadPreSymbol(Pre);
    } else {
      const int Before = Pre.Token.Leng();
      FLexer->ReadPreText(Pre.Token);
      if (Pre.Token.Leng() >= THtmlLexer::MaxTextSymbol) {
        // A long line reaches its section in pieces.
        FlushPre(Pre);
        continue;
      }
      // A control character reads as nothing and is skipped.
      if (Pre.Token.Leng() == Before && FLexer->CurChar != u'<' && FLexer->CurChar != CR)
        FLexer->NextChar();
    }
  }
  if (!EndPreForm(Pre)) {
    FlushPre(Pre);
    // Likewise the line end before the end tag: it ends the last line, it starts none.
    if (FSection != SectionId::None && FSection == Pre.LineEndSection &&
        FTarget.SectionLength(FSection) == 0)
      DiscardCurrentSection();
    else
      CloseSection();
  }
  FSection = SectionId::None;
  while (FStack->Count() > std::max(Pre.Depth, 1)) FStack->PopProp();
  if (Block != BlockId::None) FFlow = FTarget.OwnerFlow(Block);
  if (!Ended) {
    // The text ran out inside the pre: the symbol left from the last tag is
    // stale, the end of the document is what follows.
    Next();
  } else if (Sy() == PreEndSy) {
    Next();
  }
}

// One tag inside pre text; true when it ends the pre.
bool THtmlParser::ReadPreSymbol(PreState& Pre) {
  static const SymbSet PreFontStyles =
      FontStyleSymbols() -
      SymbSet{TTSy, CodeSy, KbdSy, SampSy, TTEndSy, CodeEndSy, KbdEndSy, SampEndSy};
  const Symb S = Sy();
  auto SkipLineEnd = [this] {
    if (FLexer->CurChar == CR) FLexer->NextChar();
  };
  if (PreFontStyles.Has(S)) {
    FlushPre(Pre);
    ReadFontStyleTag();
    FontChange();
    return false;
  }
  switch (S) {
    case PreEndSy:
    case TableSy:
    case TDEndSy:
    case THEndSy: return true;
    case PSy:
      if (Pre.Paragraph != BlockId::None) {
        EndPreParagraph(Pre);
      } else {
        FlushPre(Pre);
        ClosePreSection();
      }
      SkipLineEnd();
      // Too deep for a block, the paragraph's text starts a line in the pre.
      if (!RoomForBlocks()) break;
      PushElement(u"p");
      Pre.Paragraph = FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, false);
      FFlow = NoteBlockFlow(Pre.Paragraph);
      OpenPreSection(true);
      break;
    case PEndSy:
      if (Pre.Paragraph != BlockId::None) {
        EndPreParagraph(Pre);
        OpenPreSection(true);
      }
      break;
    case BRSy: {
      FlushPre(Pre);
      CloseSection();
      bool Before = false, After = false, Intact = false;
      PushBare(u"br", true);
      Top().GetPageBreaks(Before, After, Intact);
      PopElement(u"br");
      if (Before || After) FTarget.AddPage(FFlow, Top());
      OpenPreSection(false);
      SkipLineEnd();
      break;
    }
    case ImageSy:
    case PanelSy:
      FlushPre(Pre);
      AddImageOrPanel(Sy() == PanelSy);
      break;
    case ASy:
      FlushPre(Pre);
      StartLink();
      break;
    case AEndSy:
      FlushPre(Pre);
      EndLink();
      break;
    case TextSy:
      // A "<" that starts no tag.
      Pre.Token.AddUnicodeChar(u'<', FStack->SIndex);
      break;
    case InputSy:
    case SelectSy:
    case TextAreaSy:
      FlushPre(Pre);
      ReadFormControlElement();
      break;
    case FormSy:
      EndPreParagraph(Pre);
      if (!EndPreForm(Pre)) {
        FlushPre(Pre);
        CloseSection();
      }
      // Too deep for a block, the form's tag is read as absent.
      if (!RoomForBlocks()) break;
      PushElement(u"form");
      Pre.Form = FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, false);
      FFlow = NoteBlockFlow(Pre.Form);
      FTarget.NewForm(FLexer->CurAttributes);
      FFormOpen = true;
      OpenPreSection(true);
      break;
    case FormEndSy:
      EndPreParagraph(Pre);
      EndPreForm(Pre);
      if (FSection == SectionId::None) OpenPreSection(true);
      break;
    case FontSy:
    case BaseFontSy:
      FlushPre(Pre);
      ReadFontElement(S, true);
      FontChange();
      break;
    case FontEndSy:
      // Pops only what was opened inside the pre.
      if (FStack->Count() > Pre.Depth + 1) {
        PopElement(u"font");
        FlushPre(Pre);
        FontChange();
      }
      break;
    case MapSy: ReadMap(); break;
    case PageSy:
      FlushPre(Pre);
      CloseSection();
      FTarget.AddPage(FFlow, Top());
      OpenPreSection(false);
      break;
    case ScriptSy: ReadScriptElement(); break;
    case ObjectSy:
      // Without a panel for it the object tag is dropped and what follows is
      // read on as preformatted characters.
      FlushPre(Pre);
      SkipLineEnd();
      break;
    default:
      // tt, code, kbd, samp, headings, lists, divisions, unknown tags.
      break;
  }
  return false;
}

void THtmlParser::ReadPlainText() {
  FLexer->ReadRawChar();
  CloseSection();
  PushElement(u"pre");
  const BlockId Block = FTarget.AddBlock(FFlow, Top(), nullptr, false);
  FFlow = NoteBlockFlow(Block);
  OpenPreSection(false);
  TokenObj Token;
  auto Flush = [&] {
    if (Token.Leng() == 0) return;
    AddText(Token);
    Token.Clear();
  };
  // Raw characters: no comments, tags or references in plain text.
  while (FLexer->CurUpper != 0) {
    if (FLexer->CurChar == CR) {
      Flush();
      // A flush past the character budget has ended the page.
      if (FLexer->CurChar == 0) break;
      OpenPreSection(false);
    } else {
      Token.AddUnicodeChar(FLexer->CurChar, FLexer->SIndex());
      if (Token.Leng() > PlainTextPiece) Flush();
    }
    FLexer->ReadRawChar();
  }
  Flush();
  CloseSection();
  PopElement(u"pre");
  FFlow = FTarget.OwnerFlow(Block);
}

}  // namespace norlo
