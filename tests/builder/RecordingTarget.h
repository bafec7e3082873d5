#pragma once
// A document tree for builder tests: it keeps what the builder writes as
// plain nodes and prints it in one compact line, so that a test reads as
// "HTML in, tree out". Blocks print as tag[children], text sections as their
// text in quotes with white space collapsed the way a flow cleans it, rules
// as hr and page breaks as page. Only what the builder decides is recorded;
// layout is not involved.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "html/core/TIDNameList.h"
#include "html/reader/TBuildTarget.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "platform/EmbeddedPanel.h"

namespace norlo::test {

class RecordingTarget : public TBuildTarget, public TStyleRoot {
 public:
  RecordingTarget();
  ~RecordingTarget() override;

  // Called with the top properties before each piece of text; a non-empty
  // answer that differs from the last one is printed in braces before it.
  std::function<std::string(TProperties&)> Probe;

  // The body's flow in the compact form.
  std::string Dump() const;
  // Names of the maps kept, with their area count ("NAME:2").
  std::vector<std::string> Maps;
  int LinksActiveCalls = 0;
  int InlineBoxesOpened = 0;
  int SectionsDiscarded = 0;
  int ClearListsCalls = 0;
  // Object elements' panels: made, and given up when the program does not take them.
  platform::EmbeddedPanel ObjectPanel;
  int PanelsMade = 0;
  int PanelsDiscarded = 0;
  // The body block's tag and attribute count ("body/2").
  std::string BodyInfo() const;
  // The first handle the builder misused (the builder swallows the error
  // that follows, so tests look here); empty when none.
  mutable std::string FirstMisuse;
  // Every link ended: "URL start..last".
  std::vector<std::string> LinksEnded;

  // TStyleRoot
  THtmlStyleList& Styles() override { return FStyles; }
  void SetLinksActive(bool) override { ++LinksActiveCalls; }
  void ProcessInlines(int, TProperties&, bool Start) override {
    if (Start) ++InlineBoxesOpened;
  }

  // TBuildTarget
  TStyleRoot& StyleRoot() override { return *this; }
  TIDNameList& IDNameList() override { return FIDs; }
  FlowId RootFlow() override { return FlowId{0}; }
  void ClearLists() override { ++ClearListsCalls; }
  void EndLinkText(TUrlTarget& Link, int SIndex) override;
  SectionId NewSection(FlowId Flow, TProperties& Props, const TUrlTarget& Link,
                       const TAttributeList* L, bool FirstItem, bool Preformatted) override;
  void AddTokenObj(SectionId S, const TokenObj& Token, bool NoBreak, TProperties& Top) override;
  void AddChar(SectionId S, char16_t Ch, int Index) override;
  void AddOpBrk(SectionId S) override;
  void AddImage(SectionId S, TAttributeList& L, TProperties& Props, int TagIndex) override;
  void AddPanel(SectionId S, TAttributeList& L, TProperties& Props, int TagIndex) override;
  BlockId AddInlineBlock(SectionId S, TProperties& Props, const TAttributeList* L,
                         int TagIndex) override;
  platform::EmbeddedPanel* CreatePanel(const TAttributeList& L, TProperties& Props) override;
  void AddPanel1(SectionId S, int TagIndex) override;
  void DiscardPanel() override { ++PanelsDiscarded; }
  void ChangeFont(SectionId, TProperties&) override {}
  void HRef(SectionId S, bool Start, const TUrlTarget& Link, const TAttributeList* L,
            TProperties& Props) override;
  void SetAnchorName(SectionId S) override;
  int SectionLength(SectionId S) const override;
  bool SectionIsBlank(SectionId S) const override;
  void AddSection(FlowId Flow, SectionId S, int TagIndex) override;
  void DiscardSection(SectionId S) override;
  BlockId AddBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                   bool IsListBlock) override;
  BlockId AddListItemBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                           const ListItemSpec& Item) override;
  BlockId AddFieldsetBlock(FlowId Flow, TProperties& Props, const TAttributeList* L) override;
  BlockId AddBodyBlock(TProperties& Props, const TAttributeList* L) override;
  void RemoveBlock(BlockId B) override;
  void AddRule(FlowId Flow, TProperties& Props, const TAttributeList& L) override;
  void AddPage(FlowId Flow, TProperties& Props) override;
  FlowId BlockFlow(BlockId B) override;
  FlowId OwnerFlow(BlockId B) override;
  FlowId LegendFlowOf(FlowId Flow) override;
  void SetBottomMargin(BlockId B, int Pixels, bool Auto) override;
  bool CheckLastBottomMargin(FlowId Flow) override;
  void DropLeadingDefaultMargin(FlowId) override {}
  bool FlowIsEmpty(FlowId Flow) override;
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

  MapId NewMap(const std::u16string& Name) override;
  void AddMapArea(MapId M, const TAttributeList& L) override;
  void FinishMap(MapId M, bool Keep) override;

  void NewForm(const TAttributeList& L) override;
  void EndForm() override { ++FormsEnded; }
  ControlId AddFormControl(SectionId S, Symb Which, FlowId Flow, const TAttributeList& L,
                           TProperties& Props, int TagIndex) override;
  void AddOption(ControlId C, const std::u16string& Text, bool Selected,
                 const std::vector<std::u16string>& Attributes) override;
  TTextAreaSink* TextAreaOf(ControlId C) override;
  void ResetFormControl(ControlId C) override;
  void ProcessControlProperties(ControlId, TProperties&) override {}

  // Each control as "tag:content": a select's options as [text=value*] (* when
  // selected) and "|reset" once reset; a textarea's body as read.
  std::vector<std::string> Controls() const;
  std::vector<std::string> Forms;  // the ACTION of each form opened
  int FormsEnded = 0;

 private:
  struct ControlRec;
  struct Node;
  struct Flow {
    Node* Owner = nullptr;  // nullptr for the root
    FlowId Outer = FlowId::None;
    std::vector<std::unique_ptr<Node>> Items;
  };
  // A table being read: its node and the row and cell not yet attached.
  struct TableRec;
  std::unique_ptr<Node> DetachedBlock(const std::string& Label, FlowId Outer);
  TableRec& TableOf(TableId T) const;
  std::logic_error Misuse(const char* What) const;
  Node& SectionNode(SectionId S) const;
  Node& BlockNode(BlockId B) const;
  BlockId AppendBlock(FlowId Flow, std::unique_ptr<Node> Block, bool WithLegend);
  void DumpFlow(const Flow& F, std::string& Out) const;
  void DumpNode(const Node& N, std::string& Out) const;

  THtmlStyleList FStyles;
  TIDNameList FIDs;
  std::vector<std::unique_ptr<Flow>> FFlows;
  std::vector<Node*> FBlocks;
  std::vector<std::unique_ptr<Node>> FInlineBoxes;  // shown in their section as "<box TAG>"
  std::map<int, std::unique_ptr<Node>> FPending;    // sections not yet added
  std::vector<Node*> FSections;
  std::vector<std::pair<std::string, int>> FMaps;
  std::string FLastProbe;
  std::vector<std::unique_ptr<TableRec>> FTables;
  std::vector<std::unique_ptr<ControlRec>> FControls;
};

}  // namespace norlo::test
