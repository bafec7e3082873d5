/*
 * Builds the layout tree under one root section list from a reader's calls, which name things by
 * integer handles instead of pointers. Flow, block, control and table handles index vectors whose
 * slots are not reused, while a section's handle is a key into a map of sections waiting for a
 * flow. A section is filled while it waits and changes owner when it is added. A block joins its
 * flow as soon as it is made, but a table does so when it is finished. A handle that is out of
 * range, or whose section, block or table is gone, throws std::logic_error.
 */
#include "html/reader/TLayoutBuildTarget.h"

#include <stdexcept>

#include "html/core/TAttributeList.h"
#include "html/core/TMapItem.h"
#include "html/core/TUrlTarget.h"
#include "html/forms/FormControlFactory.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/HtmlFormList.h"
#include "html/forms/ListBoxFormControlObj.h"
#include "html/forms/TextAreaFormControlObj.h"
#include "html/layout/Block.h"
#include "html/layout/BlockLI.h"
#include "html/layout/BodyBlock.h"
#include "html/layout/FieldsetBlock.h"
#include "html/layout/HRBlock.h"
#include "html/layout/HorzLine.h"
#include "html/layout/ImageObj.h"
#include "html/layout/InlineBlockObj.h"
#include "html/layout/Page.h"
#include "html/layout/PreFormated.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/styles/THtmlPropStack.h"
#include "html/tables/TableBuilder.h"

