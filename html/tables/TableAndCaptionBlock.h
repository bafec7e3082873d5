#pragma once
// The wrapper of a table with a caption: its flow holds the caption block
// and the table block in caption order. It carries the table's margins and
// alignment and is at least as wide as the caption's narrowest width, so a
// long caption wraps rather than widening the table, and a table narrower
// than its caption is centred under it.

#include <string>

#include "html/layout/Block.h"

namespace norlo {

class TTableBlock;

class TTableAndCaptionBlock : public TBlock {
 public:
  TTableAndCaptionBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
                        const TAttributeList& Attributes, TTableBlock* ATableBlock);

  bool TopCaption = true;
  TTableBlock* TableBlock = nullptr;
  TBlock* FCaptionBlock = nullptr;
  JustifyType Justify = Left;  // the table's own alignment, as on the table block
  std::u16string TableID;

  void SetCaptionBlock(TBlock* Value);
  // The wrapper is not needed (no caption): the table's id designates the
  // table block again before the wrapper is freed.
  void CancelUsage();

  int FindDocPos(int SourcePos, bool Prev) const override;
  void MinMaxWidth(int& Min, int& Max) override;
  int FindWidth(int AWidth, int AHeight, int AutoCount) override;
  bool MarginsMeetContent() const override { return false; }
  std::string_view ClassName() const override { return "TTableAndCaptionBlock"; }
};

}  // namespace norlo
