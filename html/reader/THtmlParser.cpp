/*
 * Turns the symbols of a page into blocks, sections and styled text in a build target. The lexer
 * supplies one symbol at a time; the reader chosen for it pushes an element on the property stack,
 * creates what it needs in the target and moves on with Next. The readers share the flow that
 * receives blocks, the section that receives text and the stack's top, which styles both. A reader
 * that enters a block closes the open section, moves FFlow inside and puts it back at the end.
 * Parse fixes the order: start the lexer, reset the state, read the content, finish. Budgets bound
 * the work, and a page cut short gets a notice.
 */
#include "html/reader/THtmlParser.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "html/core/TIDNameList.h"
#include "html/core/TagNameTable.h"
#include "html/reader/AttributeCopy.h"
#include "html/reader/DocumentMode.h"
#include "html/reader/PageStructureScan.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/TParseHost.h"
#include "html/styles/ColorParser.h"
#include "html/styles/FontChoice.h"
#include "html/styles/StyleAttributeParser.h"
#include "html/styles/THtmlPropStack.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

constexpr char16_t CR = u'\r';

}  // namespace

// The lexer's questions go to the viewer, except the code page of the tag
// being read, which is the innermost open element's.
class THtmlParser::LexerHost : public TLexerHost {
 public:
  // The stack is held by reference, so CurrentCodePage follows the pushes and pops made while the
  // page is being read.
  LexerHost(TParseHost* Host, THtmlPropStack& Stack) : FHost(Host), FStack(Stack) {}
  bool HasIncludeHandler() const override { return FHost && FHost->HasIncludeHandler(); }
  void OnInclude(const std::u16string& Command, std::vector<std::u16string> Params,
                 std::u16string& IString) override {
    if (FHost) FHost->OnInclude(Command, std::move(Params), IString);
  }
  bool HasScriptHandler() const override { return FHost && FHost->HasScriptHandler(); }
  void OnProgress(int Position, int Length) override {
    if (FHost) FHost->OnProgress(Position, Length);
  }
  // Last needs an entry, so an empty stack falls back to the answer of the base class.
  int CurrentCodePage() const override {
    return FStack.Count() > 0 ? FStack.Last().CodePage : TLexerHost::CurrentCodePage();
  }

 private:
  TParseHost* FHost;
  THtmlPropStack& FStack;
};

THtmlParser::THtmlParser(TBuildTarget& Target, TParseHost* Host)
    : FTarget(Target),
      FHost(Host),
      FStyleParser(std::make_unique<StyleAttributeParser>()),
      FStack(std::make_unique<THtmlPropStack>()) {
  // Made in the constructor body because it binds to *FStack, which must exist by then.
  FLexerHost = std::make_unique<LexerHost>(Host, *FStack);
}

// Defined here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
THtmlParser::~THtmlParser() = default;

bool THtmlParser::ParseHtmlDocument(std::u16string Document) {
  return Parse(std::move(Document), DocumentKind::Html);
}

bool THtmlParser::ParseTextDocument(std::u16string Document) {
  return Parse(std::move(Document), DocumentKind::Text);
}

// Lower case is the form the literal tags in this file use ("p", "font"), so names from the table
// and literals can meet on one stack.
std::u16string THtmlParser::TagOf(Symb S) {
  const std::string_view Upper = TagNameOf(S);
  return platform::AsciiLowerCase(std::u16string(Upper.begin(), Upper.end()));
}

bool THtmlParser::Parse(std::u16string Document, DocumentKind Kind) {
  // The mode must be worked out before Document is moved into the lexer below. Plain text counts
  // as NoQuirks here, yet still gets the classic default sheet and names that ignore case.
  const DocumentMode Mode =
      Kind == DocumentKind::Html ? DocumentModeOf(Document) : DocumentMode::NoQuirks;
  FNamesKeepCase = Kind == DocumentKind::Html && NamesMatchCaseSensitively(Mode);
  FQuirks = Kind == DocumentKind::Html && Mode == DocumentMode::Quirks;
  FDefaults = Kind == DocumentKind::Html && Mode != DocumentMode::Quirks
                  ? DefaultSheetMode::Standards
                  : DefaultSheetMode::Classic;
  FLexer = THtmlLexer::Begin(std::move(Document), FLexerHost.get(), &FTarget.IDNameList());
  // False means just this: another parse is running on the thread. A page that throws while being
  // read still ends in true.
  if (!FLexer) return false;
  FLexer->SetElementBudget(FBudget.Elements);
  FTarget.SetFlexItemBudget(FBudget.FlexItems);
  try {
    StartDocument();
    if (Kind == DocumentKind::Html) {
      // The first character must be loaded before the first symbol is read, and ReadContent
      // expects Sy() to be current already. With an empty stop set it reads on to the end of the
      // page.
      FLexer->NextChar();
      Next();
      ReadContent({});
    } else {
      ReadPlainText();
    }
  } catch (const std::exception&) {
    // A page that breaks a reader ends here; what was built so far is kept
    // and laid out like any other page.
  }
  // Stands outside the try, so the open section is closed and the lexer released after an
  // exception too.
  FinishDocument();
  return true;
}