namespace norlo {

// The root is entered both in the vector and in the reverse map, so it has handle 0 and a later
// lookup by its address finds that entry instead of adding a second.
TLayoutBuildTarget::TLayoutBuildTarget(TSectionList& Root) : FRoot(Root) {
  FFlows.push_back(&Root);
  FFlowIds.emplace(&Root, FlowId{0});
  FRoot.BuildState = this;
}

TLayoutBuildTarget::~TLayoutBuildTarget() {
  // The root may by now point at another build target, whose registration has to stay.
  if (FRoot.BuildState == this) FRoot.BuildState = nullptr;
  // Sections never handed to a flow leave the document's lists before they go.
  for (auto& [Id, Section] : FPending) Section->CheckFree();
}

TStyleRoot& TLayoutBuildTarget::StyleRoot() {
  return FRoot;
}

TIDNameList& TLayoutBuildTarget::IDNameList() {
  return FRoot.IDNameList;
}

// Panels come with their own issue; the form controls made so far are forgotten
// by the root's lists (their forms keep them).
void TLayoutBuildTarget::ClearLists() {
  // FControls keeps its entries, so the index behind a control handle doesn't shift.
  if (FRoot.Forms) FormListOf(FRoot).ForgetControls();
}

void TLayoutBuildTarget::NewForm(const TAttributeList& L) {
  // This form is passed to each control made from here on, until EndForm clears it or another
  // NewForm replaces it.
  FCurrentForm = &FormListOf(FRoot).NewForm(&L);
}

void TLayoutBuildTarget::EndForm() {
  FCurrentForm = nullptr;
}

ControlId TLayoutBuildTarget::AddFormControl(SectionId S, Symb Which, FlowId Flow,
                                             const TAttributeList& L, TProperties& Props,
                                             int TagIndex) {
  // The norlo:: prefix is needed: a plain AddFormControl would find this member, which hides the
  // free function of the same name.
  TFormControlObj* Control = norlo::AddFormControl(PendingSection(S), Which, FRoot, FCurrentForm, L,
                                                   &FlowOf(Flow), TagIndex, Props);
  // Some calls yield no control. The None handle lets the option, text area, reset and property
  // calls below pass over it quietly instead of throwing.
  if (!Control) return ControlId::None;
  FControls.push_back(Control);
  return static_cast<ControlId>(FControls.size() - 1);
}

TFormControlObj& TLayoutBuildTarget::ControlOf(ControlId C) const {
  const auto Index = static_cast<std::size_t>(C);
  // The sign is tested on the int, since a negative handle turned into size_t becomes a huge
  // index.
  if (static_cast<int>(C) < 0 || Index >= FControls.size())
    throw std::logic_error("bad control handle");
  return *FControls[Index];
}

void TLayoutBuildTarget::AddOption(ControlId C, const std::u16string& Text, bool Selected,
                                   const std::vector<std::u16string>& Attributes) {
  if (C == ControlId::None) return;
  // Options given to a control that is not a list box are dropped, as the cast then yields null.
  if (auto* List = dynamic_cast<TListBoxFormControlObj*>(&ControlOf(C)))
    List->AddStr(Text, Selected, Attributes, List->CodePage);
}

TTextAreaSink* TLayoutBuildTarget::TextAreaOf(ControlId C) {
  if (C == ControlId::None) return nullptr;
  // The result is null for other kinds of control as well, so callers must test it.
  return dynamic_cast<TTextAreaFormControlObj*>(&ControlOf(C));
}

void TLayoutBuildTarget::ResetFormControl(ControlId C) {
  if (C != ControlId::None) ControlOf(C).ResetToValue();
}

void TLayoutBuildTarget::ProcessControlProperties(ControlId C, TProperties& Props) {
  if (C != ControlId::None) ControlOf(C).ProcessProperties(Props);
}

void TLayoutBuildTarget::EndLinkText(TUrlTarget& Link, int SIndex) {
  // The lambda gives SetLast a way to reach the link target stored inside a text run.
  Link.SetLast(FRoot.LinkList, SIndex, [](TFontObj* Run) { return &Run->UrlTarget; });
}

TCellBasic& TLayoutBuildTarget::FlowOf(FlowId F) const {
  const auto Index = static_cast<std::size_t>(F);
  if (static_cast<int>(F) < 0 || Index >= FFlows.size()) throw std::logic_error("bad flow handle");
  return *FFlows[Index];
}

TSection& TLayoutBuildTarget::PendingSection(SectionId S) const {
  const auto It = FPending.find(static_cast<int>(S));
  // An id leaves the map when its section is added or discarded, so a late use throws instead of
  // touching a section that now belongs to a flow.
  if (It == FPending.end()) throw std::logic_error("section handle not pending");
  return *It->second;
}

TBlock& TLayoutBuildTarget::BlockOf(BlockId B) const {
  const auto Index = static_cast<std::size_t>(B);
  // RemoveBlock leaves a null slot behind, which makes the handle of a removed block invalid.
  if (static_cast<int>(B) < 0 || Index >= FBlocks.size() || !FBlocks[Index])
    throw std::logic_error("bad block handle");
  return *FBlocks[Index];
}

FlowId TLayoutBuildTarget::FlowIdOf(TCellBasic* Flow) {
  if (!Flow) return FlowId::None;
  // The map and the vector must grow together. With three flows known, a new cell gets handle 3
  // and is pushed at index 3; for a known cell emplace changes nothing and the old handle is
  // returned.
  const auto [It, Added] = FFlowIds.emplace(Flow, FlowId{static_cast<int>(FFlows.size())});
  if (Added) FFlows.push_back(Flow);
  return It->second;
}

SectionId TLayoutBuildTarget::NewSection(FlowId Flow, TProperties& Props, const TUrlTarget& Link,
                                         const TAttributeList* L, bool FirstItem,
                                         bool Preformatted) {
  // A link without a URL counts as no link, which the section is told by a null pointer.
  const TUrlTarget* Url = Link.URL.empty() ? nullptr : &Link;
  // A character may reach the section before any text does (a list item's
  // marker space, a line break): it takes the open element's style too.
  if (!FStack) FStack = dynamic_cast<THtmlPropStack*>(Props.PropStack);
  // The section learns its flow here but is not yet among that flow's items; AddSection puts it
  // there.
  std::unique_ptr<TSection> Section =
      Preformatted ? std::make_unique<TPreFormated>(&FRoot, L, Props, Url, &FlowOf(Flow), FirstItem)
                   : std::make_unique<TSection>(&FRoot, L, Props, Url, &FlowOf(Flow), FirstItem);
  // Ids count upwards and are not given out again, so the id of a section already added can't name
  // a newer one.
  const int Id = FNextSection++;
  FPending.emplace(Id, std::move(Section));
  return SectionId{Id};
}

void TLayoutBuildTarget::AddTokenObj(SectionId S, const TokenObj& Token, bool NoBreak,
                                     TProperties& Top) {
  // These fields are set before the text goes in because CurrentProperties answers from FStack and
  // FTop while the section is adding it.
  FNoBreak = NoBreak;
  FTop = &Top;
  FStack = dynamic_cast<THtmlPropStack*>(Top.PropStack);
  PendingSection(S).AddTokenObj(Token);
  // FTop points at the caller's properties and is meant for this call alone; FStack stays set for
  // later calls.
  FTop = nullptr;
}

void TLayoutBuildTarget::AddChar(SectionId S, char16_t Ch, int Index) {
  PendingSection(S).AddChar(Ch, Index);
}

void TLayoutBuildTarget::AddOpBrk(SectionId S) {
  PendingSection(S).AddOpBrk();
}

void TLayoutBuildTarget::AddImage(SectionId S, TAttributeList& L, TProperties& Props,
                                  int TagIndex) {
  // Looking the section up first makes a bad handle throw before any image is built.
  TSection& section = PendingSection(S);
  auto image = std::make_unique<TImageObj>(&FRoot, 0, &L);
  image->ProcessProperties(Props);
  section.AddFloatingObj(std::move(image), TagIndex);
}

void TLayoutBuildTarget::AddPanel(SectionId S, TAttributeList& L, TProperties& Props,
                                  int TagIndex) {
  TSection& section = PendingSection(S);
  auto panel = std::make_unique<TPanelObj>(FRoot, L, false);
  panel->ProcessProperties(Props);
  section.AddFloatingObj(std::move(panel), TagIndex);
}

platform::EmbeddedPanel* TLayoutBuildTarget::CreatePanel(const TAttributeList& L,
                                                         TProperties& Props) {
  // The panel waits here, outside any section, so that the caller can work on it first. AddPanel1
  // then places it or DiscardPanel drops it; a second CreatePanel replaces one still waiting.
  FPendingPanel = std::make_unique<TPanelObj>(FRoot, L, true);
  FPendingPanel->ProcessProperties(Props);
  return &FPendingPanel->Panel();
}

void TLayoutBuildTarget::AddPanel1(SectionId S, int TagIndex) {
  if (!FPendingPanel) return;
  // The size must be taken before the move below, which leaves FPendingPanel empty and so also
  // ends the wait.
  FPendingPanel->TakePanelSize();
  PendingSection(S).AddFloatingObj(std::move(FPendingPanel), TagIndex);
}

void TLayoutBuildTarget::DiscardPanel() {
  FPendingPanel.reset();
}

void TLayoutBuildTarget::ChangeFont(SectionId S, TProperties& Props) {
  PendingSection(S).ChangeFont(Props);
}

void TLayoutBuildTarget::HRef(SectionId S, bool Start, const TUrlTarget& Link,
                              const TAttributeList*, TProperties& Props) {
  // The section tells the start of a link from its end by the symbol alone; the link is passed in
  // both cases.
  PendingSection(S).HRef(Start ? HrefSy : AEndSy, &Link, Props);
}

void TLayoutBuildTarget::SetAnchorName(SectionId S) {
  // The mark also makes SectionIsBlank answer false, so a section that holds just an anchor counts
  // as content.
  PendingSection(S).AnchorName = true;
}

int TLayoutBuildTarget::SectionLength(SectionId S) const {
  return static_cast<int>(PendingSection(S).BuffS.size());
}

bool TLayoutBuildTarget::SectionIsBlank(SectionId S) const {
  const TSection& Section = PendingSection(S);
  if (Section.AnchorName) return false;
  // Spaces and characters below them are blank, so three spaces give true and "  a" gives false. A
  // no-break space lies above the plain space and counts as content. The two marker characters are
  // tested by name, so they count whatever their code.
  for (char16_t C : Section.BuffS)
    if (C > u' ' || C == kControlChar || C == kObjectChar) return false;
  return true;
}

void TLayoutBuildTarget::AddSection(FlowId Flow, SectionId S, int TagIndex) {
  const auto It = FPending.find(static_cast<int>(S));
  if (It == FPending.end()) throw std::logic_error("section added twice");
  // Ownership is taken out before the entry is erased, since erasing would otherwise destroy the
  // section. From then on the id is unknown and a second add throws.
  std::unique_ptr<TSection> Section = std::move(It->second);
  FPending.erase(It);
  FlowOf(Flow).Add(std::move(Section), TagIndex);
}

void TLayoutBuildTarget::DiscardSection(SectionId S) {
  const auto It = FPending.find(static_cast<int>(S));
  if (It == FPending.end()) throw std::logic_error("section discarded twice");
  // CheckFree must run while the section still exists; the erase below destroys it.
  It->second->CheckFree();
  FPending.erase(It);
}

BlockId TLayoutBuildTarget::AppendBlock(FlowId Flow, std::unique_ptr<TBlock> Block,
                                        const TAttributeList* L) {
  // The address is kept because Block is empty after the move; the flow owns the object from then
  // on.
  TBlock* Raw = Block.get();
  FlowOf(Flow).Add(std::move(Block), 0);
  return RegisterBlock(Raw, L);
}

// Enters a block that already has an owner, together with its cell as a flow. FBlocks and
// FBlockIDs grow in step, so one index serves both. With just the root known, the first block gets
// block handle 0 and its cell gets flow handle 1.
BlockId TLayoutBuildTarget::RegisterBlock(TBlock* Raw, const TAttributeList* L) {
  const TAttribute* ID = L ? L->Find(IDSy) : nullptr;
  FFlowIds.emplace(Raw->MyCell.get(), FlowId{static_cast<int>(FFlows.size())});
  FFlows.push_back(Raw->MyCell.get());
  FBlocks.push_back(Raw);
  FBlockIDs.push_back(ID ? ID->Name : std::u16string());
  return BlockId{static_cast<int>(FBlocks.size() - 1)};
}

BlockId TLayoutBuildTarget::AddBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                                     bool IsListBlock) {
  auto Block = std::make_unique<TBlock>(&FRoot, Props, &FlowOf(Flow), L);
  Block->IsListBlock = IsListBlock;
  return AppendBlock(Flow, std::move(Block), L);
}

