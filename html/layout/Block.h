#pragma once
// The box of a block-level element: margins, borders, padding, a width from
// the style and the content, vertical margins collapsed with the block
// before, the first and last child and through an empty block, floating, clearing, relative and
// absolute positioning with a z-order, and overflow clipping. It owns its content flow.

#include <memory>
#include <string>
#include <vector>

#include "html/layout/BlockBase.h"
#include "html/layout/BlockCell.h"
#include "html/layout/CollapsedMargin.h"
#include "html/layout/IndentManager.h"
#include "html/layout/JustifyType.h"
#include "html/layout/PaintIndex.h"
#include "html/layout/TiledBackground.h"
#include "html/styles/BoxLayoutStyle.h"
#include "html/styles/BoxValueArrays.h"
#include "html/styles/PositionRec.h"
#include "platform/Color.h"
#include "platform/Picture.h"

namespace norlo {

class TAttributeList;
class TCellBasic;
class TProperties;
namespace flex {
class FlexFormattingContext;
}

namespace grid {
class GridFormattingContext;
struct GridItemStyle;
}  // namespace grid

class TBlock : public TBlockBase {
 public:
  TBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
         const TAttributeList* Attributes);
  ~TBlock() override;

  TMarginArray MargArray;
  std::unique_ptr<TBlockCell> MyCell;
  int EmSize = 0, ExSize = 0;
  platform::Color FGColor = 0;
  BorderStyleType BorderStyle = bssNone;
  AlignmentType FloatLR = ANone;
  ClearAttrType ClearAttr = clrNone;
  bool IsListBlock = false;
  // Stands on a line as one box (an inline block): as wide as its content,
  // its margins never meet its content's.
  bool AtomicInline = false;
  PtPositionRec PRec{};
  PositionType Positioning = posStatic;
  VisibilityType Visibility = viVisible;
  bool BottomAuto = false;
  bool BreakBefore = false, BreakAfter = false, KeepIntact = false;
  bool HideOverflow = false;  // as the style asks; the layout decides per pass (ClipOverflow)
  bool ClipOverflow = false;  // overflow is clipped in the current layout
  JustifyType Justify = Left;
  TVMarginArray MargArrayO;
  TCellBasic* OwnerCell = nullptr;
  std::u16string TagClass;
  int NewWidth = 0;
  int ClearAddon = 0;
  int Indent = 0;
  bool NeedDoImageStuff = false;
  std::u16string BGImageName;  // background picture as the style names it
  int TopP = 0, LeftP = 0;
  int FixedTop = 0;               // a fixed box: the top of its margin box in the visible area
  int FFixedBottom = AutoLength;  // a fixed box placed by its bottom edge: the offset
  int FFixedHeight = 0;           // and its margin box's height
  // Where a fixed box's margin box starts in the visible area now.
  int FixedTopInView() const;
  bool FShrinkFromRight = false;        // placed by its right edge, as wide as its content
  std::vector<TSectionBase*> DrawList;  // content in paint order (not owning)
  int ClientContentBot = 0;
  std::u16string BlockTitle;
  platform::Rect BorderBox;  // the border box where the block is placed (document coordinates)
  TIndentManager* RefIMgr = nullptr;
  std::unique_ptr<TIndentManager> OwnIMgr;  // absolutely positioned blocks
  // min-width, max-width, min-height and max-height as the style gives them.
  PropValue MinWidthO, MaxWidthO, MinHeightO, MaxHeightO;
  // A grid container's formatting context (its content is laid out as a
  // grid), else null; and where a grid container places this block when
  // the style says (null: automatically, aligned as the container says).
  std::unique_ptr<grid::GridFormattingContext> Grid;
  std::unique_ptr<grid::GridItemStyle> GridItem;

  // --- flex layout --------------------------------------------------------------
  // A flex container lays its flow out with this context instead of one item
  // below the other; null for every other block.
  std::unique_ptr<flex::FlexFormattingContext> Flex;
  // Set by the flex container around the block for its next layouts: the
  // content width and margins (left, right, top, bottom) its line gives it
  // and, when Height is not negative, the content height.
  struct ImposedBox {
    bool Active = false;
    int Width = 0;
    int Height = -1;
    int Margins[4] = {0, 0, 0, 0};
  };
  ImposedBox Imposed;
  bool IsFlexItem() const;
  bool IsGridItem() const;
  // A min or max length in pixels, percentages of Base (none without one);
  // AutoLength for none.
  int LimitPx(const PropValue& Value, int Base) const;
  // Gives a laid-out block another content height without laying its content
  // out again (its content stands at its top either way).
  void ImposeContentHeight(int Height);