void THtmlParser::StartDocument() {
  FStack->MasterList = &FTarget.StyleRoot();
  // The sheet and the case rule are set before any element is pushed, so that all elements of the
  // page are styled under them.
  FTarget.StyleRoot().Styles().SelectDefaultSheet(FDefaults);
  FTarget.StyleRoot().Styles().CaseSensitiveNames = FNamesKeepCase;
  FStack->Reset();
  // The page's element tree, for the selectors that ask where an element
  // stands among its siblings; scanned only when one first asks.
  FStack->SetStructureSource([this] {
    // Reads FLexer, so it may run only while the lexer lives; FinishDocument clears the stack
    // before it drops the lexer.
    return ScanPageStructure(FLexer->Document(), static_cast<std::size_t>(FBudget.Elements));
  });
  FLexer->SetSIndexMirror(&FStack->SIndex);
  FLexer->SetStyleParser(FStyleParser.get());
  if (FHost) FHost->SetDocumentCharSet(Top().CharSet, Top().CodePage);

  FFlowDepths.Clear();
  // Depths count from the root flow at 0: the body's flow is 1, a block in the body 2, a block
  // inside that 3. NoteBlockFlow carries the count on.
  FFlowDepths.Note(FTarget.RootFlow(), 0);
  FFlow = FTarget.RootFlow();
  FBody = FTarget.AddBodyBlock(Top(), nullptr);
  FFlow = NoteBodyFlow();
  FBodyTagRead = false;
  FRootAttributes.reset();
  FRootLevel = 1;

  FLink.Clear();
  FLinkOpen = false;
  FBaseFontSize = 3;
  FTitle.clear();
  FBase.clear();
  FBaseTarget.clear();
  FFormOpen = false;
  FNoBreak = false;
  FListLevel = 0;
  FTableDepth = 0;
  FNesting = 0;
  FCharacters = 0;
  FTableCells = 0;
  FInlineBoxes = 0;
  FPageCut = false;
  FSection = SectionId::None;
  OpenSection();
}

void THtmlParser::FinishDocument() {
  // The lexer alone knows that start tags went past their budget, so this is asked before it is
  // released.
  FPageCut = FPageCut || FLexer->ElementBudgetSpent();
  try {
    CloseSection();
    if (FPageCut) AddCutNotice();
  } catch (const std::exception&) {
    // A section that failed to close or to take the notice is dropped rather than left without an
    // owner.
    DiscardCurrentSection();
  }
  // A page without a body tag still has its canvas coloured, as if by a body with no attributes.
  if (!FBodyTagRead) {
    TAttributeList None;
    ColorCanvasFromBody(None);
  }
  FStack->Clear();
  FStack->MasterList = nullptr;
  FLink.Clear();
  FLinkOpen = false;
  // Comes last because CloseSection reads TagStart from the lexer. Releasing it also lets the next
  // parse on this thread begin.
  FLexer.reset();
}

// ---------------------------------------------------------------------------
// Common steps

Symb THtmlParser::Sy() const {
  return FLexer->CurSymbol;
}

// Reads the white-space from the stack as it stands now, so an element must be pushed or popped
// before Next for the following text to obey it.
void THtmlParser::Next() {
  // The text after this symbol keeps or collapses its blanks by the white-space of the element it
  // stands in.
  FLexer->SetWhiteSpace(FStack->Count() > 0 ? Top().GetWhiteSpace() : wsNormal);
  FLexer->NextSymbol();
}

int THtmlParser::TagStart() const {
  return FLexer->TagStart;
}

TProperties& THtmlParser::Top() {
  return FStack->Last();
}

// FSection becomes None before the target is called, so if AddSection throws, a later close cannot
// add the same section twice. The section goes to whatever FFlow is at that moment: close it
// before changing FFlow.
void THtmlParser::CloseSection() {
  if (FSection == SectionId::None) return;
  const SectionId S = std::exchange(FSection, SectionId::None);
  FTarget.AddSection(FFlow, S, TagStart());
}

void THtmlParser::OpenSection(const TAttributeList* L, bool FirstItem) {
  // Never leave a section behind without an owner.
  CloseSection();
  // The section takes its flow, style and link from the current state, so FFlow, the stack and
  // FLink must be right before the call.
  FSection = FTarget.NewSection(FFlow, Top(), FLink, L, FirstItem, false);
}

void THtmlParser::EnsureSection() {
  if (FSection == SectionId::None) OpenSection();
}

void THtmlParser::DiscardCurrentSection() {
  if (FSection == SectionId::None) return;
  FTarget.DiscardSection(std::exchange(FSection, SectionId::None));
}

// The caller must have a section open. With a budget of 100 and 97 characters used, Left is 3: a
// token of 5 is cut to 3, the count is set to 100 and the input ends.
void THtmlParser::AddText(const TokenObj& Token) {
  const int Left = FBudget.Characters - FCharacters;
  if (Token.Leng() <= Left) {
    FCharacters += Token.Leng();
    FTarget.AddTokenObj(FSection, Token, FNoBreak, Top());
    return;
  }
  if (Left > 0) {
    TokenObj Part = Token;
    Part.Truncate(Left);
    FTarget.AddTokenObj(FSection, Part, FNoBreak, Top());
  }
  FCharacters = FBudget.Characters;
  FPageCut = true;
  // Ending the input makes the next symbol EofSy, so the readers now open unwind in the usual way
  // and close their blocks.
  FLexer->EndInput();
}

// Counts the cell when it is granted. A refusal marks the page as cut but does not end the input,
// so what follows the table can still be read.
bool THtmlParser::TakeTableCell() {
  if (FTableCells >= FBudget.TableCells) {
    FPageCut = true;
    return false;
  }
  ++FTableCells;
  return true;
}