BlockId TLayoutBuildTarget::AddInlineBlock(SectionId S, TProperties& Props, const TAttributeList* L,
                                           int TagIndex) {
  auto Box = std::make_unique<TInlineBlockObj>(FRoot, Props, L);
  TInlineBlockObj* Raw = Box.get();
  // If the section refuses the box, nothing is registered and Raw must not be used. After success
  // the section's side owns the box and Raw still reaches it.
  if (!PendingSection(S).AddFloatingObj(std::move(Box), TagIndex)) return BlockId::None;
  // The box names the element's id itself: the block keeps none to leave behind.
  return RegisterBlock(&Raw->Block(), nullptr);
}

BlockId TLayoutBuildTarget::AddListItemBlock(FlowId Flow, TProperties& Props,
                                             const TAttributeList* L, const ListItemSpec& Item) {
  auto Block = std::make_unique<TBlockLI>(&FRoot, Props, &FlowOf(Flow), Item.ListSy, Item.Plain,
                                          Item.IndexType, Item.Number, Item.ListLevel, L);
  return AppendBlock(Flow, std::move(Block), L);
}

BlockId TLayoutBuildTarget::AddFieldsetBlock(FlowId Flow, TProperties& Props,
                                             const TAttributeList* L) {
  auto Block = std::make_unique<TFieldsetBlock>(&FRoot, Props, &FlowOf(Flow), L);
  // The legend is a second cell of the block, read here because Block is given away in the next
  // step. It is filed under the block's main cell and gets a flow handle of its own when
  // LegendFlowOf first asks.
  TCellBasic* Legend = Block->FLegend.get();
  const BlockId Id = AppendBlock(Flow, std::move(Block), L);
  FLegendOf.emplace(static_cast<TCellBasic*>(BlockOf(Id).MyCell.get()), Legend);
  return Id;
}