  // --- the box ----------------------------------------------------------------
  virtual void ResolveBlockMargins(int BaseWidth, int BaseHeight, int& AutoCount);
  virtual void PaintBlockBorder(platform::Canvas& Canvas, const platform::Rect& Outer,
                                const platform::Rect& Inner);
  virtual int DefaultBorderWidth() const { return 1; }
  virtual void ContentWidthRange(int& Min, int& Max);
  virtual int FindWidth(int AWidth, int AHeight, int AutoCount);
  // A content width kept to max-width, then to min-width (which wins), their
  // percentages of Base; with Base 0 only the fixed lengths apply.
  int LimitedWidth(int Width, int Base) const;
  // A content bottom kept to max-height, then to min-height (percentages of
  // an auto height are not applied).
  int LimitedBottom(int Bottom, int Top) const;
  void CollapseMargins();
  // Makes the laid-out block's margin box at least Height tall (a container
  // stretching its item): the box grows at its bottom, the content stays.
  void StretchTo(int Height);
  // Lets the last child's bottom margin join this block's and an empty
  // block's two margins meet, once the content is complete: when a sibling
  // follows, or at the first layout. Settles the chain of last children too.
  void SettleBottomMargin();
  void DrawSort();
  void DrawBlock(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
                 int Y, int XRef, int YRef);
  void DrawTheList(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X,
                   int XRef, int YRef);
  // Places the content in paint order at X, as DrawTheList paints it.
  void PlaceTheList(int X, int XRef, int YRef);

