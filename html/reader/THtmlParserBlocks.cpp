// The readers of lists, list items and the container elements (address,
// blockquote, center, fieldset, legend, form, div).

#include <limits>
#include <optional>

#include "html/core/TagNameTable.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/styles/THtmlPropStack.h"
#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

// Reads lists, list items and container elements into blocks of the target, moving the parse's
// shared state as it goes: FFlow is the flow being filled, FSection the section open in it, and
// the property stack holds the open elements. A reader typically closes the open section, pushes
// its element, makes a block if it needs one, reads up to a stop symbol, then pops the element and
// leaves the block. ReadListElement hands items to ReadListItem, and both go back through
// ReadNestedList and ReadBlockElement for nested content. Attributes must be used before Next()
// moves the lexer on, and a stop symbol meant for an outer reader stays current.
Symb EndSymbolOf(Symb S) {
  const TagNameEntry* Entry = FindTagName(TagNameOf(S));
  // EofSy stands for "no end tag": the list loop stops there anyway, so such an element runs to a
  // stop symbol or the end of the page.
  return Entry && Entry->HasEnd ? Entry->EndSy : EofSy;
}

}  // namespace

void THtmlParser::ReadNestedList(Symb Which, const SymbSet& StopSet) {
  if (TooDeep() || !RoomForBlocks()) {
    PassOverBlockTag();
    return;
  }
  ReadListElement(Which, StopSet);
  if (!StopSet.Has(Sy())) Next();
}

// Also serves address and blockquote, which may hold items but neither raise FListLevel nor make a
// list block. The symbol that ended the element is left current, its own end tag included, for the
// caller to consume.
void THtmlParser::ReadListElement(Symb Which, const SymbSet& StopSet) {
  NestingGuard Guard(FNesting);
  int Number = 1;
  char16_t IndexType = u'1';
  bool Plain = false;
  const TAttributeList& L = FLexer->CurAttributes;
  if (Which == OLSy) {
    if (const TAttribute* Start = L.Find(StartSy)) {
      const std::optional<int> N = platform::ParseInteger(Start->Name);
      // A negative or unreadable start is ignored: start="0" counts from 0, start="-3" from 1.
      if (N && *N >= 0) Number = *N;
    }
    if (const TAttribute* Type = L.Find(TypeSy); Type && !Type->Name.empty())
      IndexType = Type->Name[0];
  } else if (Which == ULSy) {
    if (L.Find(PlainSy)) {
      Plain = true;
    } else if (const TAttribute* Type = L.Find(TypeSy)) {
      const std::u16string Value = platform::AsciiLowerCase(Type->Name);
      Plain = Value == u"none" || Value == u"plain";
    }
  }

  const std::u16string Tag = TagOf(Which);
  const Symb EndSy = EndSymbolOf(Which);
  CloseSection();
  PushElement(Tag);
  const bool IsListBlock = Which != DLSy && Which != AddressSy && Which != BlockQuoteSy;
  const BlockId Block = FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, IsListBlock);
  FFlow = NoteBlockFlow(Block);
  Next();

  static const SymbSet ClosedAtOnce{OLEndSy,   ULEndSy, DirEndSy,
                                    MenuEndSy, DLEndSy, BlockQuoteEndSy};
  // An element closed straight after its start tag returns here, before FListLevel is raised, so
  // the level stays balanced.
  if (ClosedAtOnce.Has(Sy())) {
    PopElement(TagOf(Sy()));
    FFlow = FTarget.OwnerFlow(Block);
    return;
  }

  // The next item or the end of a list also ends a center, form or div.
  static const SymbSet ItemEnds{OLEndSy, LISy, ULEndSy, DirEndSy, MenuEndSy,
                                DLEndSy, DDSy, DTSy,    EofSy};
  const bool IsList = ListSymbols().Has(Which);
  if (IsList) ++FListLevel;
  ListItemState Kept;
  for (;;) {
    const Symb S = Sy();
    if (S == EofSy || S == EndSy || StopSet.Has(S)) break;
    if (S == PSy) {
      ReadParagraph(StopSet);
    } else if (FlowSymbols().Has(S)) {
      ReadInlineElement();
    } else if (ListSymbols().Has(S)) {
      // The inner list gets the outer stop set without this list's own end tag. In "ul ul /ul /ul"
      // the first end tag is then consumed by ReadNestedList; with EndSy in the set it would stay
      // current and end this list too.
      ReadNestedList(S, StopSet);
    } else if (S == LISy || S == DDSy || S == DTSy) {
      if (S == LISy) {
        if (const TAttribute* Value = FLexer->CurAttributes.Find(ValueSy)) {
          const std::optional<int> N = platform::ParseInteger(Value->Name);
          // A negative value is taken, but 0 leaves the count as it was. After value="7" the next
          // item is 8.
          if (N && *N != 0) Number = *N;
        }
      }
      ReadListItem(Which, StopSet, Plain, IndexType, Number, Kept);
      // Stops at the largest int, since going past it would be undefined behaviour.
      if (Number < std::numeric_limits<int>::max()) ++Number;
    } else if (S == AddressSy || S == BlockQuoteSy) {
      ReadBlockElement(S, StopSet);
    } else if (S == Centersy || S == FormSy || S == DivSy || S == SectioningSy) {
      ReadBlockElement(S, StopSet + ItemEnds);
    } else {
      Next();
    }
  }
  if (IsList) --FListLevel;
  CloseSection();
  if (FTarget.CheckLastBottomMargin(FTarget.BlockFlow(Block)))
    FTarget.SetBottomMargin(Block, DefaultVMarginPixels, true);
  PopElement(Tag);
  FFlow = FTarget.OwnerFlow(Block);
}

