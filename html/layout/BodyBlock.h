#pragma once
// The body: spans the page, hands its background to the document root and
// paints no box of its own.

#include "html/layout/Block.h"

namespace norlo {

class TBodyBlock : public TBlock {
 public:
  TBodyBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
             const TAttributeList* Attributes);

  // The page's background is the document root's: only the content asks.
  void RequestPictures() override;
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  void Place(TIndentManager& IMgr, int X, int XRef, int YRef) override;
  guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                      std::u16string& ATitle) override;
  // The first block of the body shares the body's margin by a rule of its own.
  bool MarginsMeetFirstChild() const override { return false; }
  std::string_view ClassName() const override { return "TBodyBlock"; }

 private:
  int ContentLeftFrom(int Edge) const;
};

}  // namespace norlo