// Returns with the table's own end tag still current, or at the end of the page. The table's start
// tag must already be passed, or it would count as a nested one. An inner table raises Depth to 1,
// its end tag brings it back to 0, and the next end tag finds 0 and stops.
void THtmlParser::SkipRestOfTable() {
  int Depth = 0;
  for (; Sy() != EofSy; Next()) {
    if (Sy() == TableSy) {
      ++Depth;
    } else if (Sy() == TableEndSy && Depth-- == 0) {
      return;
    }
  }
}

// The notice goes at the end of the body, outside whatever the cut left open,
// in the body's own style.
void THtmlParser::AddCutNotice() {
  // The link is ended first so that the notice does not become part of it.
  EndLink();
  PopTo(FRootLevel);
  FFlow = FTarget.BlockFlow(FBody);
  OpenSection();
  TokenObj Notice;
  for (const char16_t C : CutNotice) Notice.AddUnicodeChar(C, FStack->SIndex);
  // Goes straight to the target: AddText would refuse the notice once the character budget is
  // spent.
  FTarget.AddTokenObj(FSection, Notice, false, Top());
  CloseSection();
}

// When the stack is full PushElement does nothing and Top() is still the enclosing element, so a
// change meant for the new element would land there. ReadFontElement and StartLink ask first.
bool THtmlParser::CanOpenElement() const {
  return FStack->Count() < MaxOpenElements;
}

// Limits how deep readers run inside one another, while CanOpenElement limits stack entries. A
// plain inline element adds an entry but no nesting.
bool THtmlParser::TooDeep() const {
  return FNesting >= MaxNesting;
}

// The new depth is that of FFlow plus one, so call this while FFlow is still the flow around the
// block.
FlowId THtmlParser::NoteBlockFlow(BlockId Block) {
  const FlowId Inner = FTarget.BlockFlow(Block);
  FFlowDepths.Note(Inner, FFlowDepths.Of(FFlow) + 1);
  return Inner;
}

FlowId THtmlParser::NoteBodyFlow() {
  const FlowId Body = FTarget.BlockFlow(FBody);
  FFlowDepths.Note(Body, 1);
  return Body;
}

// Used when a block may not be made: the tag is dropped but its content is still read into the
// flow around it. Closing the section keeps that content apart from the text before it.
void THtmlParser::PassOverBlockTag() {
  CloseSection();
  Next();
}

// A null L means the lexer's current attributes, which the next tag read replaces. Once Next has
// been called, pass a copy from KeepAttributes instead.
void THtmlParser::PushElement(const std::u16string& Tag, TAttributeList* L,
                              const std::u16string& Pseudo) {
  if (!CanOpenElement()) return;
  TAttributeList& A = L ? *L : FLexer->CurAttributes;
  FStack->PushNewProp(Tag, A.TheClass(FNamesKeepCase), A.TheID(FNamesKeepCase), Pseudo,
                      A.TheTitle(), SharedStyleOf(A), RecordOf(A));
}

ElementRecord THtmlParser::RecordOf(const TAttributeList& A) const {
  ElementRecord Record;
  // An element the builder makes up stands where the last tag read stood;
  // the structure scan tells it from that tag's element by its name.
  Record.TagAt = FLexer->TagDocumentIndex();
  // Attributes are copied only when some style rule tests them, which spares other pages a copy
  // per element. WhichName is the attribute's name and Name the text of its value.
  if (FStack->MasterList && FStack->MasterList->Styles().HasAttributeRules()) {
    Record.Attributes.reserve(static_cast<std::size_t>(A.Count()));
    for (int I = 0; I < A.Count(); ++I)
      Record.Attributes.emplace_back(platform::AsciiLowerCase(A[I].WhichName), A[I].Name);
  }
  return Record;
}

// Leaves out id, title and pseudo class in both forms. Without ClassAndStyle the record is made
// from an empty list, so the current tag's attributes do not count for the element.
void THtmlParser::PushBare(const std::u16string& Tag, bool ClassAndStyle) {
  if (!CanOpenElement()) return;
  TAttributeList& A = FLexer->CurAttributes;
  if (ClassAndStyle)
    FStack->PushNewProp(Tag, A.TheClass(FNamesKeepCase), {}, {}, {}, SharedStyleOf(A), RecordOf(A));
  else
    FStack->PushNewProp(Tag, {}, {}, {}, {}, nullptr, RecordOf(TAttributeList()));
}

void THtmlParser::PopElement(const std::u16string& Tag) {
  FStack->PopAProp(Tag);
}

void THtmlParser::OpenInlineBox() {
  if (Top().GetBorderStyle() != bssNone)
    FTarget.StyleRoot().ProcessInlines(FStack->SIndex, Top(), true);
}

// With no section open nothing is lost, since OpenSection hands Top() to the section it creates.
void THtmlParser::FontChange() {
  if (FSection != SectionId::None) FTarget.ChangeFont(FSection, Top());
}

void THtmlParser::AssignAlign(const TAttributeList* L) {
  const TAttributeList& A = L ? *L : FLexer->CurAttributes;
  const TAttribute* Align = A.Find(AlignSy);
  if (!Align) return;
  std::u16string Value = platform::AsciiLowerCase(Align->Name);
  // align="MIDDLE" is lowered to "middle" and becomes "center". A value outside the four below,
  // such as "top", leaves the alignment as it was.
  if (Value == u"middle") Value = u"center";
  if (Value == u"left" || Value == u"center" || Value == u"right" || Value == u"justify")
    Top().Assign(PropValue(Value), PropIndices::TextAlign);
}

