// The table reader: rows, cells, captions, column information and row
// groups up to the table's end tag, built through the target's table
// operations. Content between the rows that belongs to no cell is placed
// before the table, a table start tag there ends the table, and the builder's
// state is restored on every exit.

#include <algorithm>
#include <exception>

#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/styles/THtmlPropStack.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

// Where the content of a cell or caption ends. Row groups end it too, so
// that a group whose cells and rows are left open still takes its rows.
const SymbSet& TableStops() {
  // TableSy is absent on purpose: a table that starts inside a cell belongs to that cell's content
  // and must not end it.
  static const SymbSet Stops{TableEndSy, TDSy,      TDEndSy,      TRSy,       TREndSy,    THSy,
                             THEndSy,    CaptionSy, CaptionEndSy, ColSy,      ColGroupSy, THeadSy,
                             TBodySy,    TFootSy,   THeadEndSy,   TBodyEndSy, TFootEndSy};
  return Stops;
}

// A cell's or row's valign attribute; other words leave VAlign.
void ReadVAlign(const TAttributeList& L, AlignmentType& VAlign) {
  const TAttribute* A = L.Find(VAlignSy);
  if (!A) return;
  const std::u16string V = platform::AsciiLowerCase(A->Name);
  if (V == u"top" || V == u"baseline")
    VAlign = ATop;
  else if (V == u"middle")
    VAlign = AMiddle;
  else if (V == u"bottom")
    VAlign = ABottom;
}

// The attributes of a col or colgroup element over the defaults in C.
void ReadColumnAttributes(const TAttributeList& L, ColumnSpec& C, int& Span) {
  // C arrives holding the defaults, so an attribute that is missing or has an unknown word leaves
  // the value already there.
  for (int I = 0; I < L.Count(); ++I) {
    const TAttribute& A = L[I];
    const std::u16string V = platform::AsciiLowerCase(A.Name);
    switch (A.Which) {
      case AlignSy:
        if (V == u"middle" || V == u"absmiddle" || V == u"center")
          C.Align = u"center";
        else if (V == u"left" || V == u"right" || V == u"justify")
          C.Align = V;
        break;
      case VAlignSy:
        if (V == u"top")
          C.VAlign = ATop;
        else if (V == u"middle" || V == u"absmiddle" || V == u"center")
          C.VAlign = AMiddle;
        else if (V == u"bottom")
          C.VAlign = ABottom;
        break;
      case WidthSy:
        // The text decides between percent and pixels, and percentages are kept in tenths: a value
        // of 25 with a percent sign gives 250. A percentage of 0 or 150 is ignored and the width
        // in C stays, while a negative pixel width becomes 0.
        if (A.Name.find(u'%') == std::u16string::npos) {
          C.Width = std::max(A.Value, 0);
          C.AsPercent = false;
        } else if (A.Value >= 1 && A.Value <= 100) {
          C.Width = A.Value * 10;
          C.AsPercent = true;
        }
        break;
      case SpanSy: Span = A.Value > 0 ? A.Value : 1; break;
      default: break;
    }
  }
}

}  // namespace

// Drops stack entries until Count are left, whatever elements they are, so elements left open in
// the source go too. The bottom entry always stays, and a stack already at or below Count is not
// touched.
void THtmlParser::PopTo(int Count) {
  while (FStack->Count() > std::max(Count, 1)) FStack->PopProp();
}

