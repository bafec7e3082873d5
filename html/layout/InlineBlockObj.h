#pragma once
// A box of its own standing in a text section as one character (#4): an
// element shown as an inline block, or an inline element that floats. It
// holds a block with its own flow, which is laid out apart from the page at
// the origin, as wide as its content up to the room of the line, and then
// stands on its line as one unit (never broken, wrapping as a whole) with its
// last line's baseline on the line's, or floats like a floating picture.
// Painting and hit tests move the page's origin to where the box stands.

#include <memory>
#include <optional>

#include "html/layout/FloatingObj.h"
#include "html/layout/IndentManager.h"

namespace norlo {

class TAttributeList;
class TBlock;
class TCellBasic;
class TProperties;
class TSectionList;

class TInlineBlockObj : public TFloatingObj {
 public:
  // From the element's style; L gives its id, which names the box.
  TInlineBlockObj(TSectionList& Root, TProperties& Prop, const TAttributeList* L);
  ~TInlineBlockObj() override;

  // The flow that receives the element's content.
  TCellBasic& Flow() const;
  TBlock& Block() const { return *FBlock; }

  bool HitTested() const override { return false; }
  void RequestPictures(TSectionList& Root) override;
  void DrawLogic(TSectionList& Root, const TFontObj* FO, int AvailableWidth,
                 int AvailableHeight) override;
  void PlaceAt(int X, int TopY, int YBaseline, const TFontObj* FO) override;
  void Draw(platform::Canvas& Canvas, int X, int TopY, int YBaseline, const TFontObj* FO) override;
  int AscentOnLine() const override;
  int MinimumWidth() const override { return FMinWidth; }
  guResultType ContentURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                          std::u16string& ATitle) override;
  void DumpContent(LayoutDump& Dump) const override;
  bool KeepsLineHeight() const override { return !Floats(); }
  bool FloatsBesideItsLine() const override { return true; }

  // The cursor positions of the content: far past any the page's own text
  // takes, so that a selection of the page never reaches into the box.
  static constexpr int kDetachedCursor = 800'000'000;

 private:
  TSectionList& FRoot;
  std::unique_ptr<TBlock> FBlock;
  TIndentManager FIMgr;  // the box's own float bands
  bool FLaidOut = false;
  int FLaidOutCycle = -1;
  int FLaidOutWidth = -1;
  int FMinWidth = 0;
  int FBoxWidth = 0, FBoxHeight = 0;  // the margin box at the last layout
  std::optional<int> FBaseline;       // from the box's top; none: it sits on its bottom edge
};

}  // namespace norlo