BlockId TLayoutBuildTarget::AddBodyBlock(TProperties& Props, const TAttributeList* L) {
  return AppendBlock(RootFlow(), std::make_unique<TBodyBlock>(&FRoot, Props, &FRoot, L), L);
}

void TLayoutBuildTarget::SetCanvasBackground(platform::Color Color) {
  FRoot.SetBackground(Color);
}

// Takes a block out of the tree and out of the handle tables. The tables are cleared first, while
// the block's cells can still be read, and the block is released last.
void TLayoutBuildTarget::RemoveBlock(BlockId B) {
  TBlock& Block = BlockOf(B);
  TCellBasic* Owner = Block.OwnerCell;
  const std::size_t Index = static_cast<std::size_t>(B);
  // Nothing may keep pointing at the block: its id now names the top of the
  // page, where the block stood.
  if (!FBlockIDs[Index].empty()) FRoot.IDNameList.AddChPosObject(FBlockIDs[Index], 0);
  TCellBasic* Legend = nullptr;
  if (const auto It = FLegendOf.find(Block.MyCell.get()); It != FLegendOf.end()) {
    Legend = It->second;
    FLegendOf.erase(It);
  }
  // Slots are set to null, not erased, so that other handles keep their index: with flows 0, 1 and
  // 2, removing 1 leaves 2 valid. The legend may be null or may never have been given a handle,
  // and then there is no entry to clear.
  for (TCellBasic* Flow : {static_cast<TCellBasic*>(Block.MyCell.get()), Legend}) {
    const auto It = FFlowIds.find(Flow);
    if (It != FFlowIds.end()) {
      FFlows[static_cast<std::size_t>(It->second)] = nullptr;
      FFlowIds.erase(It);
    }
  }
  FBlocks[Index] = nullptr;
  for (std::size_t I = 0; Owner && I < Owner->Count(); ++I)
    if ((*Owner)[I] == &Block) {
      // The owner gives up the block, and ReleaseTree receives it as a list of one item.
      ReleaseTree([&] {
        std::vector<std::unique_ptr<TSectionBase>> Items;
        Items.push_back(Owner->Extract(I));
        return Items;
      }());
      // The loop must end here: the owner's items have changed and Block may no longer refer to a
      // live object.
      return;
    }
}