// Reads one li, dt or dd up to the first symbol it has no branch for, such as the next li, which
// stays current for ReadListElement's loop. Kept carries the block and section of an inline item
// over to the next call.
void THtmlParser::ReadListItem(Symb ListSy, const SymbSet& StopSet, bool Plain, char16_t IndexType,
                               int Number, ListItemState& Kept) {
  if (TooDeep()) {
    PassOverBlockTag();
    return;
  }
  NestingGuard Guard(FNesting);
  const std::u16string Tag = TagOf(Sy());
  // The depth to go back to if the item turns out to have no room. The element must be pushed
  // first, because its computed display decides whether a new block is needed at all.
  const int Outer = FStack->Count();
  PushElement(Tag);
  const bool Inline = Top().GetDisplay() == pdInline;
  // Consecutive inline items share one block and one section, but only while
  // that section is still the one open: once it was handed to its flow it is
  // frozen and belongs there.
  const bool Reuse =
      Inline && Kept.Inline && Kept.Section != SectionId::None && Kept.Section == FSection;
  if (!Reuse && !RoomForBlocks()) {
    PopTo(Outer);
    PassOverBlockTag();
    return;
  }
  if (!Reuse) {
    CloseSection();
    const ListItemSpec Item{ListSy, Plain, IndexType, Number, FListLevel};
    Kept.Block = FTarget.AddListItemBlock(FFlow, Top(), &FLexer->CurAttributes, Item);
    Kept.Section =
        FTarget.NewSection(NoteBlockFlow(Kept.Block), Top(), FLink, nullptr, true, false);
    Kept.Inline = Inline;
  }
  // A reused item needs this as much as a new one: the previous item set FFlow back to the list's
  // flow when it ended.
  FFlow = FTarget.BlockFlow(Kept.Block);
  FSection = Kept.Section;
  SkipRawBlanks();
  Next();

  // A rule or a preformatted block belongs to the item it stands in, as any
  // other content does, rather than ending it before its first line.
  const SymbSet ItemInline =
      (InlineSymbols() - SymbSet{CommandSy}) + SymbSet{HeadingSy, HRSy, PreSy, PreEndSy};
  for (;;) {
    const Symb S = Sy();
    if (S == PSy) {
      // In an address or blockquote a paragraph ends the item and is read by ReadListElement
      // beside it; in a list it stays inside the item.
      if (!ListSymbols().Has(ListSy)) break;
      ReadParagraph({});
    } else if (S == PEndSy) {
      Next();
    } else if (ItemInline.Has(S)) {
      ReadInlineElement();
    } else if (ListSymbols().Has(S)) {
      ReadNestedList(S, StopSet);
      FTarget.CheckLastBottomMargin(FTarget.BlockFlow(Kept.Block));
    } else if (S == AddressSy || S == BlockQuoteSy || S == Centersy || S == FieldsetSy ||
               S == FormSy || S == DivSy || S == SectioningSy) {
      ReadBlockElement(S, StopSet);
    } else if (S == CommandSy) {
      Next();
    } else if (S == TableSy) {
      ReadTable();
    } else {
      break;
    }
  }
  // An empty item still shows its marker.
  if (FSection != SectionId::None && FSection == Kept.Section &&
      FTarget.SectionLength(FSection) == 0)
    FTarget.AddChar(FSection, u'\u00A0', TagStart());
  // An inline item leaves its section open so that the next one can go on in it; closing it would
  // make the Reuse test fail.
  if (!Inline) CloseSection();
  FTarget.CheckLastBottomMargin(FFlow);
  PopElement(Tag);
  FFlow = FTarget.OwnerFlow(Kept.Block);
  if (!Inline) Kept = {};
}

// ---------------------------------------------------------------------------
// Containers

