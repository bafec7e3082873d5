#pragma once
// The block that places a table in its flow: it turns the table element's
// align, width, border, spacing and background into box values, decides the
// width the table must take, centres or right-aligns it, lets it float and
// moves it beside the floats at its top. Its flow holds the table alone.

#include <memory>

#include "html/layout/Block.h"
#include "html/tables/HtmlTable.h"

namespace norlo {

class TTableBlock : public TBlock {
 public:
  // Makes the block for ATable, which it takes into its flow. TableLevel is
  // the reader's nesting depth of the table.
  TTableBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
              std::unique_ptr<THtmlTable> ATable, const TAttributeList& TableAttr, int TableLevel);

  THtmlTable* Table = nullptr;
  int WidthAttr = 0;  // outer width: pixels, or tenths of a percent when AsPercent
  bool AsPercent = false;
  platform::Color BkColor = platform::kColorNone;
  bool BkGnd = false;
  int HSpace = 0;  // 0..40
  int VSpace = 0;  // 0..200
  bool HasCaption = false;
  bool TableBorder = false;
  // The table's own alignment (Centered, Right or Left for none). It hides
  // the text alignment of the block's content, which the table does not use.
  JustifyType Justify = Left;
  int TableIndent = 0;  // shift right caused by left floats at the top, last layout

  // The outer width inside a caption wrapper; ExtMarg is the wrapper's side margins.
  int FindWidth1(int AWidth, int ExtMarg);

  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  void Place(TIndentManager& IMgr, int X, int XRef, int YRef) override;
  void AddSectionsToList() override;
  void MinMaxWidth(int& Min, int& Max) override;
  void PaintBlockBorder(platform::Canvas& Canvas, const platform::Rect& Outer,
                        const platform::Rect& Inner) override;
  int DefaultBorderWidth() const override { return Table ? Table->BorderWidth : 1; }
  int FindWidth(int AWidth, int AHeight, int AutoCount) override;
  bool IsTableBlock() const override { return true; }
  std::string_view ClassName() const override { return "TTableBlock"; }
};

}  // namespace norlo