void THtmlParser::FinishBlock(BlockId Block) {
  // FFlow must still be the block's own flow here; only afterwards does it go back to the owner.
  if (FTarget.CheckLastBottomMargin(FFlow))
    FTarget.SetBottomMargin(Block, DefaultVMarginPixels, true);
  FFlow = FTarget.OwnerFlow(Block);
}

// Works on characters, ahead of the symbols, so it must run before Next, which would read the
// blanks as text.
void THtmlParser::SkipRawBlanks() {
  while (FLexer->CurChar == u' ' || FLexer->CurChar == u'\t' || FLexer->CurChar == CR)
    FLexer->NextChar();
}

std::shared_ptr<TProperties> THtmlParser::SharedStyleOf(TAttributeList& L) {
  return StyleAttributeOf(L);
}

// The lexer refills CurAttributes as it reads on, so a reader that needs a tag's attributes after
// Next keeps this copy. The copy needs the style parser for its style attribute.
std::unique_ptr<TAttributeList> THtmlParser::KeepAttributes() const {
  std::unique_ptr<TAttributeList> Copy = CopyAttributeList(FLexer->CurAttributes);
  Copy->SetStyleParser(FStyleParser.get());
  return Copy;
}

// ---------------------------------------------------------------------------
// The content reader

void THtmlParser::ReadContent(const SymbSet& StopSet) {
  // Lives as long as this call, so items that stand here without a list share one state.
  ListItemState Kept;
  while (Sy() != EofSy) {
    const Symb S = Sy();
    // The stop symbol is left current for the caller. The test must come before the readers:
    // ReadParagraph returns without moving when PSy is in the set, and the loop would then never
    // end.
    if (StopSet.Has(S)) return;
    if (S == PSy) {
      ReadParagraph(StopSet);
    } else if (FlowSymbols().Has(S)) {
      ReadInlineElement();
    } else if (ListSymbols().Has(S)) {
      ReadNestedList(S, StopSet);
    } else if (S == LISy) {
      ReadListItem(liAloneSy, StopSet, false, u'1', 1, Kept);
    } else if (S == DDSy || S == DTSy) {
      ReadListItem(DLSy, StopSet, false, u'1', 1, Kept);
    } else if (S == AddressSy || S == BlockQuoteSy || S == Centersy || S == FieldsetSy ||
               S == LegendSy || S == FormSy || S == DivSy || S == SectioningSy) {
      ReadBlockElement(S, StopSet);
    } else {
      switch (S) {
        case TitleSy: ReadTitle(); break;
        case BodySy: ReadBody(); break;
        case HtmlSy: ReadRootElement(); break;
        case BaseSy: ReadBase(); break;
        case LinkSy: ReadLinkElement(); break;
        case BgSoundSy: ReadBackgroundSound(); break;
        case MetaSy: ReadMetaElement(); break;
        case StyleSy: ReadStyleElement(); break;
        case FormEndSy:
          FTarget.EndForm();
          FFormOpen = false;
          Next();
          break;
        default:
          // html, head, their end tags, stray end tags, unknown tags.
          Next();
          break;
      }
    }
  }
  Next();
}

// ---------------------------------------------------------------------------
// Inline elements

void THtmlParser::ReadInlineElement() {
  const Symb S = Sy();
  if (FontStyleSymbols().Has(S)) {
    ReadFontStyleElement();
    return;
  }
  switch (S) {
    case TextSy: ReadText(); break;
    case BRSy: ReadBreak({}); break;
    case HeadingSy: ReadHeading(); break;
    case HRSy: ReadRule(); break;
    case PreSy:
      // With wrap, the element is only pushed and its content goes through the ordinary loop; the
      // PreEndSy case pops it.
      if (FLexer->CurAttributes.Find(WrapSy)) {
        // Wrapped preformatted text flows like ordinary text in the pre font.
        CloseSection();
        PushElement(u"pre");
        Next();
      } else {
        ReadPreformatted();
      }
      break;
    case PreEndSy:
      PopElement(u"pre");
      Next();
      break;
    case ImageSy:
    case PanelSy: ReadImageOrPanel(); break;
    case ASy: ReadLink(); break;
    case AEndSy:
      EndLink();
      Next();
      break;
    case TableSy: ReadTable(); break;
    case InputSy:
    case SelectSy:
    case TextAreaSy: ReadFormControl(); break;
    case FontSy:
    case BaseFontSy:
      // The attributes must be read before Next replaces them, and the open section must learn the
      // new font before the text that follows arrives.
      ReadFontElement(S, false);
      FontChange();
      Next();
      break;
    case FontEndSy:
      PopElement(u"font");
      FontChange();
      Next();
      break;
    case MapSy: ReadMap(); break;
    case PageSy: ReadPage(); break;
    case ScriptSy:
      ReadScriptElement();
      Next();
      break;
    case NoBrSy:
    case NoBrEndSy:
      // A plain flag, not a count: after two nobr start tags the first end tag already allows
      // breaks again.
      FNoBreak = S == NoBrSy;
      Next();
      break;
    case WbrSy:
      if (FSection != SectionId::None) FTarget.AddOpBrk(FSection);
      Next();
      break;
    case ObjectSy: ReadObjectElement(); break;
    case IFrameSy: ReadInlineFrame(); break;
    default:
      // HeadingEndSy, TextAreaEndSy, ObjectEndSy and anything else.
      Next();
      break;
  }
}