void THtmlParser::ReadTable() {
  if (FFlow == FlowId::None) {
    Next();
    return;
  }
  if (FTableDepth >= MaxTableDepth || !RoomForBlocks(TableBlocks)) {
    // Too deep: the tag is read as absent and what it held flows in the
    // enclosing cell or block.
    PassOverBlockTag();
    return;
  }
  ++FTableDepth;
  EndLink();
  CloseSection();
  const FlowId Outer = FFlow;
  const bool SavedNoBreak = FNoBreak;
  const int SavedListLevel = FListLevel;
  FFlow = FlowId::None;
  const PropValue& Align = Top()[PropIndices::TextAlign];
  const TableSurroundings Around = Align.Is(u"center")  ? TableSurroundings::Center
                                   : Align.Is(u"right") ? TableSurroundings::Right
                                                        : TableSurroundings::None;
  const int TableLevel = FStack->Count();
  PushElement(u"table");
  bool CaptionOnTop = true;
  auto Restore = [&] {
    PopTo(TableLevel);
    FFlow = Outer;
    FNoBreak = SavedNoBreak;
    FListLevel = SavedListLevel;
    --FTableDepth;
  };
  TableId Table = TableId::None;
  try {
    Table = FTarget.NewTable(Outer, Top(), FLexer->CurAttributes, FTableDepth, Around);
    ReadTableBody(Table, Outer, CaptionOnTop);
  } catch (const std::exception&) {
    // What was read so far stays in the page, as a table read to its end.
    try {
      CloseSection();
    } catch (const std::exception&) {
      DiscardCurrentSection();
    }
    if (Table != TableId::None) {
      try {
        FTarget.FinishTable(Table, CaptionOnTop);
      } catch (const std::exception&) {}
    }
    Restore();
    throw;
  }
  FTarget.FinishTable(Table, CaptionOnTop);
  Restore();
  if (Sy() != TableSy) Next();
}

