#pragma once
// Base of every laid-out item: text sections, rules, page breaks, blocks and
// tables. An item takes part in the three passes of its flow (width
// negotiation, layout, paint) and answers the position queries of the viewer.
// All Y values are document coordinates; X values are relative to the left
// edge of the layout area.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "html/core/TIDObject.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/PaintSpan.h"
#include "html/styles/StyleEnums.h"
#include "platform/Geometry.h"

namespace norlo {

namespace platform {
class Canvas;
}

class LayoutDump;
class TBlock;
class TBlockBase;
class TIndentManager;
class TSection;
class TSectionList;
class TUrlTarget;

// What a hit test found: a link, a form control, a title text (bit set).
enum guResult : unsigned { guUrl = 1u, guControl = 2u, guTitle = 4u };
using guResultType = unsigned;

class TSectionBase : public TIDObject {
 public:
  TSectionBase(TSectionList* AMasterList, TPropDisplay ADisplay);
  ~TSectionBase() override;
  TSectionBase(const TSectionBase&) = delete;
  TSectionBase& operator=(const TSectionBase&) = delete;

  TPropDisplay FDisplay = pdUnassigned;
  TBlockBase* FMyBlock = nullptr;              // block whose flow holds this item
  TSectionList* FParentSectionList = nullptr;  // the document root
  int SectionHeight = 0;                       // height added to the flow
  int DrawHeight = 0;                          // height to paint, at least SectionHeight
  int StartCurs = 0;
  int Len = 0;
  int ZIndex = 0;
  int ContentTop = kNeverLaidOut;
  int ContentBot = 0;
  int ContentLeft = 0;
  int DrawTop = 0;
  int DrawBot = 0;
  int YDraw = 0;
  // Where a grid container put the item across its content box, from the
  // content's left: placement and paint add it to the X they are given.
  // 0 in a flow.
  int ContainerX = 0;

  int GetYPosition() const override { return ContentTop; }

  // Layout: X and Y are the top-left of the space given to the item, AWidth
  // its width, AHeight the height of the enclosing box when known (else 0),
  // BlHt the height for percentages when AHeight is 0, XRef and YRef the
  // origin of the containing positioned block. Returns the height added to
  // the flow; MaxWidth receives the width the item really needs.
  virtual int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                        TIndentManager& IMgr, int& MaxWidth, int& Curs);
  // Narrowest and widest width the item can be laid out in.
  virtual void MinMaxWidth(int& Min, int& Max);
  // Paints what meets ARect (window coordinates); X is the horizontal paint
  // offset. Returns the Y below the item.
  virtual int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr,
                    int X, int XRef, int YRef);
  // The picture pass, before layout: asks the host for the pictures the item
  // and what it holds show (backgrounds, list markers, pictures) that they
  // have not got yet. Layout then only reads their sizes.
  virtual void RequestPictures() {}
  // Runs once the whole page is laid out: fixes where the item and what it
  // holds stand across the page, from the X, XRef and YRef that Draw1 gets on
  // an unscrolled page, so that hit tests and caret queries read the same
  // positions painting uses, before any paint. Paint writes no geometry.
  virtual void Place(TIndentManager& IMgr, int X, int XRef, int YRef);
  // The document rows Draw1 can paint into after the last layout.
  virtual PaintSpan PaintExtent() const;

  // Queries; X and Y in document coordinates. QueryY turns the Y of a query
  // into the coordinates the item was laid out in (they differ only for a box
  // that stays in view as the page scrolls).
  virtual int QueryY(int Y) const { return Y; }
  virtual bool CursorToXY(int Cursor, int& X, int& Y) const;
  virtual int FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const;
  virtual int FindDocPos(int SourcePos, bool Prev) const;
  virtual int FindSourcePos(int DocPos) const;
  virtual int FindString(int From, std::u16string_view ToFind, bool MatchCase) const;
  // Appends the display position of every match, in the order FindString steps through
  // them (none overlapping), until Out holds Limit.
  virtual void FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
                       std::vector<int>& Out) const;
  virtual int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const;
  virtual bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const;
  // The link found is owned by the document; callers copy what they keep.
  virtual guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                              const TIDObject*& FormControl, std::u16string& ATitle);
  virtual bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const;
  virtual void AddSectionsToList();
  virtual void CopyToClipboard() const;

  // Hands the items this one owns to Out, so that a deep tree is freed by a
  // loop instead of nested destructors.
  virtual void ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out);

  // Writes the item's layout to the dump (class, box, lines, runs).
  virtual void DumpTo(LayoutDump& Dump) const;
  virtual std::string_view ClassName() const { return "TSectionBase"; }

  // The item as a block or as a text section, or null. Layout asks this of
  // every item of a flow, where a dynamic_cast would walk the class tree.
  virtual TBlock* AsBlock() { return nullptr; }
  virtual const TBlock* AsBlock() const { return nullptr; }
  virtual TSection* AsSection() { return nullptr; }
  virtual const TSection* AsSection() const { return nullptr; }

  bool IsDisplayNone() const { return FDisplay == pdNone; }
};

// Frees a list of items and everything they own without recursion.
void ReleaseTree(std::vector<std::unique_ptr<TSectionBase>> Items);

}  // namespace norlo