void TLayoutBuildTarget::AddRule(FlowId Flow, TProperties& Props, const TAttributeList& L) {
  auto Block = std::make_unique<THRBlock>(&FRoot, Props, &FlowOf(Flow), &L);
  // The line has to be set before AppendBlock takes the block away.
  Block->SetRule(std::make_unique<THorzLine>(&FRoot, &L, Props));
  AppendBlock(Flow, std::move(Block), &L);
}

void TLayoutBuildTarget::AddPage(FlowId Flow, TProperties&) {
  FlowOf(Flow).Add(std::make_unique<TPage>(&FRoot), 0);
}

FlowId TLayoutBuildTarget::BlockFlow(BlockId B) {
  return FlowIdOf(BlockOf(B).MyCell.get());
}

FlowId TLayoutBuildTarget::OwnerFlow(BlockId B) {
  // The owning cell may not have been seen before, in which case it gets its handle now. A block
  // without an owner gives None.
  return FlowIdOf(BlockOf(B).OwnerCell);
}

void TLayoutBuildTarget::SetFlexItemBudget(int Budget) {
  FRoot.FlexItemBudget = Budget;
}

bool TLayoutBuildTarget::FlowMakesItems(FlowId Flow) {
  if (Flow == FlowId::None) return false;
  const TCellBasic& Cell = FlowOf(Flow);
  // The test looks at the block that owns the cell: if it is a flex or grid container, what is
  // added to this flow becomes its items. A cell with no owner block gives false.
  return Cell.Owner && (Cell.Owner->Flex || Cell.Owner->Grid);
}

