/*
 * Stands between the builder, which names things by small handles, and the layout, which works
 * with real objects. The private tables at the end hold the translation: a call comes in with an
 * id, a lookup such as FlowOf or BlockOf finds the object, and the work goes on there. Sections
 * being filled, the open map, tables and a pending panel are owned here through unique_ptr, while
 * flows, blocks, controls and the current form are held as bare pointers. The root in turn asks
 * back through the privately inherited text state.
 */
#pragma once
// The builder's tree target over the layout's document root: sections,
// blocks and list items are made as the layout's own objects and handed to
// its flows. It also answers the text sections' questions during the parse
// (the innermost open element, the no-break state, small capitals).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "html/layout/PanelObj.h"
#include "html/layout/TextBuildState.h"
#include "html/reader/TBuildTarget.h"

namespace norlo {

class TBlock;
class TCellBasic;
class TFormControlObj;
class ThtmlForm;
class THtmlPropStack;
class TSection;
class TMapItem;
class TSectionList;
class TTableBuilder;

// TTextBuildState is a private base, so outside code can't use the target as one; only the class
// itself can hand that side of it to the root.
class TLayoutBuildTarget : public TBuildTarget, private TTextBuildState {
 public:
  // The root must have been cleared and given its fonts (SetFonts). While the
  // target lives, the root asks it about the text being added.
  explicit TLayoutBuildTarget(TSectionList& Root);
  // Has to be defined where TSection, TMapItem and TTableBuilder are complete types, because the
  // unique_ptr members delete them and this header only declares them.
  ~TLayoutBuildTarget() override;
  // The root keeps asking this one object, so a second target must not arise by copying. Declaring
  // these also suppresses the implicit moves, which keeps the address stable.
  TLayoutBuildTarget(const TLayoutBuildTarget&) = delete;
  TLayoutBuildTarget& operator=(const TLayoutBuildTarget&) = delete;

  TStyleRoot& StyleRoot() override;
  TIDNameList& IDNameList() override;
  // Id 0 is fixed for the root's flow, so no other flow may be given it.
  FlowId RootFlow() override { return FlowId{0}; }
  void ClearLists() override;
  void EndLinkText(TUrlTarget& Link, int SIndex) override;

  SectionId NewSection(FlowId Flow, TProperties& Props, const TUrlTarget& Link,
                       const TAttributeList* L, bool FirstItem, bool Preformatted) override;
  void AddTokenObj(SectionId S, const TokenObj& Token, bool NoBreak, TProperties& Top) override;
  void AddChar(SectionId S, char16_t Ch, int Index) override;
  void AddOpBrk(SectionId S) override;
  void AddImage(SectionId S, TAttributeList& L, TProperties& Props, int TagIndex) override;
  void AddPanel(SectionId S, TAttributeList& L, TProperties& Props, int TagIndex) override;
  // An object's panel is settled in two steps: CreatePanel makes it, then AddPanel1 or
  // DiscardPanel decides its fate. FPendingPanel has room for one, so settle it before creating
  // the next.
  platform::EmbeddedPanel* CreatePanel(const TAttributeList& L, TProperties& Props) override;
  void AddPanel1(SectionId S, int TagIndex) override;
  void DiscardPanel() override;
  void ChangeFont(SectionId S, TProperties& Props) override;
  void HRef(SectionId S, bool Start, const TUrlTarget& Link, const TAttributeList* L,
            TProperties& Props) override;
  void SetAnchorName(SectionId S) override;
  int SectionLength(SectionId S) const override;
  bool SectionIsBlank(SectionId S) const override;
  void AddSection(FlowId Flow, SectionId S, int TagIndex) override;
  void DiscardSection(SectionId S) override;