  // --- passes and queries -------------------------------------------------------
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  void MinMaxWidth(int& Min, int& Max) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  void Place(TIndentManager& IMgr, int X, int XRef, int YRef) override;
  void RequestPictures() override;
  bool CursorToXY(int Cursor, int& X, int& Y) const override;
  int FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const override;
  int FindDocPos(int SourcePos, bool Prev) const override;
  int FindSourcePos(int DocPos) const override;
  int FindString(int From, std::u16string_view ToFind, bool MatchCase) const override;
  void FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
               std::vector<int>& Out) const override;
  int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const override;
  bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const override;
  guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                      std::u16string& ATitle) override;
  bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const override;
  void AddSectionsToList() override;
  void CopyToClipboard() const override;
  void ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out) override;
  void DumpTo(LayoutDump& Dump) const override;
  std::string_view ClassName() const override { return "TBlock"; }
  TBlock* AsBlock() override { return this; }
  const TBlock* AsBlock() const override { return this; }

  // What the layout reads of the further properties (box sizing, radii, opacity,
  // outline, overflow per axis, flexible and grid boxes and items), as the element's
  // style gave them when the block was built; null when every one is initial.
  const BoxLayoutStyle* LayoutStyle() const { return FLayoutStyle.get(); }
  const BoxLayoutStyle& LayoutStyleOrInitial() const {
    return FLayoutStyle ? *FLayoutStyle : BoxLayoutStyle::Initial();
  }

  int M(PropIndices P) const { return MargArray[P]; }
  // Fixed boxes are absolute ones whose containing block is the visible area.
  bool IsAbsolute() const { return Positioning == posAbsolute || Positioning == posFixed; }
  bool IsFixed() const { return Positioning == posFixed; }
  int QueryY(int Y) const override;
  bool Floats() const { return FloatLR == ALeft || FloatLR == ARight; }
  // An auto width is its content's, up to the room it has, not all the room.
  bool SizesToContent() const { return Floats() || AtomicInline; }
  // Table blocks answer true (they follow their own margin rules).
  virtual bool IsTableBlock() const { return false; }
  bool LaidOut() const { return FLaidOut; }
  // The block's own rows with all its content's: what overflows the box, what
  // its descendants offset or float outside it.
  PaintSpan PaintExtent() const override { return FPaintSpan; }
  // The block lays its content out in a formatting context of its own (a float, an inline
  // block, a positioned box, a table cell or caption, a box whose overflow is not visible):
  // floats inside it stay inside and lengthen it, and floats outside it never reach into it.
  bool EstablishesOwnContext() const;
  // The content's margins can meet this block's own (false for boxes that
  // lay their content out apart: floats, positioned and clipped blocks, tables).
  virtual bool MarginsMeetContent() const;
  // The first child's top margin can join this block's top margin.
  virtual bool MarginsMeetFirstChild() const { return true; }

 protected:
  friend class flex::FlexFormattingContext;
  // For blocks that collapse their margins themselves once their own box
  // values are known (table blocks): CollapseNow false skips it here.
  TBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
         const TAttributeList* Attributes, bool CollapseNow);
  // Block layout after the subclass has prepared (shared with the special blocks).
  int BlockDrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                     TIndentManager& IMgr, int& MaxWidth, int& Curs);
  // The steps of block layout that differ by scheme (normal flow, float,
  // absolute or fixed, relative).
  void PlaceAbsolutely(int AWidth, int AutoCount, int YRef, int& X, int& Y);
  void ResolveFlowOffsets();
  int IndentBeside(TIndentManager& IMgr, int X, int& YC, int AWidth) const;
  // A box with a context of its own in the flow stands beside the floats of its flow: from X
  // and AWidth (the flow's), it gets the band between them at YC, narrowed, or moves YC down
  // below floats until it fits. Finds NewWidth for the band it takes.
  void FitBesideFloats(TIndentManager& IMgr, int& X, int& AWidth, int& YC, int AHeight);
  struct ContentExtent {
    int MaxWidth = 0;  // the width the block needs in its flow
    int Bottom = 0;    // bottom of the content flow, in the block's own coordinates
  };
  // Lays the block's content out by its formatting context. The builder
  // chose the items by their display: text sections (InlineFormattingContext
  // breaks their lines), blocks, and table blocks whose grid is laid out by
  // TableFormattingContext. A block's own content is a block formatting
  // context (BlockFormattingContext: the items one below the other, beside
  // the flow's floats). A container of another kind (flex, grid) plugs in
  // here, chosen by the block's display: its context lays the items out
  // inside NewWidth from ContentTop and answers the same extent, the rest of
  // block layout (box, margins, floats, positioning) stays as it is, and the
  // items' placement after layout goes in a Place override.
  ContentExtent LayOutContent(int X, int XRef, int YRef, int GivenX, int H, int BlHt, int& Curs);
  void TakeOutOfFlow(TIndentManager& IMgr, int X);
  // The block's own background picture, once the content has asked for its pictures.
  void RequestBackground();
  void PaintBackground(platform::Canvas& Canvas, const platform::Rect& ARect,
                       const platform::Rect& Padding);
  int LBox() const;
  int RBox() const;

  std::shared_ptr<const platform::Picture> FBGPicture;
  TTiledBackground FBGTiles;
  bool FBGLoaded = false;
  bool FTopAuto = false;
  bool FLaidOut = false;  // the last layout reached this block
  // Where the block paints from, given what its flow paints it with: the X
  // and Y of its box, and the reference for the absolutely placed boxes inside.
  struct PaintOrigin {
    int X, Y, XRef, YRef;
  };
  PaintOrigin OriginFrom(int X, int XRef, int YRef) const;
  // The block's border and padding boxes at X, Y (YOff subtracted) and the
  // reference its content paints with.
  struct PaintFrame {
    platform::Rect Border, Padding;
    int XRef, YRef;
  };
  PaintFrame FrameAt(int X, int Y, int XRef, int YRef, int YOff) const;
  // The rows the block paints itself (box, border, marker), content apart.
  virtual PaintSpan OwnPaintSpan() const;
  // Indexes the content's paint bands, once the page is laid out and the content placed.
  void IndexPaintOrder();
  TPaintIndex FPaintIndex;
  PaintSpan FPaintSpan = PaintSpan::Everywhere();
  // The content's width range, asked once per layout cycle.
  void CachedContentRange(int& Min, int& Max);
  int FRangeCycle = -1;
  int FRangeMin = 0, FRangeMax = 0;

 private:
  bool TopEdgeOpen() const;
  bool BottomEdgeOpen() const;
  bool EmptyForMargins() const;
  TBlock* LastInFlowChild() const;
  void SettleOwnBottom();
  void CollapseThrough();
  int TopMarginFrom(const CollapsedMargin& Margins) const;
  CollapsedMargin TopMargins() const;
  CollapsedMargin BottomMargins() const;
  void SetTopMargins(const CollapsedMargin& Margins);
  void SetBottomMargins(const CollapsedMargin& Margins);
  void JoinTopOf(TBlock& Holder, CollapsedMargin Margins);

  // The margins that met at each edge. MargArray holds their result; when
  // other code sets a margin there directly, the value there wins.
  CollapsedMargin FTopMargins, FBottomMargins;
  TBlock* FTopHolder = nullptr;  // the ancestor whose top margin took this block's in
  std::unique_ptr<const BoxLayoutStyle> FLayoutStyle;
  bool FFirstInBody = false;       // its top margin counts from the body's own
  bool FOwnContextByKind = false;  // its display or element starts a context of its own
  bool FBottomSettled = false;
  bool FCollapsedThrough = false;  // empty: its margins passed on to what follows
};

}  // namespace norlo
