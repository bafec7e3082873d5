#pragma once
// The grid of a table element: a leaf item of its table block's flow that
// owns the rows, which own their cells, which own their content flows. The
// grid is completed once before its first width negotiation (spans clipped,
// holes filled with dummies, surplus columns trimmed, column information
// applied); every layout then computes the column widths and row heights
// afresh and places each cell's content.

#include <memory>
#include <vector>

#include "html/core/PageBudget.h"
#include "html/layout/FreeList.h"
#include "html/layout/SectionSubsBase.h"
#include "html/tables/CellList.h"
#include "html/tables/ColObj.h"
#include "html/tables/ColumnWidths.h"
#include "html/tables/RowExtents.h"
#include "platform/Color.h"

namespace norlo {

class TAttributeList;
class TProperties;

class THtmlTable : public TSectionSubsBase {
 public:
  // Spans are clamped to these, and the dummies that spans add to the grid
  // are counted against kMaxTableSpanPositions for all the tables of the
  // page together, so that absurd spans cannot make a small page allocate
  // millions of positions.
  static constexpr int kMaxColSpan = 1000;
  static constexpr int kMaxRowSpan = 65534;
  // Column information beyond this many columns is ignored.
  static constexpr int kMaxColumnInfo = 1000;

  THtmlTable(TSectionList* Master, const TAttributeList& Attr, TProperties& Prop);

  TFreeList<TCellList> Rows;
  bool ListsProcessed = false;
  int BorderWidth = 0;  // 0..100
  bool Float = false;
  int NumCols = 0;
  int TableWidth = 0;    // laid-out width, outer cell spacing included
  int tblWidthAttr = 0;  // width the table must take, 0 when free (set by its block)
  // Height the rows must fill, 0 when free (set by its block from the
  // table's own height, never from the height of the window or page).
  int tblHeightAttr = 0;
  bool UseAbsolute = false;
  int TableHeight = 0;
  int CellPadding = 1;        // 0..50
  int CellSpacing = 2;        // -1..100; -1 collapses the borders
  bool SpacingGiven = false;  // by the cellspacing attribute
  platform::Color BorderColor = platform::kColorNone;
  platform::Color BorderColorLight;
  platform::Color BorderColorDark;
  int DrawX = 0;  // left of the table where it is placed
  bool BkGnd = false;
  platform::Color BkColor = platform::kColorNone;
  std::vector<TColObj> ColInfo;  // emptied when the grid is completed
  ColumnWidths Cols;             // Widths, MinWidths, MaxWidths, Percents
  std::vector<int> Heights;
  int HeaderHeight = 0, HeaderRowCount = 0, FootHeight = 0, FootStartRow = -1, FootOffset = 0;
  bool HeadOrFoot = false;

  // Appends one column of column information.
  void DoColumns(int Width, bool AsPercent, AlignmentType VAlign, const std::u16string& Align);
  // Completes the grid (once).
  void AddDummyCells();

  // Column minima and maxima ignoring percentages (pixel-width tables).
  void GetMinMaxAbs(int& TotalMinWidth, int& TotalMaxWidth);
  // Column minima, maxima and percentages; TheWidth is what percentages refer to.
  void GetWidths(int& TotalMinWidth, int& TotalMaxWidth, int TheWidth);

  // Every cell's content first, then the cells' backgrounds, as layout asks.
  void RequestPictures() override;
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  int WidestForPercentages() const;
  void MinMaxWidth(int& Min, int& Max) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  void Place(TIndentManager& IMgr, int X, int XRef, int YRef) override;
  guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                      std::u16string& ATitle) override;
  bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const override;
  int FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const override;
  bool CursorToXY(int Cursor, int& X, int& Y) const override;
  bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const override;
  int FindString(int From, std::u16string_view ToFind, bool MatchCase) const override;
  void FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
               std::vector<int>& Out) const override;
  int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const override;
  int FindSourcePos(int DocPos) const override;
  int FindDocPos(int SourcePos, bool Prev) const override;
  void CopyToClipboard() const override;
  void ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out) override;
  void DumpTo(LayoutDump& Dump) const override;
  std::string_view ClassName() const override { return "THtmlTable"; }

  // The content flow of the cell (not a dummy) under X, Y in document
  // coordinates, with the cell's column; nullptr outside every cell.
  TCellObj* CellAt(int X, int Y, int* Column = nullptr) const;

 private:
  friend class TableFormattingContext;  // lays the grid out and keeps its geometry here
  void CopyRowsToClipboard(TSectionList& Root) const;
  void PlaceRowSpans(int R);
  void TrimColumns();
  void ApplyColumnInfo();

  // The cells that are not dummies, grouped by span (ascending) and in row
  // order within a span, for the passes that treat narrow spans first.
  struct SpanEntry {
    int Span;
    int Row;
    int Column;
  };
  std::vector<SpanEntry> CellsBySpan(bool ByRowSpan) const;

  // The count of span dummies the page's tables have added: the document
  // root's, or this table's own when it stands alone.
  int& SpanPositionsUsed();

  int FSpanPositions = 0;   // dummies added for spans, for a table without a root
  int FLeft = 0;            // X of the table at the last layout
  TRowExtents FRowExtents;  // where the rows lay at the last layout, for painting
};

}  // namespace norlo