void THtmlParser::ReadTableBody(TableId Table, FlowId Outer, bool& CaptionOnTop) {
  bool BeforeFirstCell = true;
  bool HadRows = false;
  AlignmentType RowVAlign = AMiddle;
  TableSection Section = TableSection::Body;
  int RowLevel = FStack->Count();
  int SectionLevel = FStack->Count();
  auto CloseCell = [&] {
    if (FFlow != FlowId::None) {
      CloseSection();
      // Old pages lay a cell's content out from its top, as their browsers did.
      if (FQuirks) FTarget.DropLeadingDefaultMargin(FFlow);
    }
    FTarget.CloseCell(Table);
    FFlow = FlowId::None;
  };
  auto CloseRow = [&] {
    EndLink();
    if (!FTarget.HasOpenRow(Table)) return;
    CloseCell();
    FTarget.CloseRow(Table, Section);
    if (Section != TableSection::Foot) HadRows = true;
    PopTo(RowLevel);
  };
  Next();
  for (;;) {
    const Symb S = Sy();
    if (S == TableEndSy || S == EofSy || S == CaptionEndSy) break;
    // A table start tag outside every cell ends this table, and the new table follows it.
    if (S == TableSy && FFlow == FlowId::None) break;
    switch (S) {
      case TDSy:
      case THSy: {
        if (!TakeTableCell()) {
          SkipRestOfTable();
          continue;
        }
        BeforeFirstCell = false;
        EndLink();
        FListLevel = 0;
        if (FTarget.HasOpenRow(Table)) {
          CloseCell();
          PopTo(RowLevel + 1);
        } else {
          RowVAlign = AMiddle;
          RowLevel = FStack->Count();
          PushBare(u"tr", false);
          FTarget.OpenRow(Table, &Top(), nullptr, false);
        }
        const bool Heading = S == THSy;
        PushElement(Heading ? u"th" : u"td");
        TAttributeList& L = FLexer->CurAttributes;
        AlignmentType VAlign = RowVAlign;
        ReadVAlign(L, VAlign);
        ColumnSpec Column;
        if (FTarget.NextColumn(Table, Column)) {
          if (!Column.Align.empty()) Top().Assign(PropValue(Column.Align), PropIndices::TextAlign);
          if (Column.VAlign != ANone) VAlign = Column.VAlign;
        }
        AssignAlign();
        if (Top()[PropIndices::TextAlign].Is(u"none"))
          Top().Assign(PropValue(Heading ? u"center" : u"left"), PropIndices::TextAlign);
        bool PixelWidth = false;
        FFlow = FTarget.OpenCell(Table, Top(), L, VAlign, PixelWidth);
        FFlowDepths.Note(FFlow, FFlowDepths.Of(Outer) + TableBlocks);
        FNoBreak = L.Find(NoWrapSy) && !PixelWidth;
        SkipRawBlanks();
        Next();
        ReadContent(TableStops());
        break;
      }
      case TDEndSy:
      case THEndSy:
        CloseCell();
        Next();
        break;
      case TRSy: {
        CloseRow();
        RowLevel = FStack->Count();
        PushElement(u"tr");
        const bool Hidden = Top().GetDisplay() == pdNone;
        AssignAlign();
        FTarget.OpenRow(Table, &Top(), &FLexer->CurAttributes, Hidden);
        RowVAlign = AMiddle;
        ReadVAlign(FLexer->CurAttributes, RowVAlign);
        Next();
        break;
      }
      case TREndSy:
        CloseRow();
        Next();
        break;
      case CaptionSy: {
        EndLink();
        FNoBreak = false;
        CloseCell();
        if (const TAttribute* A = FLexer->CurAttributes.Find(AlignSy))
          CaptionOnTop = platform::AsciiLowerCase(A->Name) != u"bottom";
        const int Level = FStack->Count();
        PushElement(u"caption");
        FFlow = FTarget.CaptionFlow(Table, Top(), FLexer->CurAttributes);
        FFlowDepths.Note(FFlow, FFlowDepths.Of(Outer) + TableBlocks);
        Next();
        ReadContent(TableStops());
        CloseSection();
        PopTo(Level);
        FFlow = FlowId::None;
        if (Sy() == CaptionEndSy) Next();
        break;
      }
      case ColSy:
      case ColGroupSy: ReadColumnGroup(Table, BeforeFirstCell); break;
      case THeadSy:
      case TBodySy:
      case TFootSy:
      case THeadEndSy:
      case TBodyEndSy:
      case TFootEndSy:
        CloseRow();
        PopTo(SectionLevel);
        SectionLevel = FStack->Count();
        if (S == THeadSy) {
          if (HadRows) {
            Section = TableSection::Body;
          } else {
            Section = TableSection::Head;
            PushElement(u"thead");
          }
        } else if (S == TBodySy) {
          Section = TableSection::Body;
          PushElement(u"tbody");
        } else if (S == TFootSy) {
          Section = TableSection::Foot;
          PushElement(u"tfoot");
        } else {
          Section = TableSection::Body;
        }
        RowLevel = FStack->Count();
        Next();
        break;
      case CommandSy: Next(); break;
      case TextSy: {
        const TokenObj& Token = FLexer->CurToken;
        bool Blank = true;
        for (int I = 0; I < Token.Leng() && Blank; ++I)
          Blank = Token.S()[static_cast<size_t>(I)] == u' ';
        if (Blank) {
          Next();
          break;
        }
        [[fallthrough]];
      }
      default: {
        // Content outside every cell goes before the table.
        const FlowId Saved = FFlow;
        FFlow = Outer;
        ReadContent(TableStops());
        CloseSection();
        FFlow = Saved;
        break;
      }
    }
  }
  EndLink();
  CloseCell();
  CloseRow();
  PopTo(SectionLevel);
}

// Reads an optional colgroup tag and the col tags after it. With Record false the tags are still
// consumed, so the caller's loop moves on.
void THtmlParser::ReadColumnGroup(TableId Table, bool Record) {
  ColumnSpec Group;
  if (Sy() == ColGroupSy) {
    int Unused = 1;
    if (Record) ReadColumnAttributes(FLexer->CurAttributes, Group, Unused);
    SkipRawBlanks();
    Next();
  }
  while (Sy() == ColSy) {
    if (Record) {
      // A fresh copy for each col: it inherits what the group set, and its own attributes do not
      // reach the next one.
      ColumnSpec Column = Group;
      int Span = 1;
      ReadColumnAttributes(FLexer->CurAttributes, Column, Span);
      // The cap limits what one tag can add: a span of 500 adds 100 columns.
      FTarget.AddColumns(Table, Column, std::min(Span, 100));
    }
    SkipRawBlanks();
    Next();
  }
  if (Sy() == ColGroupEndSy) Next();
}

}  // namespace norlo