void THtmlParser::ReadBlockElement(Symb Which, const SymbSet& StopSet) {
  // A center makes no block, and a legend's flow lies in its fieldset's block.
  const bool MakesBlock = Which != Centersy && Which != LegendSy;
  if (TooDeep() || (MakesBlock && !RoomForBlocks())) {
    PassOverBlockTag();
    return;
  }
  NestingGuard Guard(FNesting);
  switch (Which) {
    case AddressSy:
    case BlockQuoteSy:
      CloseSection();
      ReadListElement(Which, StopSet + SymbSet{AddressEndSy, BlockQuoteEndSy});
      // Either end tag closes either element. It is consumed without asking StopSet, since an
      // enclosing blockquote's set holds the same tags and would otherwise end along with the
      // inner one.
      if (Sy() == AddressEndSy || Sy() == BlockQuoteEndSy) Next();
      break;
    case Centersy: ReadCenter(StopSet); break;
    case FieldsetSy: ReadFieldset(StopSet); break;
    case LegendSy: ReadLegend(StopSet); break;
    case FormSy: ReadForm(StopSet); break;
    case DivSy: ReadDivision(u"div", DivEndSy, StopSet); break;
    case SectioningSy:
      // Sectioning elements share one end symbol, so the end tag of a section also closes an
      // article.
      ReadDivision(platform::AsciiLowerCase(FLexer->CurElementName), SectioningEndSy, StopSet);
      break;
    default: Next(); break;
  }
}

// No block: the centring comes from the default sheet's rule for "center".
void THtmlParser::ReadCenter(const SymbSet& StopSet) {
  CloseSection();
  PushBare(u"center", false);
  Next();
  ReadContent(StopSet + SymbSet{CenterEndSy});
  CloseSection();
  PopElement(u"center");
  if (Sy() == CenterEndSy) Next();
}

void THtmlParser::ReadFieldset(const SymbSet& StopSet) {
  CloseSection();
  PushElement(u"fieldset");
  AssignAlign();
  const BlockId Block = FTarget.AddFieldsetBlock(FFlow, Top(), &FLexer->CurAttributes);
  FFlow = NoteBlockFlow(Block);
  OpenSection();
  Next();
  ReadContent(StopSet + SymbSet{FieldsetEndSy});
  CloseSection();
  PopElement(u"fieldset");
  FinishBlock(Block);
  OpenSection();
  if (Sy() == FieldsetEndSy) Next();
}

void THtmlParser::ReadLegend(const SymbSet& StopSet) {
  CloseSection();
  PushElement(u"legend");
  AssignAlign();
  const FlowId Outer = FFlow;
  const FlowId Legend = FTarget.LegendFlowOf(FFlow);
  if (Legend != FlowId::None) {
    // The legend's flow lies in the same block as the fieldset's content, so it gets the same
    // depth and uses up no level. Blocks made inside the legend are measured from this entry.
    FFlowDepths.Note(Legend, FFlowDepths.Of(FFlow));
    FFlow = Legend;
  }
  OpenSection();
  Next();
  ReadContent(StopSet + SymbSet{LegendEndSy});
  CloseSection();
  PopElement(u"legend");
  // With no legend flow the content went into the current flow, and there is nothing to put back.
  if (Legend != FlowId::None) FFlow = Outer;
  OpenSection();
  if (Sy() == LegendEndSy) Next();
}

void THtmlParser::ReadForm(const SymbSet& StopSet) {
  // A form start inside a form ends the first form and starts another.
  do {
    CloseSection();
    PushElement(u"form");
    const BlockId Block = FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, false);
    FFlow = NoteBlockFlow(Block);
    FTarget.NewForm(FLexer->CurAttributes);
    FFormOpen = true;
    Next();
    // FormSy in the stop set brings an inner form start back to this loop instead of a nested
    // call. For "form a form b /form" the first block is finished at the second start tag, and the
    // second pass makes a block beside it.
    ReadContent(StopSet + SymbSet{FormSy, FormEndSy});
    CloseSection();
    PopElement(u"form");
    FinishBlock(Block);
    // A form ended by an outer stop symbol skips this, so FFormOpen stays set after its block is
    // finished.
    if (Sy() == FormEndSy) {
      FTarget.EndForm();
      FFormOpen = false;
      Next();
    }
  } while (Sy() == FormSy);
}

// A div, or an HTML5 sectioning element read as one under its own name.
void THtmlParser::ReadDivision(const std::u16string& Tag, Symb EndSy, const SymbSet& StopSet) {
  CloseSection();
  PushElement(Tag);
  AssignAlign();
  const BlockId Block = FTarget.AddBlock(FFlow, Top(), &FLexer->CurAttributes, false);
  FFlow = NoteBlockFlow(Block);
  OpenSection();
  Next();
  ReadContent(StopSet + SymbSet{EndSy});
  CloseSection();
  PopElement(Tag);
  FinishBlock(Block);
  OpenSection();
  // Each division consumes its own end tag even when StopSet holds the same symbol, so in nested
  // divs one end tag closes one level. Another stop symbol stays current, which is how a missing
  // end tag is implied.
  if (Sy() == EndSy) Next();
}

}  // namespace norlo
