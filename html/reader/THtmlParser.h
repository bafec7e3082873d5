#pragma once
// The document builder: turns the symbols of the lexer into the document tree
// of a TBuildTarget, one recursive reader per kind of element, with the
// computed style of every open element on the parse's property stack.
//
// Any sequence of symbols yields a tree: missing end tags are implied by the
// stop sets the readers pass down, stray end tags and unknown tags are
// skipped, and nothing is reported as an error. Nesting is bounded: start
// tags past MaxNesting open readers, or past MaxOpenElements open elements,
// are read as absent, so a hostile page can neither exhaust the stack nor make
// closing an element cost more than a bounded walk; and no block is made
// deeper than layout walks (FlowDepths). What such elements hold still shows,
// in the deepest element that was opened.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "html/core/PageBudget.h"
#include "html/core/TUrlTarget.h"
#include "html/core/TokenObj.h"
#include "html/reader/FlowDepths.h"
#include "html/reader/SymbSet.h"
#include "html/reader/TBuildTarget.h"
#include "html/styles/DefaultSheetMode.h"
#include "html/styles/ElementRecord.h"
#include "html/styles/StyleBudget.h"

namespace norlo {

class THtmlLexer;
class THtmlPropStack;
class TParseHost;
class TAttributeList;
class TProperties;
class TStyleAttributeParser;

class THtmlParser {
 public:
  // Readers open at once (lists in lists, divisions in divisions, ...).
  static constexpr int MaxNesting = kMaxReaderNesting;
  // Entries on the property stack (the open elements, base included).
  static constexpr int MaxOpenElements = kMaxOpenElements;
  // Linked style sheets larger than this are not read; a style element's text
  // is read up to as many characters.
  static constexpr std::int64_t LinkedSheetCap = StyleBudget::kSheetSize;
  // @import chains end at this depth, and a page reads at most this many imported sheets.
  static constexpr int MaxImportDepth = 8;
  static constexpr int MaxImportCount = 32;
  // Plain text reaches its sections in pieces of at most this many characters.
  static constexpr int PlainTextPiece = 200;
  // Tables nested deeper than this are read as if their tags were absent.
  static constexpr int MaxTableDepth = kMaxTableDepth;
  // The blocks a table stands in: its own, and the one that holds it with its
  // caption.
  static constexpr int TableBlocks = 2;

  // Host may be null: the page is read with no handlers at all.
  THtmlParser(TBuildTarget& Target, TParseHost* Host = nullptr);
  ~THtmlParser();
  THtmlParser(const THtmlParser&) = delete;
  THtmlParser& operator=(const THtmlParser&) = delete;

  // Builds the tree of an HTML document into the target (which the caller
  // has cleared, with its style list initialised). False when another parse
  // is running in the process; the target is then left untouched.
  bool ParseHtmlDocument(std::u16string Document);
  // Builds the tree of a plain text document: one preformatted line per
  // source line.
  bool ParseTextDocument(std::u16string Document);

  // What the next parse may build; the defaults unless set.
  void SetBudget(const PageBudget& Budget) { FBudget = Budget; }
  // The text that ends a page the builder had to cut.
  static constexpr std::u16string_view CutNotice =
      u"[This page is larger than the viewer shows: the rest of it is left out or shown as plain "
      u"text.]";

  // The results of the last parse.
  bool PageCut() const { return FPageCut; }
  const std::u16string& ParseTitle() const { return FTitle; }
  const std::u16string& ParseBase() const { return FBase; }
  const std::u16string& ParseBaseTarget() const { return FBaseTarget; }

  // --- for the table reader, which reads cells and captions through these ---
  void ReadContent(const SymbSet& StopSet);
  void EndLink();

 private:
  class LexerHost;
  // Counts the readers open at once for the bound on nesting.
  class NestingGuard {
   public:
    explicit NestingGuard(int& Depth) : FDepth(Depth) { ++FDepth; }
    ~NestingGuard() { --FDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    int& FDepth;
  };
  // The last list item's block and section, kept by one content or list
  // reader between the items it reads.
  struct ListItemState {
    BlockId Block = BlockId::None;
    SectionId Section = SectionId::None;
    bool Inline = false;  // the item that made them had inline display
  };
  enum class DocumentKind { Html, Text };

  // The lower-case element name of a start or end symbol ("b" for BEndSy).
  static std::u16string TagOf(Symb S);
  bool Parse(std::u16string Document, DocumentKind Kind);
  void StartDocument();
  void FinishDocument();
  void ReadPlainText();