FlowId TLayoutBuildTarget::LegendFlowOf(FlowId Flow) {
  const auto It = FLegendOf.find(&FlowOf(Flow));
  return It == FLegendOf.end() ? FlowId::None : FlowIdOf(It->second);
}

void TLayoutBuildTarget::SetBottomMargin(BlockId B, int Pixels, bool Auto) {
  TBlock& Block = BlockOf(B);
  // This writes the working margin in MargArray; the specified value in MargArrayO, which
  // DropLeadingDefaultMargin examines, stays as it was.
  Block.MargArray[PropIndices::MarginBottom] = Pixels;
  Block.BottomAuto = Auto;
}

bool TLayoutBuildTarget::CheckLastBottomMargin(FlowId Flow) {
  return FlowOf(Flow).CheckLastBottomMargin();
}

void TLayoutBuildTarget::DropLeadingDefaultMargin(FlowId Flow) {
  TCellBasic& Cell = FlowOf(Flow);
  // An empty cell has no first item to look at.
  if (Cell.Count() == 0) return;
  // The cast is null when the cell starts with something other than a block, such as a text
  // section, and nothing is changed then.
  auto* First = dynamic_cast<TBlock*>(Cell[0]);
  // The default sheet gives margins as plain numbers (or the paragraph
  // marker); a page's sheets give them as lengths.
  if (First && !First->IsTableBlock() && First->MargArrayO[PropIndices::MarginTop].IsInt())
    First->MargArray[PropIndices::MarginTop] = 0;
}

bool TLayoutBuildTarget::FlowIsEmpty(FlowId Flow) {
  return FlowOf(Flow).Count() == 0;
}

// --- tables ----------------------------------------------------------------------

TTableBuilder& TLayoutBuildTarget::TableOf(TableId T) const {
  const auto Index = static_cast<std::size_t>(T);
  // FinishTable empties the slot, so a finished table's handle throws here.
  if (static_cast<int>(T) < 0 || Index >= FTables.size() || !FTables[Index])
    throw std::logic_error("bad table handle");
  return *FTables[Index];
}

TableId TLayoutBuildTarget::NewTable(FlowId Outer, TProperties& Props, const TAttributeList& L,
                                     int Depth, TableSurroundings Surroundings) {
  const JustifyType Around = Surroundings == TableSurroundings::Center  ? Centered
                             : Surroundings == TableSurroundings::Right ? Right
                                                                        : Left;
  // The builder knows the outer flow, but the table is not added to it until FinishTable. Content
  // the reader sends to the outer flow in the meantime therefore lands before the table.
  FTables.push_back(std::make_unique<TTableBuilder>(FRoot, FlowOf(Outer), Props, L, Depth, Around));
  return TableId{static_cast<int>(FTables.size() - 1)};
}

void TLayoutBuildTarget::AddColumns(TableId T, const ColumnSpec& Column, int Count) {
  // The same column is entered Count times. For percentages the reader passes tenths, so a width
  // of 25% arrives as 250 with AsPercent set.
  TableOf(T).AddColumns(Column.Width, Column.AsPercent, Column.VAlign, Column.Align, Count);
}

bool TLayoutBuildTarget::NextColumn(TableId T, ColumnSpec& Column) {
  const TColObj* Col = TableOf(T).NextColumn();
  // Column is left untouched when no column information applies, so the caller's defaults stand.
  if (!Col) return false;
  Column = ColumnSpec{Col->colWidth, Col->colAsPercent, Col->colVAlign, Col->colAlign};
  return true;
}

