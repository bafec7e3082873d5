/*
 * Stands in for a real document behind the builder interface: each call adds to a tree of nodes,
 * and Dump walks that tree into a string. Handles are indexes into vectors that only grow, so a
 * removed block or finished table leaves an empty slot and other handles stay valid. Flows own
 * their nodes, and nodes name their flows by index. Sections, table rows and cells are first held
 * apart and join a flow only when they are added or closed; what is never closed never shows in
 * the dump. Section, block and table handles used after their end are recorded in FirstMisuse and
 * throw.
 */
#include "tests/builder/RecordingTarget.h"

#include <stdexcept>

#include "html/core/TAttributeList.h"
#include "html/core/TTextAreaSink.h"
#include "html/core/TUrlTarget.h"
#include "html/core/TokenObj.h"
#include "html/styles/TProperties.h"
#include "platform/CodePages.h"

namespace norlo::test {

// One struct serves all four kinds. Own, Legend, Label and the margin fields matter to blocks
// only, and Text, Raw, Length and the link, Pre, Anchor and Clear flags to sections.
struct RecordingTarget::Node {
  enum class Kind { Block, Section, Rule, Page } K = Kind::Block;
  std::string Label;
  FlowId Own = FlowId::None;
  FlowId Legend = FlowId::None;
  FlowId Outer = FlowId::None;
  // Text is what Dump prints, while Raw is what decides whether a section is blank. Marks such as
  // "[" or "{B}" go into Text alone, so they can't keep an empty section alive.
  std::u16string Text;  // as printed, with link marks and probes
  std::u16string Raw;   // the characters alone
  bool InLink = false;
  int Length = 0;
  bool Pre = false;
  bool Anchor = false;
  bool Clear = false;
  bool AutoMargin = false;
  std::string Margin;
  bool ListItem = false;
};

// Returns the error instead of throwing it, so that callers write the throw themselves and need no
// return value after it. Later misuses leave FirstMisuse as it was.
std::logic_error RecordingTarget::Misuse(const char* What) const {
  if (FirstMisuse.empty()) FirstMisuse = What;
  return std::logic_error(What);
}

namespace {

std::string Utf8(std::u16string_view S) {
  return platform::EncodeUtf8(S);
}

// The text as a flow shows it: runs of spaces as one, none at the ends.
std::u16string Collapse(const std::u16string& S) {
  std::u16string Out;
  for (char16_t C : S) {
    // A space is also dropped after "[" and "}", because link and probe marks take no room in the
    // flow: " [ a  b" becomes "[a b". Only the plain space counts, so no-break spaces and line
    // breaks survive.
    if (C == u' ' &&
        (Out.empty() || Out.back() == u' ' || Out.back() == u'[' || Out.back() == u'}'))
      continue;
    Out += C;
  }
  while (!Out.empty() && Out.back() == u' ') Out.pop_back();
  return Out;
}

}  // namespace

RecordingTarget::RecordingTarget() : FStyles(this) {
  FStyles.Initialize(u"Times New Roman", u"Courier New", 12, 0, 0xFF0000, 0x800080, 0x0000FF, true,
                     1, 5, 10);
  // The root flow must be the first entry, since RootFlow answers index 0 and Dump and BodyInfo
  // read the front.
  FFlows.push_back(std::make_unique<Flow>());
}

// Defined here because the header only declares Node, and deleting the owned nodes needs the full
// type.
RecordingTarget::~RecordingTarget() = default;

// Finds a section only between NewSection and the AddSection or DiscardSection that takes it out
// of FPending; a handle used later throws.
RecordingTarget::Node& RecordingTarget::SectionNode(SectionId S) const {
  const auto It = FPending.find(static_cast<int>(S));
  if (It == FPending.end()) throw Misuse("section handle not pending");
  return *It->second;
}

RecordingTarget::Node& RecordingTarget::BlockNode(BlockId B) const {
  const auto Index = static_cast<std::size_t>(B);
  // RemoveBlock leaves nullptr in the slot, so a stale handle is caught here just like one out of
  // range.
  if (static_cast<int>(B) < 0 || Index >= FBlocks.size() || !FBlocks[Index])
    throw Misuse("bad block handle");
  return *FBlocks[Index];
}

void RecordingTarget::EndLinkText(TUrlTarget& Link, int SIndex) {
  LinksEnded.push_back(Utf8(Link.URL) + " " + std::to_string(Link.utText.Start) + ".." +
                       std::to_string(SIndex));
}

// The flow is not recorded: a section belongs to none until AddSection names one.
SectionId RecordingTarget::NewSection(FlowId, TProperties&, const TUrlTarget& Link,
                                      const TAttributeList* L, bool, bool Preformatted) {
  auto N = std::make_unique<Node>();
  N->K = Node::Kind::Section;
  N->Pre = Preformatted;
  N->Clear = L && L->Find(ClearSy);
  // A section opened inside a link starts as link text.
  if (!Link.URL.empty()) {
    N->Text += u'[';
    N->InLink = true;
  }
  // FSections never shrinks, unlike FPending, so its size gives a number that no earlier section
  // has had.
  const int Id = static_cast<int>(FSections.size());
  FSections.push_back(N.get());
  FPending.emplace(Id, std::move(N));
  return SectionId{Id};
}

void RecordingTarget::AddTokenObj(SectionId S, const TokenObj& Token, bool NoBreak,
                                  TProperties& Top) {
  Node& N = SectionNode(S);
  if (Probe) {
    const std::string P = Probe(Top);
    // The mark is printed only when the answer changes, and the last answer is remembered across
    // sections. An empty answer prints nothing but is remembered too, so "B", "", "B" prints {B}
    // twice.
    if (!P.empty() && P != FLastProbe) N.Text += u'{' + platform::DecodeUtf8Lenient(P) + u'}';
    FLastProbe = P;
  }
  std::u16string Text = Token.S();
  // Turning spaces into no-break ones keeps Collapse from merging or trimming them when the
  // section is added.
  if (NoBreak)
    for (char16_t& C : Text)
      if (C == u' ') C = u'\u00A0';
  N.Text += Text;
  N.Raw += Text;
  N.Length += Token.Leng();
}

// Text gets a readable form and Raw the character itself. A lone no-break space thus prints as
// "&nbsp;", has length 1 and keeps its section from being blank, as Collapse drops plain spaces
// only.
void RecordingTarget::AddChar(SectionId S, char16_t Ch, int) {
  Node& N = SectionNode(S);
  N.Text += Ch == 8      ? std::u16string(u"<br>")
            : Ch == 0xA0 ? std::u16string(u"&nbsp;")
                         : std::u16string(1, Ch);
  N.Raw += Ch;
  ++N.Length;
}

// Marks the last character, so it does nothing in an empty section.
void RecordingTarget::AddImage(SectionId S, TAttributeList& L, TProperties&, int) {
  const TAttribute* src = L.Find(SrcSy);
  SectionNode(S).Text += u"<img " + (src ? src->Name : std::u16string()) + u">";
  ++SectionNode(S).Length;
}

void RecordingTarget::AddPanel(SectionId S, TAttributeList& L, TProperties&, int) {
  const TAttribute* name = L.Find(NameSy);
  SectionNode(S).Text += u"<panel " + (name ? name->Name : std::u16string()) + u">";
  ++SectionNode(S).Length;
}

BlockId RecordingTarget::AddInlineBlock(SectionId S, TProperties& Props, const TAttributeList*,
                                        int) {
  Node& Section = SectionNode(S);
  Section.Text += u"<box " + Props.PropTag + u">";
  ++Section.Length;
  // The box is owned by FInlineBoxes and put into no flow, so Dump shows only its mark in the
  // section and not its content. It still gets a slot in FBlocks, so BlockFlow works on its handle
  // and the builder can write into it.
  FInlineBoxes.push_back(DetachedBlock("box", FlowId::None));
  FBlocks.push_back(FInlineBoxes.back().get());
  return BlockId{static_cast<int>(FBlocks.size() - 1)};
}

platform::EmbeddedPanel* RecordingTarget::CreatePanel(const TAttributeList&, TProperties&) {
  ++PanelsMade;
  // Each call hands out the same member, which this object keeps owning; changes made through one
  // pointer are seen by later calls.
  return &ObjectPanel;
}

void RecordingTarget::AddPanel1(SectionId S, int) {
  SectionNode(S).Text += u"<object panel>";
  ++SectionNode(S).Length;
}

void RecordingTarget::AddOpBrk(SectionId S) {
  // Length leaves out link and probe marks, so a section holding just "[" still counts as empty
  // and gets no break mark.
  if (SectionNode(S).Length > 0) SectionNode(S).Text += u"<wbr>";
}

void RecordingTarget::HRef(SectionId S, bool Start, const TUrlTarget&, const TAttributeList*,
                           TProperties&) {
  Node& N = SectionNode(S);
  // A closing bracket is written only if this section has a link open, so an end without a start
  // here prints nothing.
  if (Start || N.InLink) N.Text += Start ? u'[' : u']';
  N.InLink = Start;
}

void RecordingTarget::SetAnchorName(SectionId S) {
  SectionNode(S).Anchor = true;
}

int RecordingTarget::SectionLength(SectionId S) const {
  return SectionNode(S).Length;
}

// An anchor makes a section count as not blank even without text. AddSection is more lenient
// still: it also keeps preformatted sections and those with a clear attribute.
bool RecordingTarget::SectionIsBlank(SectionId S) const {
  const Node& N = SectionNode(S);
  return !N.Anchor && Collapse(N.Raw).empty();
}

void RecordingTarget::AddSection(FlowId F, SectionId S, int) {
  const auto It = FPending.find(static_cast<int>(S));
  if (It == FPending.end()) throw Misuse("section added twice");
  // The node leaves FPending before its fate is decided, so the handle is spent whether the
  // section is kept or dropped, and a second AddSection or DiscardSection throws.
  std::unique_ptr<Node> N = std::move(It->second);
  FPending.erase(It);
  // Collapsing has to wait until here, as spaces on both sides of a token border can only be
  // merged once the whole text is known.
  if (!N->Pre) N->Text = Collapse(N->Text);
  if (!N->Pre && !N->Anchor && !N->Clear && Collapse(N->Raw).empty()) {
    ++SectionsDiscarded;
    return;
  }
  FFlows.at(static_cast<std::size_t>(F))->Items.push_back(std::move(N));
}

void RecordingTarget::DiscardSection(SectionId S) {
  if (FPending.erase(static_cast<int>(S)) == 0) throw Misuse("section discarded twice");
  // Shares its counter with the blank sections that AddSection drops.
  ++SectionsDiscarded;
}

// Gives the block its own flow, and a legend flow if asked, then registers it and hands it to the
// flow F. The indexes are read from the vector sizes just before each push, so each id equals its
// position.
BlockId RecordingTarget::AppendBlock(FlowId F, std::unique_ptr<Node> Block, bool WithLegend) {
  auto Own = std::make_unique<Flow>();
  Own->Owner = Block.get();
  Own->Outer = F;
  Block->Own = FlowId{static_cast<int>(FFlows.size())};
  Block->Outer = F;
  FFlows.push_back(std::move(Own));
  if (WithLegend) {
    auto Legend = std::make_unique<Flow>();
    // Both flows name the same owner; LegendFlowOf tells them apart by comparing the flow with the
    // block's Own.
    Legend->Owner = Block.get();
    Legend->Outer = F;
    Block->Legend = FlowId{static_cast<int>(FFlows.size())};
    FFlows.push_back(std::move(Legend));
  }
  const BlockId Id{static_cast<int>(FBlocks.size())};
  // The raw pointer is taken before the move below empties Block. It stays valid because moving a
  // unique_ptr does not move the node.
  FBlocks.push_back(Block.get());
  FFlows.at(static_cast<std::size_t>(F))->Items.push_back(std::move(Block));
  return Id;
}

BlockId RecordingTarget::AddBlock(FlowId F, TProperties& Props, const TAttributeList*, bool) {
  auto N = std::make_unique<Node>();
  N->Label = Utf8(Props.PropTag);
  return AppendBlock(F, std::move(N), false);
}

BlockId RecordingTarget::AddListItemBlock(FlowId F, TProperties& Props, const TAttributeList*,
                                          const ListItemSpec& Item) {
  auto N = std::make_unique<Node>();
  N->ListItem = true;
  // The third item of a numbered list with index type "1" comes out as "li(3 1)", with " plain", "
  // alone" and " dl" added inside the brackets where they apply.
  N->Label = Utf8(Props.PropTag) + "(" + std::to_string(Item.Number) + " " +
             Utf8(std::u16string(1, Item.IndexType)) + (Item.Plain ? " plain" : "") +
             (Item.ListSy == liAloneSy ? " alone" : "") + (Item.ListSy == DLSy ? " dl" : "") + ")";
  return AppendBlock(F, std::move(N), false);
}

BlockId RecordingTarget::AddFieldsetBlock(FlowId F, TProperties& Props, const TAttributeList*) {
  auto N = std::make_unique<Node>();
  N->Label = Utf8(Props.PropTag);
  return AppendBlock(F, std::move(N), true);
}

BlockId RecordingTarget::AddBodyBlock(TProperties&, const TAttributeList* L) {
  auto N = std::make_unique<Node>();
  N->Label = "body/" + std::to_string(L ? L->Count() : 0);
  return AppendBlock(RootFlow(), std::move(N), false);
}

// Takes the block out of its parent's flow, but leaves its own flow in FFlows, so no other flow
// index shifts. Children stay in that flow and are no longer reached by Dump.
void RecordingTarget::RemoveBlock(BlockId B) {
  Node& N = BlockNode(B);
  auto& Items = FFlows.at(static_cast<std::size_t>(N.Outer))->Items;
  for (auto It = Items.begin(); It != Items.end(); ++It)
    if (It->get() == &N) {
      // This and the next step must come before the erase, which destroys the node that N refers
      // to. With the owner cleared, LegendFlowOf answers None for the orphaned flow.
      FFlows.at(static_cast<std::size_t>(N.Own))->Owner = nullptr;
      FBlocks[static_cast<std::size_t>(B)] = nullptr;
      Items.erase(It);
      return;
    }
  throw Misuse("block not in its flow");
}

void RecordingTarget::AddRule(FlowId F, TProperties&, const TAttributeList&) {
  auto N = std::make_unique<Node>();
  N->K = Node::Kind::Rule;
  FFlows.at(static_cast<std::size_t>(F))->Items.push_back(std::move(N));
}

void RecordingTarget::AddPage(FlowId F, TProperties&) {
  auto N = std::make_unique<Node>();
  N->K = Node::Kind::Page;
  FFlows.at(static_cast<std::size_t>(F))->Items.push_back(std::move(N));
}

FlowId RecordingTarget::BlockFlow(BlockId B) {
  return BlockNode(B).Own;
}

FlowId RecordingTarget::OwnerFlow(BlockId B) {
  return BlockNode(B).Outer;
}

FlowId RecordingTarget::LegendFlowOf(FlowId F) {
  const Node* Owner = FFlows.at(static_cast<std::size_t>(F))->Owner;
  // Answers None for the root, which has no owner, and for a legend flow itself, whose owner's Own
  // is a different flow.
  return Owner && Owner->Own == F ? Owner->Legend : FlowId::None;
}

void RecordingTarget::SetBottomMargin(BlockId B, int Pixels, bool Auto) {
  Node& N = BlockNode(B);
  // The margin is kept as ready text and printed after the label, so 10 pixels on a paragraph
  // gives "p{mb=10}[". Auto only decides whether CheckLastBottomMargin may reset it.
  N.Margin = "{mb=" + std::to_string(Pixels) + "}";
  N.AutoMargin = Auto;
}

// Sets the automatic bottom margin of the flow's last block to 0 and reports whether it did. A
// margin that isn't automatic stays, and a last item that is no block ends the search.
bool RecordingTarget::CheckLastBottomMargin(FlowId F) {
  const auto& Items = FFlows.at(static_cast<std::size_t>(F))->Items;
  if (Items.empty() || Items.back()->K != Node::Kind::Block) return false;
  Node& Last = *Items.back();
  if (Last.AutoMargin) {
    // Clearing the flag keeps a later call from resetting the same margin again.
    Last.AutoMargin = false;
    Last.Margin = "{mb=0}";
    return true;
  }
  // Only list items are searched inside: if an li ends in a p with an automatic margin, the p is
  // the one set to 0.
  return Last.ListItem && CheckLastBottomMargin(Last.Own);
}

bool RecordingTarget::FlowIsEmpty(FlowId F) {
  return FFlows.at(static_cast<std::size_t>(F))->Items.empty();
}

// Tables print as table[caption[...] tr[td[...] ...] ...]: the caption
// first, footer rows after the others, rows of a head as tr(head), hidden
// rows left out; the table's valign, column and width decisions as td{...}.
struct RecordingTarget::TableRec {
  FlowId Outer = FlowId::None;
  std::unique_ptr<Node> Table;
  std::unique_ptr<Node> Caption;
  std::unique_ptr<Node> Row;
  bool RowHidden = false;
  std::unique_ptr<Node> Cell;
  // Held back until the end, because a foot may come before the body rows in the source.
  std::vector<std::unique_ptr<Node>> Footers;
  std::vector<ColumnSpec> Columns;
  std::vector<std::string> Taken;  // a rough occupancy: positions per row
  int Rows = 0;
};

// Makes a block with its own flow, as AppendBlock does, but neither registers a BlockId nor puts
// it into a flow. The caller owns it and must attach it for it to be printed.
std::unique_ptr<RecordingTarget::Node> RecordingTarget::DetachedBlock(const std::string& Label,
                                                                      FlowId Outer) {
  auto N = std::make_unique<Node>();
  N->Label = Label;
  auto Own = std::make_unique<Flow>();
  Own->Owner = N.get();
  Own->Outer = Outer;
  N->Own = FlowId{static_cast<int>(FFlows.size())};
  N->Outer = Outer;
  FFlows.push_back(std::move(Own));
  return N;
}

RecordingTarget::TableRec& RecordingTarget::TableOf(TableId T) const {
  const auto Index = static_cast<std::size_t>(T);
  // FinishTable empties the slot, so a call on a finished table ends up here.
  if (static_cast<int>(T) < 0 || Index >= FTables.size() || !FTables[Index])
    throw Misuse("bad table handle");
  return *FTables[Index];
}

TableId RecordingTarget::NewTable(FlowId Outer, TProperties&, const TAttributeList&, int Depth,
                                  TableSurroundings) {
  auto Rec = std::make_unique<TableRec>();
  Rec->Outer = Outer;
  // The outermost table is labelled "table", one at depth 2 "table2".
  Rec->Table = DetachedBlock("table" + (Depth > 1 ? std::to_string(Depth) : std::string()), Outer);
  FTables.push_back(std::move(Rec));
  return TableId{static_cast<int>(FTables.size() - 1)};
}

void RecordingTarget::AddColumns(TableId T, const ColumnSpec& Column, int Count) {
  TableRec& Rec = TableOf(T);
  // Repeats are written out, so that NextColumn can index the list by cell position.
  for (int I = 0; I < Count; ++I) Rec.Columns.push_back(Column);
}

// Finds the column for the next cell by counting the cells already closed in the open row; a cell
// still open is not counted. With three columns and two closed cells it gives Columns[2]; after a
// third it returns false and leaves Column as it was.
bool RecordingTarget::NextColumn(TableId T, ColumnSpec& Column) {
  TableRec& Rec = TableOf(T);
  if (Rec.Columns.empty()) return false;
  const std::size_t Used =
      Rec.Row ? FFlows.at(static_cast<std::size_t>(Rec.Row->Own))->Items.size() : 0;
  if (Used >= Rec.Columns.size()) return false;
  Column = Rec.Columns[Used];
  return true;
}

bool RecordingTarget::HasOpenRow(TableId T) {
  return TableOf(T).Row != nullptr;
}

void RecordingTarget::OpenRow(TableId T, TProperties*, const TAttributeList*, bool Hidden) {
  TableRec& Rec = TableOf(T);
  // An open row is not closed implicitly, unlike an open cell in OpenCell: the builder has to call
  // CloseRow first.
  if (Rec.Row) throw Misuse("row opened twice");
  Rec.Row = DetachedBlock("tr", Rec.Table->Own);
  Rec.RowHidden = Hidden;
}

void RecordingTarget::CloseRow(TableId T, TableSection Section) {
  TableRec& Rec = TableOf(T);
  // The cell must go into its row before the row is moved away, or the next CloseCell would find a
  // cell without a row.
  CloseCell(T);
  if (!Rec.Row) return;
  std::unique_ptr<Node> Row = std::move(Rec.Row);
  // Tested before the section, so hidden head and foot rows are dropped as well. The row is
  // destroyed on return.
  if (Rec.RowHidden) return;
  if (Section == TableSection::Head) Row->Label = "tr(head)";
  if (Section == TableSection::Foot) {
    Rec.Footers.push_back(std::move(Row));
    return;
  }
  ++Rec.Rows;
  FFlows.at(static_cast<std::size_t>(Rec.Table->Own))->Items.push_back(std::move(Row));
}

FlowId RecordingTarget::OpenCell(TableId T, TProperties& Props, const TAttributeList& L,
                                 AlignmentType VAlign, bool& PixelWidth) {
  TableRec& Rec = TableOf(T);
  CloseCell(T);
  // A cell that comes with no open row gets one made for it.
  if (!Rec.Row) Rec.Row = DetachedBlock("tr", Rec.Table->Own);
  std::string Label = Utf8(Props.PropTag);
  std::string Notes;
  // The notes name only what departs from the default: a middle vertical alignment, left-aligned
  // text and centred th text are left out. A td aligned to the top and right becomes "td{top
  // right}".
  if (VAlign != AMiddle) Notes += VAlign == ATop ? "top" : VAlign == ABottom ? "bottom" : "valign";
  const PropValue& Align = Props[PropIndices::TextAlign];
  if (Align.IsString() && !Align.Is(u"left") && !(Label == "th" && Align.Is(u"center")))
    Notes += (Notes.empty() ? "" : " ") + Utf8(Align.Str());
  if (!Notes.empty()) Label += "{" + Notes + "}";
  const TAttribute* Width = L.Find(WidthSy);
  // Reports a positive width given without a percent sign: 50 sets it, while "50%", 0 or no width
  // clears it.
  PixelWidth = Width && Width->Value > 0 && Width->Name.find(u'%') == std::u16string::npos;
  Rec.Cell = DetachedBlock(Label, Rec.Row->Own);
  return Rec.Cell->Own;
}

void RecordingTarget::CloseCell(TableId T) {
  TableRec& Rec = TableOf(T);
  if (!Rec.Cell) return;
  if (!Rec.Row) throw Misuse("cell without a row");
  // The move leaves Cell null, so closing again does nothing.
  FFlows.at(static_cast<std::size_t>(Rec.Row->Own))->Items.push_back(std::move(Rec.Cell));
}

FlowId RecordingTarget::CaptionFlow(TableId T, TProperties&, const TAttributeList&) {
  TableRec& Rec = TableOf(T);
  // A second caption shares the first one's flow, so their contents are printed together.
  if (!Rec.Caption) Rec.Caption = DetachedBlock("caption", Rec.Table->Own);
  return Rec.Caption->Own;
}

void RecordingTarget::FinishTable(TableId T, bool CaptionOnTop) {
  TableRec& Rec = TableOf(T);
  // A row still open at the end of the table is closed as a body row, so it lands ahead of the
  // footers.
  CloseRow(T, TableSection::Body);
  auto& Items = FFlows.at(static_cast<std::size_t>(Rec.Table->Own))->Items;
  for (auto& Row : Rec.Footers) Items.push_back(std::move(Row));
  if (Rec.Caption) {
    Rec.Caption->Label = CaptionOnTop ? "caption" : "caption(bottom)";
    // The caption goes first even when it is shown at the bottom; only its label tells the two
    // apart.
    Items.insert(Items.begin(), std::move(Rec.Caption));
  }
  FFlows.at(static_cast<std::size_t>(Rec.Outer))->Items.push_back(std::move(Rec.Table));
  // This must stay last, as it destroys the record that Rec refers to.
  FTables[static_cast<std::size_t>(T)].reset();
}

MapId RecordingTarget::NewMap(const std::u16string& Name) {
  FMaps.emplace_back(Utf8(Name), 0);
  return MapId{static_cast<int>(FMaps.size() - 1)};
}

void RecordingTarget::AddMapArea(MapId M, const TAttributeList&) {
  ++FMaps.at(static_cast<std::size_t>(M)).second;
}

void RecordingTarget::FinishMap(MapId M, bool Keep) {
  const auto& Map = FMaps.at(static_cast<std::size_t>(M));
  // A map that isn't kept leaves no trace in Maps, though its handle stays valid.
  if (Keep) Maps.push_back(Map.first + ":" + std::to_string(Map.second));
}

// One record serves every kind of control. TextAreaOf hands it out as the sink for a textarea's
// lines, which are joined with nothing between them, and AddOption writes a select's options into
// the same Content.
struct RecordingTarget::ControlRec : TTextAreaSink {
  std::string Tag;
  std::u16string Content;
  void AddLine(std::u16string_view Line) override { Content += Line; }
  void Finish() override { Content += u"|reset"; }
};

void RecordingTarget::NewForm(const TAttributeList& L) {
  const TAttribute* Action = L.Find(ActionSy);
  Forms.push_back(Action ? Utf8(Action->Name) : std::string());
}

ControlId RecordingTarget::AddFormControl(SectionId S, Symb Which, FlowId, const TAttributeList& L,
                                          TProperties&, int) {
  auto Rec = std::make_unique<ControlRec>();
  Rec->Tag = Which == SelectSy ? "select" : Which == TextAreaSy ? "textarea" : "input";
  const TAttribute* Name = L.Find(NameSy);
  const std::u16string Mark = u"<" + (Name ? Name->Name : std::u16string(u"?")) + u">";
  SectionNode(S).Text += Mark;
  // The mark goes into Raw as well, so a section that holds just a control is not blank and
  // AddSection keeps it. A control without a name shows as "<?>".
  SectionNode(S).Raw += Mark;
  ++SectionNode(S).Length;
  FControls.push_back(std::move(Rec));
  return ControlId{static_cast<int>(FControls.size() - 1)};
}

void RecordingTarget::AddOption(ControlId C, const std::u16string& Text, bool Selected,
                                const std::vector<std::u16string>& Attributes) {
  std::u16string Value;
  for (const std::u16string& A : Attributes)
    if (A.rfind(u"VALUE=", 0) == 0) Value = u"=" + A.substr(6);
  FControls.at(static_cast<std::size_t>(C))->Content +=
      u"[" + Text + Value + (Selected ? u"*" : u"") + u"]";
}

TTextAreaSink* RecordingTarget::TextAreaOf(ControlId C) {
  return FControls.at(static_cast<std::size_t>(C)).get();
}

void RecordingTarget::ResetFormControl(ControlId C) {
  FControls.at(static_cast<std::size_t>(C))->Finish();
}

std::vector<std::string> RecordingTarget::Controls() const {
  std::vector<std::string> Out;
  for (const auto& Rec : FControls) Out.push_back(Rec->Tag + ":" + Utf8(Rec->Content));
  return Out;
}

std::string RecordingTarget::BodyInfo() const {
  const auto& Root = FFlows.front()->Items;
  return Root.empty() ? std::string() : Root.front()->Label;
}

void RecordingTarget::DumpNode(const Node& N, std::string& Out) const {
  // Puts one space between siblings but none after an opening bracket, giving "ul[li(1 1)[...]
  // li(2 1)[...]]".
  if (!Out.empty() && Out.back() != '[') Out += ' ';
  switch (N.K) {
    case Node::Kind::Rule: Out += "hr"; return;
    case Node::Kind::Page: Out += "page"; return;
    case Node::Kind::Section:
      if (N.Pre) Out += "pre";
      if (N.Anchor) Out += "#";
      Out += '"' + Utf8(N.Text) + '"';
      return;
    case Node::Kind::Block:
      Out += N.Label + N.Margin + "[";
      DumpFlow(*FFlows.at(static_cast<std::size_t>(N.Own)), Out);
      // The legend prints after the block's other children, wherever it stood in the source, and
      // an empty one is left out.
      if (N.Legend != FlowId::None &&
          !FFlows.at(static_cast<std::size_t>(N.Legend))->Items.empty()) {
        Out += " legend[";
        DumpFlow(*FFlows.at(static_cast<std::size_t>(N.Legend)), Out);
        Out += "]";
      }
      Out += "]";
      return;
  }
}

void RecordingTarget::DumpFlow(const Flow& F, std::string& Out) const {
  for (const auto& Item : F.Items) DumpNode(*Item, Out);
}

std::string RecordingTarget::Dump() const {
  std::string Out;
  const auto& Root = FFlows.front()->Items;
  // Prints the content of each block at the root without its label, so the body's own tag shows up
  // only through BodyInfo.
  for (const auto& Item : Root) DumpFlow(*FFlows.at(static_cast<std::size_t>(Item->Own)), Out);
  if (!Out.empty() && Out.front() == ' ') Out.erase(0, 1);
  return Out;
}

}  // namespace norlo::test
