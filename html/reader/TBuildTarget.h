#pragma once
// The document tree as the builder sees it while it writes a page: flows that
// receive items, text sections that receive text, and blocks that own a flow.
// The builder never holds the tree's objects; it names them by handle, so the
// tree keeps one owner for every object (a section belongs to the target until
// it is added to a flow, and is freed by the target when it is discarded).
//
// The document root of the layout implements it for the viewer; a target must
// answer every handle it gave out during the same parse.

#include <string>
#include <vector>

#include "html/core/Symb.h"
#include "html/styles/StyleEnums.h"
#include "platform/Color.h"

namespace norlo {

namespace platform {
class EmbeddedPanel;
}

class TAttributeList;
class TIDNameList;
class TProperties;
class TStyleRoot;
class TTextAreaSink;
class TUrlTarget;
class TokenObj;

enum class FlowId : int { None = -1 };
enum class SectionId : int { None = -1 };
enum class BlockId : int { None = -1 };
enum class MapId : int { None = -1 };
enum class TableId : int { None = -1 };
enum class ControlId : int { None = -1 };

// The group a table row belongs to.
enum class TableSection { Head, Body, Foot };
// The text alignment around a table; a table that neither floats nor is
// centred takes it.
enum class TableSurroundings { None, Center, Right };

// One column of column information (col, colgroup).
struct ColumnSpec {
  int Width = 0;  // pixels, or tenths of a percent when AsPercent
  bool AsPercent = false;
  AlignmentType VAlign = ANone;
  std::u16string Align;  // lower-case text-align for the column's cells, empty if none
};

// What a list-item block needs beyond its properties.
struct ListItemSpec {
  Symb ListSy = liAloneSy;  // the list it belongs to (liAloneSy outside any list)
  bool Plain = false;       // no marker
  char16_t IndexType = u'1';
  int Number = 1;
  int ListLevel = 0;
};

class TBuildTarget {
 public:
  virtual ~TBuildTarget() = default;

  // --- the document root -----------------------------------------------------
  // The style list and inline borders, also the property stack's master list.
  virtual TStyleRoot& StyleRoot() = 0;
  virtual TIDNameList& IDNameList() = 0;
  virtual FlowId RootFlow() = 0;
  // Forgets the form controls and panels made so far (a body element restarts
  // the document).
  virtual void ClearLists() = 0;
  // The link ends at source position SIndex: its target and every link run
  // made for it record the end.
  virtual void EndLinkText(TUrlTarget& Link, int SIndex) = 0;

  // --- text sections -----------------------------------------------------------
  // A new section for Flow from the top properties and the open link. L, when
  // given, supplies a clear attribute. A preformatted section keeps its spaces
  // and line ends and is always kept by its flow.
  virtual SectionId NewSection(FlowId Flow, TProperties& Props, const TUrlTarget& Link,
                               const TAttributeList* L, bool FirstItem, bool Preformatted) = 0;
  // Text of a text symbol; NoBreak: no break opportunities inside it. Top is
  // the innermost open element (its display and text transform apply; its
  // PropStack is the parse's stack).
  virtual void AddTokenObj(SectionId S, const TokenObj& Token, bool NoBreak, TProperties& Top) = 0;
  // One character: 8 forces a line break, 160 is a no-break space.
  virtual void AddChar(SectionId S, char16_t Ch, int Index) = 0;
  // A break opportunity (wbr).
  virtual void AddOpBrk(SectionId S) = 0;
  // A picture (img element) standing in the text as one character, with the
  // element's attributes and style; TagIndex is its source position.
  virtual void AddImage(SectionId S, TAttributeList& L, TProperties& Props, int TagIndex) = 0;
  // A panel element's window standing in the text as one character.
  virtual void AddPanel(SectionId S, TAttributeList& L, TProperties& Props, int TagIndex) = 0;
  // The panel of an object element, made before the program is asked whether it
  // shows the object in it; then either it joins section S (AddPanel1) or it
  // goes (DiscardPanel). Nullptr when no panel was made.
  virtual platform::EmbeddedPanel* CreatePanel(const TAttributeList& L, TProperties& Props) = 0;
  virtual void AddPanel1(SectionId S, int TagIndex) = 0;
  virtual void DiscardPanel() = 0;
  // Text added from now on uses the font of Props.
  virtual void ChangeFont(SectionId S, TProperties& Props) = 0;
  // A link run starts (Link is the open link) or ends (Link is cleared).
  virtual void HRef(SectionId S, bool Start, const TUrlTarget& Link, const TAttributeList* L,
                    TProperties& Props) = 0;
  // The section carries a named anchor: it is kept even when it stays empty.
  virtual void SetAnchorName(SectionId S) = 0;
  // Characters added so far.
  virtual int SectionLength(SectionId S) const = 0;
  // Holds nothing but white space (it would be dropped when added to a flow).
  virtual bool SectionIsBlank(SectionId S) const = 0;
  // Hands the section to Flow, which freezes it and drops it when it is left
  // empty (no text, no anchor, no clear, not preformatted). TagIndex is the
  // source position of the tag that ended it.
  virtual void AddSection(FlowId Flow, SectionId S, int TagIndex) = 0;
  // Frees a section that will not be added, removing it from every
  // document-wide list.
  virtual void DiscardSection(SectionId S) = 0;