void THtmlParser::ReadFontStyleElement() {
  const Symb S = Sy();
  const OpenedBox Box = ReadFontStyleTag(true);
  if (Box != OpenedBox::None) {
    const TagNameEntry* Entry = FindTagName(TagNameOf(S));
    const Symb EndSy = Entry ? Entry->EndSy : EofSy;
    if (Box == OpenedBox::Block) {
      ReadInlineAsBlock(TagOf(S), EndSy);
      return;
    }
    ReadInlineBox(EndSy);
    // The inline box leaves its element on the stack, so it is popped here; ReadInlineAsBlock does
    // its own clearing up.
    PopElement(TagOf(S));
    FontChange();
    // Only the element's own end tag is used up. If the box ended at, say, the end of a table
    // cell, that symbol stays for the reader of the cell.
    if (Sy() == EndSy) Next();
    return;
  }
  // Without a box the content is read by the caller's loop, and the end tag comes back through
  // this method to pop the element.
  FontChange();
  Next();
}

THtmlParser::OpenedBox THtmlParser::ReadFontStyleTag(bool MayOpenBox) {
  const Symb S = Sy();
  const std::u16string Tag = TagOf(S);
  const std::string_view Upper = TagNameOf(S);
  const TagNameEntry* Entry = FindTagName(Upper);
  // Start and end symbols lead to the same table entry, so the symbol itself tells which of the
  // two was read.
  const bool IsStart = Entry && Entry->StartSy == S;
  if (IsStart) {
    if (S == SubSy || S == SupSy || S == BigSy || S == SmallSy) EnsureSection();
    if (CanOpenElement()) {
      // The push comes first because BoxOfOpenedElement judges the style of Top().
      PushElement(Tag);
      Top().SetFontBG();
      const OpenedBox Box = MayOpenBox ? BoxOfOpenedElement() : OpenedBox::None;
      // A box of its own draws its border itself; only plain inline text takes inline border
      // pieces.
      if (Box == OpenedBox::None) OpenInlineBox();
      return Box;
    }
  } else {
    PopElement(Tag);
  }
  return OpenedBox::None;
}

// Call it right after the push. Elements taken out of the flow, nested too deep or past the block
// budget stay plain inline text, so their content is still shown.
THtmlParser::OpenedBox THtmlParser::BoxOfOpenedElement() {
  TProperties& Props = Top();
  const PositionType Position = Props.GetPosition();
  if (Position == posAbsolute || Position == posFixed || TooDeep() || !RoomForBlocks())
    return OpenedBox::None;
  AlignmentType Float = ANone;
  const TPropDisplay Display = Props.GetDisplay();
  // Tested before the block displays, so a span with float: left and display: block becomes an
  // inline box. Past the inline box budget it stays plain text.
  if (Display == pdInlineBlock || (Props.GetFloat(Float) && (Float == ALeft || Float == ARight)))
    return FInlineBoxes < FBudget.InlineBoxes ? OpenedBox::InlineBox : OpenedBox::None;
  if (Display == pdInlineFlex || Display == pdInlineGrid)
    return FInlineBoxes < FBudget.InlineBoxes ? OpenedBox::InlineBox : OpenedBox::None;
  // Inside a flex or grid container every element is an item: a box of its own.
  if (Display == pdBlock || Display == pdListItem || Display == pdFlex || Display == pdGrid ||
      FTarget.FlowMakesItems(FFlow))
    return OpenedBox::Block;
  return OpenedBox::None;
}

namespace {

// Where the content of an inline element read as a box of its own ends, besides
// its own end tag: where the cell, row, table or list item around it ends.
const SymbSet& InlineBoxEnds() {
  // Thanks to these a box whose end tag is missing cannot swallow the cells or list items after
  // it.
  static const SymbSet Ends{TDSy,       THSy,         TRSy,    TDEndSy,   THEndSy,  TREndSy,
                            TableEndSy, CaptionEndSy, LIEndSy, BodyEndSy, HtmlEndSy};
  return Ends;
}

}  // namespace

// Level is the stack index of the box's own element. Say a span box is at 3 and a plain span
// inside it at 4: the first span end tag finds the one at 4, pops it and reading goes on; the
// second finds none above 3 and is left current for the caller.
void THtmlParser::ReadContentToEndOf(const std::u16string& Tag, Symb EndSy, int Level) {
  for (;;) {
    ReadContent(InlineBoxEnds() + SymbSet{EndSy});
    if (Sy() != EndSy) return;
    bool Inner = false;
    for (int I = FStack->Count() - 1; I > Level && !Inner; --I)
      Inner = FStack->GetProp(I).PropTag == Tag;
    if (!Inner) return;
    PopElement(Tag);
    FontChange();
    Next();
  }
}

void THtmlParser::ReadInlineBox(Symb EndSy) {
  NestingGuard Guard(FNesting);
  EnsureSection();
  const std::u16string Tag = Top().PropTag;
  const int Level = FStack->Count() - 1;
  // Needs the attributes and position of the start tag, so it must come before Next.
  const BlockId Box = FTarget.AddInlineBlock(FSection, Top(), &FLexer->CurAttributes, TagStart());
  Next();
  // When the target makes no box, the first symbol of the content is already current and the
  // caller carries on from there.
  if (Box == BlockId::None) return;
  ++FInlineBoxes;
  const FlowId OuterFlow = FFlow;
  // The outer section is set aside, not closed, because the box stands in its line. Left in
  // FSection, it would be added to the box's flow by OpenSection.
  const SectionId OuterSection = std::exchange(FSection, SectionId::None);
  FFlow = NoteBlockFlow(Box);
  OpenSection();
  ReadContentToEndOf(Tag, EndSy, Level);
  CloseSection();
  FTarget.CheckLastBottomMargin(FFlow);
  // Flow and section go back together, so text after the box continues the line the box stands in.
  FFlow = OuterFlow;
  FSection = OuterSection;
}