  BlockId AddBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                   bool IsListBlock) override;
  BlockId AddInlineBlock(SectionId S, TProperties& Props, const TAttributeList* L,
                         int TagIndex) override;
  BlockId AddListItemBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                           const ListItemSpec& Item) override;
  BlockId AddFieldsetBlock(FlowId Flow, TProperties& Props, const TAttributeList* L) override;
  BlockId AddBodyBlock(TProperties& Props, const TAttributeList* L) override;
  void SetCanvasBackground(platform::Color Color) override;
  void RemoveBlock(BlockId B) override;
  void AddRule(FlowId Flow, TProperties& Props, const TAttributeList& L) override;
  void AddPage(FlowId Flow, TProperties& Props) override;
  FlowId BlockFlow(BlockId B) override;
  FlowId OwnerFlow(BlockId B) override;
  void SetFlexItemBudget(int Budget) override;
  FlowId LegendFlowOf(FlowId Flow) override;
  void SetBottomMargin(BlockId B, int Pixels, bool Auto) override;
  bool CheckLastBottomMargin(FlowId Flow) override;
  void DropLeadingDefaultMargin(FlowId Flow) override;
  bool FlowIsEmpty(FlowId Flow) override;
  bool FlowMakesItems(FlowId Flow) override;

  // Calls for one table nest: NewTable, its columns, rows opened and closed around their cells,
  // then FinishTable. Content of a cell goes to the flow that OpenCell returns.
  TableId NewTable(FlowId Outer, TProperties& Props, const TAttributeList& L, int Depth,
                   TableSurroundings Surroundings) override;
  void AddColumns(TableId T, const ColumnSpec& Column, int Count) override;
  bool NextColumn(TableId T, ColumnSpec& Column) override;
  bool HasOpenRow(TableId T) override;
  void OpenRow(TableId T, TProperties* Props, const TAttributeList* L, bool Hidden) override;
  void CloseRow(TableId T, TableSection Section) override;
  FlowId OpenCell(TableId T, TProperties& Props, const TAttributeList& L, AlignmentType VAlign,
                  bool& PixelWidth) override;
  void CloseCell(TableId T) override;
  FlowId CaptionFlow(TableId T, TProperties& Props, const TAttributeList& L) override;
  void FinishTable(TableId T, bool CaptionOnTop) override;

  void NewForm(const TAttributeList& L) override;
  void EndForm() override;
  ControlId AddFormControl(SectionId S, Symb Which, FlowId Flow, const TAttributeList& L,
                           TProperties& Props, int TagIndex) override;
  void AddOption(ControlId C, const std::u16string& Text, bool Selected,
                 const std::vector<std::u16string>& Attributes) override;
  TTextAreaSink* TextAreaOf(ControlId C) override;
  void ResetFormControl(ControlId C) override;
  void ProcessControlProperties(ControlId C, TProperties& Props) override;

  // FOpenMap holds a single map, so finish one with FinishMap before starting another.
  MapId NewMap(const std::u16string& Name) override;
  void AddMapArea(MapId M, const TAttributeList& L) override;
  void FinishMap(MapId M, bool Keep) override;

 private:
  // TTextBuildState
  TProperties& CurrentProperties() override;
  bool NoBreak() const override { return FNoBreak; }
  void PushSmall() override;
  void PopSmall() override;

  // This lookup and the ones after it return references and so can't report an unknown handle.
  // Pass only ids that were given out here and are still in use.
  TCellBasic& FlowOf(FlowId F) const;
  TSection& PendingSection(SectionId S) const;
  TBlock& BlockOf(BlockId B) const;
  TTableBuilder& TableOf(TableId T) const;
  // Goes from the object back to its handle. FFlowIds is keyed by pointer, so one flow can't have
  // two ids there.
  FlowId FlowIdOf(TCellBasic* Flow);
  // Takes the block over; the caller goes on with the returned id. RegisterBlock gets a bare
  // pointer and leaves ownership alone.
  BlockId AppendBlock(FlowId Flow, std::unique_ptr<TBlock> Block, const TAttributeList* L);
  // Makes a block the builder can name: its flow and its id.
  BlockId RegisterBlock(TBlock* Raw, const TAttributeList* L);

  // A reference, not owned: the root must outlive the target.
  TSectionList& FRoot;
  std::vector<TCellBasic*> FFlows;
  std::map<TCellBasic*, FlowId> FFlowIds;
  std::map<TCellBasic*, TCellBasic*> FLegendOf;  // a fieldset's flow -> its legend's
  // A removed block leaves an empty slot instead of closing the gap, so later ids keep their
  // meaning: after removing block 1, block 2 is still block 2.
  std::vector<TBlock*> FBlocks;                  // nullptr once removed
  std::vector<std::u16string> FBlockIDs;         // the id each block registered
  // A map and not a vector, so a section can leave in any order without disturbing the numbers of
  // the others.
  std::map<int, std::unique_ptr<TSection>> FPending;
  int FNextSection = 0;
  bool FNoBreak = false;
  // Not owned, and null until it is first set, like FStack.
  TProperties* FTop = nullptr;
  THtmlPropStack* FStack = nullptr;
  std::unique_ptr<TMapItem> FOpenMap;
  // Tables being read, by handle; a finished table's slot is empty.
  std::vector<std::unique_ptr<TTableBuilder>> FTables;
  ThtmlForm* FCurrentForm = nullptr;
  std::vector<TFormControlObj*> FControls;   // by handle
  std::unique_ptr<TPanelObj> FPendingPanel;  // an object's panel the program is asked about
  TFormControlObj& ControlOf(ControlId C) const;
};

}  // namespace norlo