  // --- blocks ------------------------------------------------------------------
  // Each makes the block from the top properties and the element's
  // attributes, appends it to Flow (the body block: to the root) and returns it.
  virtual BlockId AddBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                           bool IsListBlock) = 0;
  // A box of its own standing in section S as one character: an inline
  // block, or an inline element that floats. Its flow receives the element's
  // content, and it has no owner flow: the builder goes back to S's flow.
  // None when the section takes no more objects.
  virtual BlockId AddInlineBlock(SectionId S, TProperties& Props, const TAttributeList* L,
                                 int TagIndex) = 0;
  virtual BlockId AddListItemBlock(FlowId Flow, TProperties& Props, const TAttributeList* L,
                                   const ListItemSpec& Item) = 0;
  virtual BlockId AddFieldsetBlock(FlowId Flow, TProperties& Props, const TAttributeList* L) = 0;
  virtual BlockId AddBodyBlock(TProperties& Props, const TAttributeList* L) = 0;
  // The page's canvas colour, for a body no body tag made (none was written,
  // or it came after content): browsers paint the body's background there.
  virtual void SetCanvasBackground(platform::Color Color) { (void)Color; }
  // Takes a block out of its flow and frees it with all it holds, removing
  // what it held from every document-wide list.
  virtual void RemoveBlock(BlockId B) = 0;
  // A horizontal rule (a rule block holding the line) and a page break.
  virtual void AddRule(FlowId Flow, TProperties& Props, const TAttributeList& L) = 0;
  virtual void AddPage(FlowId Flow, TProperties& Props) = 0;

  // The block's own flow, and the flow that holds the block.
  virtual FlowId BlockFlow(BlockId B) = 0;
  virtual FlowId OwnerFlow(BlockId B) = 0;
  // How many flex items the page may have (PageBudget::FlexItems).
  virtual void SetFlexItemBudget(int Budget) { (void)Budget; }
  // The flow is a flex or grid container's: each element in it is an item of
  // its own, a block even when the element is inline.
  virtual bool FlowMakesItems(FlowId Flow) {
    (void)Flow;
    return false;
  }
  // The legend flow when Flow is a fieldset's own flow, else FlowId::None.
  virtual FlowId LegendFlowOf(FlowId Flow) = 0;
  // Bottom margin: Pixels, marked as the automatic paragraph spacing or not.
  virtual void SetBottomMargin(BlockId B, int Pixels, bool Auto) = 0;
  // The flow ends in a block with the automatic paragraph spacing: that margin
  // is dropped and the answer is true.
  virtual bool CheckLastBottomMargin(FlowId Flow) = 0;
  // The flow's first block loses the top margin the default sheet gave it
  // (a margin the page set stays).
  virtual void DropLeadingDefaultMargin(FlowId Flow) = 0;
  virtual bool FlowIsEmpty(FlowId Flow) = 0;
  // --- tables ------------------------------------------------------------------
  // A table for the element whose properties are on top; it joins Outer when
  // it is finished. Depth is the table nesting of the reader.
  virtual TableId NewTable(FlowId Outer, TProperties& Props, const TAttributeList& L, int Depth,
                           TableSurroundings Surroundings) = 0;
  virtual void AddColumns(TableId T, const ColumnSpec& Column, int Count) = 0;
  // The column information of the position the next cell takes, when the
  // table has any.
  virtual bool NextColumn(TableId T, ColumnSpec& Column) = 0;
  virtual bool HasOpenRow(TableId T) = 0;
  // A row; Props and L are null for a row that a cell implies. A hidden row
  // is dropped with its cells when it is closed.
  virtual void OpenRow(TableId T, TProperties* Props, const TAttributeList* L, bool Hidden) = 0;
  virtual void CloseRow(TableId T, TableSection Section) = 0;
  // A cell of the open row (a row is implied when none is open); its flow.
  // PixelWidth: the cell has a width in pixels.
  virtual FlowId OpenCell(TableId T, TProperties& Props, const TAttributeList& L,
                          AlignmentType VAlign, bool& PixelWidth) = 0;
  virtual void CloseCell(TableId T) = 0;
  // The caption's flow (the first caption makes it, later ones add to it).
  virtual FlowId CaptionFlow(TableId T, TProperties& Props, const TAttributeList& L) = 0;
  // The table joins its outer flow, with its caption above or below.
  virtual void FinishTable(TableId T, bool CaptionOnTop) = 0;

  // --- forms ----------------------------------------------------------------------
  // A form element starts: the controls that follow join it until EndForm. Controls
  // outside any form join an implicit one.
  virtual void NewForm(const TAttributeList& L) = 0;
  virtual void EndForm() = 0;
  // The control of an input, select or textarea element (Which), standing in
  // section S of Flow; Props are the element's. None when no control was made (the
  // page has as many as it may, or the element shows only a picture).
  virtual ControlId AddFormControl(SectionId S, Symb Which, FlowId Flow, const TAttributeList& L,
                                   TProperties& Props, int TagIndex) = 0;
  // One option of a select control with the option's attributes as NAME=value lines.
  virtual void AddOption(ControlId C, const std::u16string& Text, bool Selected,
                         const std::vector<std::u16string>& Attributes) = 0;
  // What receives a textarea's body; nullptr when it is dropped.
  virtual TTextAreaSink* TextAreaOf(ControlId C) = 0;
  // The control shows its initial value; it takes the element's style.
  virtual void ResetFormControl(ControlId C) = 0;
  virtual void ProcessControlProperties(ControlId C, TProperties& Props) = 0;

  // --- client-side image maps ---------------------------------------------------
  virtual MapId NewMap(const std::u16string& Name) = 0;
  virtual void AddMapArea(MapId M, const TAttributeList& L) = 0;
  // A map properly closed joins the document; any other is freed.
  virtual void FinishMap(MapId M, bool Keep) = 0;
};

}  // namespace norlo