void THtmlParser::ReadInlineAsBlock(const std::u16string& Tag, Symb EndSy, bool IsLink) {
  NestingGuard Guard(FNesting);
  CloseSection();
  // The number of entries the stack had before this element, to which PopTo returns below,
  // dropping whatever the content left open.
  const int Level = FStack->Count() - 1;
  const BlockId Block = FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, false);
  FFlow = NoteBlockFlow(Block);
  OpenSection();
  // Reads the href and name of the start tag, so it has to precede Next.
  if (IsLink) StartLinkText();
  Next();
  ReadContentToEndOf(Tag, EndSy, Level);
  if (IsLink) EndLink();
  CloseSection();
  PopTo(Level);
  FinishBlock(Block);
  OpenSection();
  if (Sy() == EndSy) Next();
}

void THtmlParser::ReadText() {
  // A reference into the lexer, valid as this text only until Next, which is why each path adds
  // the text first.
  const TokenObj& Token = FLexer->CurToken;
  if (Token.S().find(u'\n') != std::u16string::npos) {
    ReadTextWithLineEnds(Token);
    Next();
    return;
  }
  // With no section open, a lone blank is dropped, so the space between two block tags does not
  // start an empty line.
  if (FSection != SectionId::None) {
    AddText(Token);
  } else if (Token.Leng() > 0 && !(Token.Leng() == 1 && Token.S()[0] == u' ')) {
    OpenSection();
    AddText(Token);
  }
  Next();
}

// Text whose line ends the element's white-space keeps: each line end breaks
// the line as a br would.
void THtmlParser::ReadTextWithLineEnds(const TokenObj& Token) {
  const std::u16string& Chars = Token.C();
  const std::vector<int>& Index = Token.I();
  TokenObj Line;
  // For "a\n\nb" this adds "a" and a break, then a second break alone, which gives the empty line;
  // "b" is left over for the code after the loop.
  for (std::size_t I = 0; I < Chars.size() && !FPageCut; ++I) {
    const int At = I < Index.size() ? Index[I] : TagStart();
    if (Chars[I] != u'\n') {
      Line.AddUnicodeChar(Chars[I], At);
      continue;
    }
    EnsureSection();
    if (Line.Leng() > 0) AddText(Line);
    Line.Clear();
    // Each kept line end opens a section: it counts as a character, so a page
    // of line ends stays within the same budget as a page of text.
    if (FPageCut || FCharacters >= FBudget.Characters) {
      FPageCut = true;
      FLexer->EndInput();
      break;
    }
    ++FCharacters;
    // The same character ReadBreak adds for a br. The section opened next takes the following
    // line.
    FTarget.AddChar(FSection, u'\x08', At);
    OpenSection(nullptr, false);
  }
  if (Line.Leng() > 0 && !FPageCut) {
    EnsureSection();
    AddText(Line);
  }
}

void THtmlParser::ReadParagraph(const SymbSet& StopSet) {
  if (StopSet.Has(PSy)) return;
  if (!RoomForBlocks()) {
    PassOverBlockTag();
    return;
  }
  CloseSection();
  SkipRawBlanks();
  // Consecutive p start and end tags make one paragraph with the attributes
  // of the last start tag.
  // The paragraph's style is on the stack before its text is read, so that the
  // text keeps or folds its blanks as the paragraph's white-space says.
  std::unique_ptr<TAttributeList> Attributes = KeepAttributes();
  // Takes the place of any earlier p in the run: with class a and then class b and no text
  // between, only b's element is on the stack when the block is made.
  PushElement(u"p", Attributes.get());
  Next();
  while (Sy() == PSy || Sy() == PEndSy) {
    if (Sy() == PSy) {
      PopElement(u"p");
      Attributes = KeepAttributes();
      PushElement(u"p", Attributes.get());
    }
    SkipRawBlanks();
    Next();
  }
  // The alignment must be on the stack before AddBlock, which is given Top().
  AssignAlign(Attributes.get());
  const BlockId Block = FTarget.AddBlock(FFlow, Top(), Attributes.get(), false);
  FFlow = NoteBlockFlow(Block);
  // No section is opened here; text opens one when it arrives. The first symbol that is not inline
  // ends the paragraph, so a missing end tag does no harm.
  while (!StopSet.Has(Sy()) && InlineSymbols().Has(Sy())) {
    if (Sy() == CommandSy)
      Next();
    else
      ReadInlineElement();
  }
  // A table right after the text takes the place of the paragraph spacing.
  if (Sy() == TableSy) FTarget.SetBottomMargin(Block, 0, false);
  // Closed while FFlow is still the paragraph's flow, or its last line would be added outside the
  // block.
  CloseSection();
  PopElement(u"p");
  FFlow = FTarget.OwnerFlow(Block);
  if (Sy() == PEndSy) Next();
}

