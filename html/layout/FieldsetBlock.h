#pragma once
// A fieldset: a framed block whose legend sits on its top border.

#include <memory>

#include "html/layout/Block.h"

namespace norlo {

class TFieldsetBlock : public TBlock {
 public:
  TFieldsetBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
                 const TAttributeList* Attributes);

  std::unique_ptr<TBlockCell> FLegend;  // the legend's flow; the builder fills it

  void ResolveBlockMargins(int BaseWidth, int BaseHeight, int& AutoCount) override;
  void ContentWidthRange(int& Min, int& Max) override;
  void RequestPictures() override;
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  void Place(TIndentManager& IMgr, int X, int XRef, int YRef) override;
  void ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out) override;
  // The legend sits in the top border: the content's margins stay inside.
  bool MarginsMeetContent() const override { return false; }
  std::string_view ClassName() const override { return "TFieldsetBlock"; }

 protected:
  PaintSpan OwnPaintSpan() const override;

 private:
  int LegendLeftFrom(int X) const;
};

}  // namespace norlo