  // Common steps.
  Symb Sy() const;
  void Next();
  int TagStart() const;
  TProperties& Top();
  void CloseSection();
  void OpenSection(const TAttributeList* L = nullptr, bool FirstItem = true);
  void EnsureSection();
  void DiscardCurrentSection();
  // Text for the open section, counted against the character budget: the
  // token that crosses it is cut there and the page ends.
  void AddText(const TokenObj& Token);
  // A cell more for the page's tables; false once the budget is spent.
  bool TakeTableCell();
  // Drops the symbols up to the end tag of the table being read.
  void SkipRestOfTable();
  void AddCutNotice();
  bool CanOpenElement() const;
  bool TooDeep() const;
  // Room in the current flow for an element that makes Blocks nested blocks.
  bool RoomForBlocks(int Blocks = 1) const { return FFlowDepths.Room(FFlow, Blocks); }
  // The own flow of a block just made in the current flow, one block deeper.
  FlowId NoteBlockFlow(BlockId Block);
  // The flow of the body block, the outermost one.
  FlowId NoteBodyFlow();
  // A start tag of a block-level element read as absent: what it holds
  // starts on a line of its own in the current flow.
  void PassOverBlockTag();
  // Opens an element with the class, id, style and title of L (the current
  // tag's attributes when L is null). Past MaxOpenElements nothing is pushed.
  void PushElement(const std::u16string& Tag, TAttributeList* L = nullptr,
                   const std::u16string& Pseudo = {});
  // Opens an element with the current tag's class and style only, or bare.
  void PushBare(const std::u16string& Tag, bool ClassAndStyle);
  void PopElement(const std::u16string& Tag);
  void OpenInlineBox();
  void FontChange();
  void AssignAlign(const TAttributeList* L = nullptr);
  void FinishBlock(BlockId Block);
  void SkipRawBlanks();
  std::shared_ptr<TProperties> SharedStyleOf(TAttributeList& L);
  // What selectors may ask of an element opened with the attributes A.
  ElementRecord RecordOf(const TAttributeList& A) const;
  // A copy of the current tag's attributes, for readers that need them after
  // the lexer has moved on.
  std::unique_ptr<TAttributeList> KeepAttributes() const;

  // Readers of the flow.
  void ReadParagraph(const SymbSet& StopSet);
  void ReadBreak(const SymbSet& StopSet);
  void ReadInlineElement();
  void ReadFontStyleElement();
  // What an inline element's start tag opened, when it may open a box.
  enum class OpenedBox {
    None,       // nothing, or an inline element in the text
    InlineBox,  // a box standing on its line (its inline border is then left to the box)
    Block,      // a block: the line ends before it and goes on after it
  };
  // Opens or closes a font-style element (no font change, no next symbol).
  OpenedBox ReadFontStyleTag(bool MayOpenBox = false);
  // What the element just opened makes, from its display, float and position.
  OpenedBox BoxOfOpenedElement();
  // Reads the content of an element that opened an inline box into it; the
  // current symbol is its start tag. Its end tag, or what ended it
  // otherwise, is left current.
  void ReadInlineBox(Symb EndSy);
  // The same for an inline element shown as a block: the line it stands in
  // is split around it, as a div would split it.
  void ReadInlineAsBlock(const std::u16string& Tag, Symb EndSy, bool IsLink = false);
  // Reads content up to the end tag of the element Tag opened at stack depth
  // Level; the end tags of elements of the same name opened inside close those.
  void ReadContentToEndOf(const std::u16string& Tag, Symb EndSy, int Level);
  void ReadText();
  void ReadTextWithLineEnds(const TokenObj& Token);
  void ReadHeading();
  void ReadRule();
  void ReadLink();
  // Opens a link or anchor; the symbol stays current.
  OpenedBox StartLink(bool MayOpenBox = false);
  // The anchor name and the start of the link text of the current a tag, in
  // the open section.
  void StartLinkText();
  void ReadFontElement(Symb Which, bool InPre);
  void ReadPage();
  void ReadTable();
  // The table's rows, cells, captions and columns up to its end.
  void ReadTableBody(TableId Table, FlowId Outer, bool& CaptionOnTop);
  // col and colgroup elements; Record: they come before the first cell and count.
  void ReadColumnGroup(TableId Table, bool Record);
  // Pops the property stack back to Count entries (never the base).
  void PopTo(int Count);
  void ReadImageOrPanel();
  // An img or panel element in the current section.
  void AddImageOrPanel(bool Panel);
  void ReadFormControl();
  // The control of an input, select or textarea element in the current section,
  // with what belongs to its tag (options, textarea body).
  void ReadFormControlElement();
  // A list met inside other content: read as absent when too deep; its end
  // tag is consumed unless the enclosing stop set holds it.
  void ReadNestedList(Symb Which, const SymbSet& StopSet);
  void ReadListElement(Symb Which, const SymbSet& StopSet);
  void ReadListItem(Symb ListSy, const SymbSet& StopSet, bool Plain, char16_t IndexType, int Number,
                    ListItemState& Kept);
  void ReadBlockElement(Symb Which, const SymbSet& StopSet);
  void ReadCenter(const SymbSet& StopSet);
  void ReadFieldset(const SymbSet& StopSet);
  void ReadLegend(const SymbSet& StopSet);
  void ReadForm(const SymbSet& StopSet);
  void ReadDivision(const std::u16string& Tag, Symb EndSy, const SymbSet& StopSet);