void THtmlParser::ReadBreak(const SymbSet& StopSet) {
  if (StopSet.Has(BRSy)) return;
  const std::unique_ptr<TAttributeList> L = KeepAttributes();
  // Pushes a br just long enough to see whether the style asks for a page break around it, then
  // pops it again.
  auto PageBreak = [this] {
    bool Before = false, After = false, Intact = false;
    PushBare(u"br", true);
    Top().GetPageBreaks(Before, After, Intact);
    PopElement(u"br");
    return Before || After;
  };
  if (L->Find(ClearSy)) {
    // A br with clear adds no break character: the new section, given the attributes, starts the
    // line by itself.
    CloseSection();
    OpenSection(L.get(), false);
    if (PageBreak()) {
      CloseSection();
      FTarget.AddPage(FFlow, Top());
      OpenSection(L.get(), false);
    }
  } else {
    // A br with nothing before it still gets a section, so that its break makes an empty line.
    if (FSection == SectionId::None) OpenSection(L.get(), false);
    FTarget.AddChar(FSection, u'\x08', TagStart());
    CloseSection();
    if (PageBreak()) FTarget.AddPage(FFlow, Top());
    OpenSection(L.get(), false);
  }
  Next();
}

void THtmlParser::ReadHeading() {
  const int Level = FLexer->HeadingLevel;
  if (Level < 1 || Level > 6) {
    Next();
    return;
  }
  if (TooDeep() || !RoomForBlocks()) {
    PassOverBlockTag();
    return;
  }
  NestingGuard Guard(FNesting);
  // Level 2 gives the digit '2' and so the tag "h2"; the check above keeps it to one digit.
  const std::u16string Tag = u"h" + std::u16string(1, static_cast<char16_t>(u'0' + Level));
  CloseSection();
  PushElement(Tag);
  AssignAlign();
  // The block is made after Next, when the lexer may already hold another tag's attributes.
  const std::unique_ptr<TAttributeList> Attributes = KeepAttributes();
  SkipRawBlanks();
  Next();
  if (Sy() == Centersy) {
    // A center element directly inside a heading only centres it.
    Top().Assign(PropValue(u"center"), PropIndices::TextAlign);
    Next();
  }
  const BlockId Block = FTarget.AddBlock(FFlow, Top(), Attributes.get(), false);
  FFlow = NoteBlockFlow(Block);
  OpenSection(Attributes.get(), true);

  // Whatever is not listed ends the heading, such as a table or another heading's start tag, so a
  // missing end tag cannot take in the rest of the page.
  static const SymbSet HeadingInline =
      FontStyleSymbols() +
      SymbSet{BRSy,        HRSy,          ImageSy,  ASy,       AEndSy,    TextSy,     InputSy,
              TextAreaSy,  TextAreaEndSy, SelectSy, FontSy,    FontEndSy, BaseFontSy, ScriptSy,
              ScriptEndSy, PanelSy,       NoBrSy,   NoBrEndSy, WbrSy,     ObjectSy,   ObjectEndSy};
  for (;;) {
    const Symb S = Sy();
    if (S == PSy) {
      ReadParagraph({});
    } else if (HeadingInline.Has(S)) {
      ReadInlineElement();
    } else if (S == CommandSy) {
      Next();
    } else if (S == DivSy) {
      // The div must stop at the heading's end tag, or an unclosed div would run past it.
      ReadBlockElement(DivSy, {HeadingEndSy});
    } else {
      break;
    }
  }
  CloseSection();
  PopElement(Tag);
  FFlow = FTarget.OwnerFlow(Block);
  // Any heading end tag closes whatever heading is open.
  if (Sy() == HeadingEndSy) Next();
}

void THtmlParser::ReadRule() {
  CloseSection();
  // Pushed only so that the rule is drawn in the style of hr; it has no content, so it is popped
  // at once.
  PushElement(u"hr");
  // A rule holds nothing to show in its place when it is too deep to draw.
  if (RoomForBlocks()) FTarget.AddRule(FFlow, Top(), FLexer->CurAttributes);
  PopElement(u"hr");
  Next();
}

void THtmlParser::ReadLink() {
  const OpenedBox Box = StartLink(true);
  if (Box == OpenedBox::Block) {
    ReadInlineAsBlock(u"a", AEndSy, true);
    return;
  }
  if (Box == OpenedBox::InlineBox) {
    ReadInlineBox(AEndSy);
    // EndLink also pops the "a" element, so unlike ReadFontStyleElement this needs no PopElement.
    EndLink();
    if (Sy() == AEndSy) Next();
    return;
  }
  Next();
}

THtmlParser::OpenedBox THtmlParser::StartLink(bool MayOpenBox) {
  TAttributeList& L = FLexer->CurAttributes;
  const TAttribute* Href = L.Find(HrefSy);
  std::u16string Pseudo;
  if (Href) {
    // Links do not nest: a new href ends the link still open. An anchor without href leaves that
    // link alone.
    if (FLinkOpen) EndLink();
    FLinkOpen = true;
    const TAttribute* Target = L.Find(TargetSy);
    FLink.Assign(Href->Name, Target ? Target->Name : std::u16string(), L, FStack->SIndex);
    if (const TAttribute* Tab = L.Find(TabIndexSy)) FLink.TabIndex = Tab->Value;
    // Only an anchor with href counts as a link for style rules; one with just a name does not.
    Pseudo = u"link";
  }
  OpenedBox Box = OpenedBox::None;
  if (CanOpenElement()) {
    PushElement(u"a", nullptr, Pseudo);
    Top().SetFontBG();
    // A box of its own draws its border and background as a block does.
    if (MayOpenBox) Box = BoxOfOpenedElement();
    if (Box == OpenedBox::None) OpenInlineBox();
  }
  // A block's link text starts in the block's own first section.
  if (Box != OpenedBox::Block) StartLinkText();
  return Box;
}