bool TLayoutBuildTarget::HasOpenRow(TableId T) {
  return TableOf(T).HasOpenRow();
}

void TLayoutBuildTarget::OpenRow(TableId T, TProperties* Props, const TAttributeList* L,
                                 bool Hidden) {
  // The builder takes attributes before properties, the reverse of this method. L is null for a
  // row the reader opens itself because a cell came without a row tag.
  TableOf(T).OpenRow(L, Props, Hidden);
}

void TLayoutBuildTarget::CloseRow(TableId T, TableSection Section) {
  // The row group is named at closing time, so the reader must close a row before it moves to
  // another group; otherwise the row would be filed under the new one.
  TableOf(T).CloseRow(Section == TableSection::Head   ? THead
                      : Section == TableSection::Foot ? TFoot
                                                      : TBody);
}

FlowId TLayoutBuildTarget::OpenCell(TableId T, TProperties& Props, const TAttributeList& L,
                                    AlignmentType VAlign, bool& PixelWidth) {
  // The cell becomes a flow like a block's cell, so sections and blocks can be added to it by
  // handle. PixelWidth is a result: when it comes back true, the reader ignores the cell's nowrap
  // attribute.
  return FlowIdOf(TableOf(T).OpenCell(Props, L, VAlign, PixelWidth));
}

void TLayoutBuildTarget::CloseCell(TableId T) {
  // The reader also calls this when no cell is open, for instance on a stray end tag or before a
  // caption, so the builder has to accept that.
  TableOf(T).CloseCell();
}

FlowId TLayoutBuildTarget::CaptionFlow(TableId T, TProperties& Props, const TAttributeList& L) {
  return FlowIdOf(TableOf(T).CaptionFlow(Props, L));
}

void TLayoutBuildTarget::FinishTable(TableId T, bool CaptionOnTop) {
  TTableBuilder& Builder = TableOf(T);
  // The outer cell must be fetched now, because the builder that knows it is destroyed before the
  // table is added.
  TCellBasic& Outer = Builder.Outer();
  std::unique_ptr<TBlock> Block = Builder.Finish(CaptionOnTop);
  FTables[static_cast<std::size_t>(T)].reset();
  Outer.Add(std::move(Block), 0);
}

// A map is built aside and joins the document only when its end tag closes it;
// maps never nest, so one is open at a time.
MapId TLayoutBuildTarget::NewMap(const std::u16string& Name) {
  // A map still open at this point is dropped, as it never reached its end tag.
  FOpenMap = std::make_unique<TMapItem>();
  FOpenMap->MapName = Name;
  return MapId{0};
}

void TLayoutBuildTarget::AddMapArea(MapId M, const TAttributeList& L) {
  // An area that arrives while no map is open is ignored.
  if (M == MapId{0} && FOpenMap) FOpenMap->AddArea(L);
}

void TLayoutBuildTarget::FinishMap(MapId M, bool Keep) {
  if (M != MapId{0} || !FOpenMap) return;
  if (Keep) FRoot.MapList.push_back(std::move(FOpenMap));
  // After a kept map has been moved, this does nothing; otherwise it destroys the map. Either way
  // no map is open afterwards.
  FOpenMap.reset();
}

TProperties& TLayoutBuildTarget::CurrentProperties() {
  // The top of the stack comes first because PushSmall may have pushed an element since the text
  // began; FTop, given by the caller, serves when there is no stack or it is empty.
  if (FStack && FStack->Count() > 0) return FStack->Last();
  if (!FTop) throw std::logic_error("no text being added");
  return *FTop;
}

void TLayoutBuildTarget::PushSmall() {
  // Until PopSmall removes it, this element is the one CurrentProperties returns. Without a stack
  // both calls do nothing, so they must be used in pairs but need no check by the caller.
  if (FStack) FStack->PushNewProp(u"small", {}, {}, {}, {}, nullptr);
}

void TLayoutBuildTarget::PopSmall() {
  if (FStack) FStack->PopAProp(u"small");
}

}  // namespace norlo
