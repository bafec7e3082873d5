#pragma once
// What the document reader builds for one table element while it reads it:
// the table with its block and caption wrapper, the open row and cell, the
// footer rows kept for the end, the caption block and the column occupancy.
// The reader drives it symbol by symbol; Finish hands over the block that
// joins the outer flow. Until then everything it made belongs to it, so a
// read that stops half-way frees what it built.

#include <memory>
#include <string>
#include <vector>

#include "html/layout/JustifyType.h"
#include "html/tables/CellList.h"
#include "html/tables/CellManager.h"
#include "html/tables/ColObj.h"

namespace norlo {

class TAttributeList;
class TBlock;
class TBlockCell;
class TCellBasic;
class TProperties;
class TSectionList;
class TTableAndCaptionBlock;
class TTableBlock;
class THtmlTable;

class TTableBuilder {
 public:
  // Props are the table element's; Surroundings the alignment of the text
  // around the table (a table that neither floats nor is centred takes it).
  TTableBuilder(TSectionList& Master, TCellBasic& Outer, TProperties& Props,
                const TAttributeList& Attr, int Depth, JustifyType Surroundings);
  ~TTableBuilder();
  TTableBuilder(const TTableBuilder&) = delete;
  TTableBuilder& operator=(const TTableBuilder&) = delete;

  // Column information from a col element, Count times.
  void AddColumns(int Width, bool AsPercent, AlignmentType VAlign, const std::u16string& Align,
                  int Count);
  // The column the next cell of the open row lands in, when the table has
  // column information; nullptr otherwise.
  const TColObj* NextColumn();

  bool HasOpenRow() const { return FRow != nullptr; }
  void OpenRow(const TAttributeList* Attr, TProperties* Props, bool Hidden);
  // Ends the open row (and its open cell); a hidden row is dropped.
  void CloseRow(TRowType Section);
  // Opens a cell on the cell element's properties (a table with a border
  // gives cells without a style attribute its default inset frame first);
  // returns its flow. PixelWidth tells whether the cell has a pixel width.
  TCellBasic* OpenCell(TProperties& Props, const TAttributeList& Attr, AlignmentType VAlign,
                       bool& PixelWidth);
  // Ends the open cell: it joins the open row.
  void CloseCell();
  bool HasOpenCell() const { return FCell != nullptr; }
  TCellBasic* OpenCellFlow() const;
  // The caption's flow, made by the first caption.
  TBlockCell* CaptionFlow(TProperties& Props, const TAttributeList& Attr);
  // Closes what is open, puts the footer rows last and returns the block for
  // the outer flow: the caption wrapper, or the table block alone.
  std::unique_ptr<TBlock> Finish(bool CaptionOnTop);

  THtmlTable& Table() const { return *FTable; }
  TCellBasic& Outer() const { return FOuter; }
  TTableBlock& Block() const { return *FTableBlock; }

 private:
  TSectionList& FMaster;
  TCellBasic& FOuter;
  THtmlTable* FTable = nullptr;
  std::unique_ptr<TTableBlock> FTableBlock;
  std::unique_ptr<TTableAndCaptionBlock> FWrapper;
  std::unique_ptr<TBlock> FCaption;
  std::unique_ptr<TCellList> FRow;
  bool FRowHidden = false;
  std::unique_ptr<TCellObj> FCell;
  std::vector<std::unique_ptr<TCellList>> FFooters;
  std::unique_ptr<TCellManager> FManager;
};

}  // namespace norlo