void THtmlParser::StartLinkText() {
  TAttributeList& L = FLexer->CurAttributes;
  // An open section takes the link's font from this point on; a new one gets it from Top().
  if (FSection != SectionId::None)
    FontChange();
  else
    OpenSection();
  if (const TAttribute* Name = L.Find(NameSy)) {
    std::u16string Anchor = platform::AsciiUpperCase(Name->Name);
    // Names are kept in upper case without a leading "#": "#top" is stored as "TOP". Only the
    // first "#" is removed.
    if (!Anchor.empty() && Anchor[0] == u'#') Anchor.erase(0, 1);
    FTarget.IDNameList().AddChPosObject(Anchor, FStack->SIndex);
    FTarget.SetAnchorName(FSection);
  }
  if (L.Find(HrefSy)) FTarget.HRef(FSection, true, FLink, &L, Top());
}

void THtmlParser::EndLink() {
  if (FLinkOpen) {
    FTarget.EndLinkText(FLink, FStack->SIndex);
    // Cleared after the target has been told where the link text ends, and before HRef below,
    // which passes the now empty link.
    FLink.Clear();
    FLinkOpen = false;
  }
  // Popped even when no link is open, since an anchor without href was pushed too. The section is
  // told afterwards, so it gets the style around the link.
  PopElement(u"a");
  if (FSection != SectionId::None) FTarget.HRef(FSection, false, FLink, nullptr, Top());
}

void THtmlParser::ReadFontElement(Symb Which, bool InPre) {
  const TAttributeList& L = FLexer->CurAttributes;
  std::optional<int> Size;
  if (const TAttribute* A = L.Find(SizeSy)) {
    // A sign makes the size relative: with the starting base of 3, "+2" gives 5, while a plain 9
    // is clamped to 7. The wide type keeps the sum from overflowing on a huge number.
    std::int64_t N = A->Value;
    if (A->Name.size() > 1 && (A->Name[0] == u'+' || A->Name[0] == u'-')) N += FBaseFontSize;
    Size = static_cast<int>(std::clamp<std::int64_t>(N, 1, 7));
    if (Which == BaseFontSy) FBaseFontSize = *Size;
  }
  std::optional<platform::Color> Color;
  if (const TAttribute* A = L.Find(ColorSy)) {
    platform::Color C = 0;
    // A colour that cannot be read leaves Color empty, and the element keeps the colour it would
    // have had.
    if (ParseColor(A->Name, false, C)) Color = C;
  }
  std::optional<std::u16string> Family;
  if (const TAttribute* A = L.Find(FaceSy); A && Which == FontSy && !A->Name.empty()) {
    // A face that is not installed leaves an empty family: the default font.
    std::u16string Name;
    ChooseInstalledFont(A->Name, Name);
    Family = Name;
  }
  std::optional<int> CharSet;
  if (const TAttribute* A = L.Find(CharSetSy); A && !FLexer->Utf8FromBom())
    CharSet = FLexer->CharsetFromName(A->Name);

  // On a full stack the assignments below would change the enclosing element, so the tag is
  // dropped; a base size set above still holds.
  if (!CanOpenElement()) return;
  PushElement(u"font");
  Top().SetFontBG();
  OpenInlineBox();
  if (Color) Top().Assign(PropValue::FromColor(*Color), PropIndices::Color);
  if (Size) {
    const TFontSizes& Sizes = FStack->Styles().FontSizes;
    // The clamp to 1 to 7 keeps this index within 0 to 6.
    const auto Index = static_cast<std::size_t>(*Size - 1);
    Top().Assign(PropValue(InPre ? Sizes.PreFontSizeTable[Index] : Sizes.FontSizeTable[Index]),
                 PropIndices::FontSize);
  }
  if (Family) Top().Assign(PropValue(*Family), PropIndices::FontFamily);
  if (CharSet) Top().AssignCharSet(static_cast<std::uint8_t>(*CharSet));
}

void THtmlParser::ReadPage() {
  CloseSection();
  FTarget.AddPage(FFlow, Top());
  Next();
}

// Pictures stand in the text as objects of their own. Panels are made only
// for a host that embeds its own controls, which this viewer has none of, so
// a panel element stands as nothing.
void THtmlParser::ReadImageOrPanel() {
  // In a flex or grid container a picture is an item of its own, apart from the text around it.
  const bool Item = FTarget.FlowMakesItems(FFlow);
  // Closed before and again after, so the picture is alone in its section and becomes one item.
  if (Item) CloseSection();
  EnsureSection();
  AddImageOrPanel(Sy() == PanelSy);
  if (Item) CloseSection();
  Next();
}

void THtmlParser::AddImageOrPanel(bool Panel) {
  if (FSection == SectionId::None || !CanOpenElement()) return;
  const char16_t* Name = Panel ? u"panel" : u"img";
  // On the stack only while the picture is added, so that rules for it decide its style and
  // whether it is hidden.
  PushElement(Name);
  // A hidden picture takes no room and is never fetched.
  if (Top().GetDisplay() == pdNone) {
    PopElement(Name);
    return;
  }
  OpenInlineBox();
  if (Panel)
    FTarget.AddPanel(FSection, FLexer->CurAttributes, Top(), TagStart());
  else
    FTarget.AddImage(FSection, FLexer->CurAttributes, Top(), TagStart());
  PopElement(Name);
}

}  // namespace norlo