  // Readers of elements whose content the content reader does not read.
  struct PreState;
  void ReadPreformatted();
  bool ReadPreSymbol(PreState& Pre);
  void OpenPreSection(bool FirstItem);
  void FlushPre(PreState& Pre);
  void ClosePreSection();
  void EndPreParagraph(PreState& Pre);
  bool EndPreForm(PreState& Pre);
  void ReadSelectOptions(ControlId Control);
  void ReadMap();
  void ReadScriptElement();
  void ReadObjectElement();
  // An object offered to the program in a panel; the object's end tag, or the
  // symbol after its parameters when the program declines, is left current.
  void ReadObjectForProgram();
  // Passes an object's content (nested objects too) from the current symbol
  // up to its end tag.
  void SkipToObjectEnd();
  void ReadInlineFrame();

  // Head elements and the body.
  void ReadTitle();
  void ReadBase();
  void ReadBackgroundSound();
  void ReadMetaElement();
  void ReadStyleElement();
  // Reads the sheets of the style elements further on in the body, so that
  // they style the whole page as in a browser; each element is then passed
  // over where it stands.
  void ReadBodySheetsAhead();
  void ReadLinkElement();
  bool FetchLinkedSheet(std::u16string& Href);
  // Reads the fetched bytes of a sheet into the page's style list.
  void ReadLinkedSheet(const std::u16string& Name, const std::u16string& Base,
                       const std::string& Bytes);
  void ImportSheet(const std::u16string& Href, const std::u16string& BasePath);
  void ReadBody();
  // The html element: its style is the root every element inherits from, and its background
  // colours the canvas. Styled again when a sheet read before the body's first content adds
  // rules for it.
  void ReadRootElement();
  void StyleRootElement();
  void RestyleRootWhileBlank();
  // Nothing of the body shows yet: an empty body flow and an open section that holds
  // nothing but white space.
  bool NothingShowsYet();
  // A body that no body tag made still colours the canvas: from the page's
  // body rules and, for a late body tag (L), its own attributes.
  void ColorCanvasFromBody(TAttributeList& L);

  TBuildTarget& FTarget;
  TParseHost* FHost;
  // Parses the style attributes of the page's tags.
  std::unique_ptr<TStyleAttributeParser> FStyleParser;
  std::unique_ptr<LexerHost> FLexerHost;
  std::unique_ptr<THtmlLexer> FLexer;
  std::unique_ptr<THtmlPropStack> FStack;

  FlowId FFlow = FlowId::None;
  FlowDepths FFlowDepths;
  SectionId FSection = SectionId::None;
  BlockId FBody = BlockId::None;
  bool FBodyTagRead = false;
  std::unique_ptr<TAttributeList> FRootAttributes;  // the html tag's, once read
  int FRootLevel = 1;                               // the stack's depth at the root element
  // Where the style elements read ahead stand in the document, in order.
  std::vector<std::size_t> FSheetsReadAhead;
  std::size_t FNextSheetAhead = 0;
  TUrlTarget FLink;
  bool FLinkOpen = false;
  bool FNoBreak = false;
  int FListLevel = 0;
  int FTableDepth = 0;
  bool FFormOpen = false;
  int FBaseFontSize = 3;
  int FNesting = 0;
  int FImportDepth = 0;
  int FImportCount = 0;
  PageBudget FBudget;
  int FCharacters = 0;
  int FTableCells = 0;
  int FInlineBoxes = 0;
  bool FPageCut = false;
  bool FNamesKeepCase = false;  // class and id names match exactly (standards mode)
  bool FQuirks = false;         // a page without a modern doctype: the old forgiving layout
  // The default sheet the page starts from: the standard one for a page with
  // a modern doctype, the viewer's classic one for the others and for text.
  DefaultSheetMode FDefaults = DefaultSheetMode::Classic;

  std::u16string FTitle;
  std::u16string FBase;
  std::u16string FBaseTarget;
};

}  // namespace norlo
