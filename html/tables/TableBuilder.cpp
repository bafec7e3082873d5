/*
 * Assembles a table block from a sequence of calls for columns, rows, cells and a caption. Opening
 * a cell or row first closes the one before it, and finished pieces move upwards: a cell into its
 * row, a row into the table or the list of footers, and the table block into the result of Finish.
 * Finish gives away the block that the other calls work on, so it must come last.
 */
#include "html/tables/TableBuilder.h"

#include "html/core/TAttributeList.h"
#include "html/layout/Block.h"
#include "html/layout/SectionList.h"
#include "html/styles/TProperties.h"
#include "html/tables/HtmlTable.h"
#include "html/tables/TableAndCaptionBlock.h"
#include "html/tables/TableBlock.h"

namespace norlo {

using P = PropIndices;

TTableBuilder::TTableBuilder(TSectionList& Master, TCellBasic& Outer, TProperties& Props,
                             const TAttributeList& Attr, int Depth, JustifyType Surroundings)
    : FMaster(Master), FOuter(Outer) {
  auto table = std::make_unique<THtmlTable>(&Master, Attr, Props);
  // The table block's flow takes ownership on the next statement; this pointer stays usable
  // through it.
  FTable = table.get();
  FTableBlock =
      std::make_unique<TTableBlock>(&Master, Props, &Outer, std::move(table), Attr, Depth);
  // The alignment around the table applies only if the table neither centres itself nor floats. It
  // must be settled before the wrapper is built, because the wrapper copies Justify.
  if (FTableBlock->Justify != Centered && !FTableBlock->Floats())
    FTableBlock->Justify = Surroundings;
  // Built before it is known whether a caption will come, since CaptionFlow needs the wrapper's
  // cell as owner.
  FWrapper =
      std::make_unique<TTableAndCaptionBlock>(&Master, Props, &Outer, Attr, FTableBlock.get());
}

TTableBuilder::~TTableBuilder() = default;

void TTableBuilder::AddColumns(int Width, bool AsPercent, AlignmentType VAlign,
                               const std::u16string& Align, int Count) {
  for (int i = 0; i < Count; ++i) FTable->DoColumns(Width, AsPercent, VAlign, Align);
}

const TColObj* TTableBuilder::NextColumn() {
  // Columns count only before the first cell, so they are all known here.
  if (!FManager && !FTable->ColInfo.empty())
    FManager = std::make_unique<TCellManager>(static_cast<int>(FTable->ColInfo.size()));
  if (!FManager) return nullptr;
  // The open row is not in Rows yet, so the number of finished rows is its index.
  const int c = FManager->FindColNum(static_cast<int>(FTable->Rows.Count()));
  if (c < 0 || c >= static_cast<int>(FTable->ColInfo.size())) return nullptr;
  return &FTable->ColInfo[static_cast<size_t>(c)];
}

void TTableBuilder::OpenRow(const TAttributeList* Attr, TProperties* Props, bool Hidden) {
  // A row still open is filed as a body row. For another section the caller has to call CloseRow
  // first.
  CloseRow(TBody);
  FRow = std::make_unique<TCellList>(Attr, Props);
  FRowHidden = Hidden;
}

void TTableBuilder::CloseRow(TRowType Section) {
  // The cell must go in before FRow is moved away, or CloseCell would start a new row for it.
  CloseCell();
  if (!FRow) return;
  std::unique_ptr<TCellList> row = std::move(FRow);
  // A hidden row is discarded here together with its cells.
  if (FRowHidden) return;
  row->RowType = Section;
  // Footer rows wait until Finish, so they end up below the body rows wherever they were opened.
  if (Section == TFoot)
    FFooters.push_back(std::move(row));
  else
    FTable->Rows.Add(std::move(row));
}

TCellBasic* TTableBuilder::OpenCell(TProperties& Props, const TAttributeList& Attr,
                                    AlignmentType VAlign, bool& PixelWidth) {
  CloseCell();
  // A cell outside any row starts a visible row without attributes.
  if (!FRow) {
    FRow = std::make_unique<TCellList>(nullptr, nullptr);
    FRowHidden = false;
  }
  // A bordered table gives its cells a frame one pixel wide with the opposite bevel, so an outset
  // table has inset cells. A style attribute on the cell turns this off, and otherwise only unset
  // slots are filled.
  if (!Attr.Find(StyleSy) && FTable->BorderWidth > 0) {
    BorderStyleType style = FTableBlock->BorderStyle;
    if (style == bssInset)
      style = bssOutset;
    else if (style == bssOutset)
      style = bssInset;
    const struct {
      P Style, Width, Color;
    } sides[] = {{P::BorderTopStyle, P::BorderTopWidth, P::BorderTopColor},
                 {P::BorderRightStyle, P::BorderRightWidth, P::BorderRightColor},
                 {P::BorderBottomStyle, P::BorderBottomWidth, P::BorderBottomColor},
                 {P::BorderLeftStyle, P::BorderLeftWidth, P::BorderLeftColor}};
    auto unset = [&Props](P slot) {
      const PropValue& v = Props[slot];
      return v.IsInt() && v.Int() == UnsetLength;
    };
    for (const auto& side : sides) {
      if (unset(side.Style)) Props.Assign(PropValue(static_cast<int32_t>(style)), side.Style);
      if (unset(side.Width)) Props.Assign(PropValue(int32_t{1}), side.Width);
      // Written as is: a colour is no length to clamp. Without a border
      // colour the slot stays unset and the cell's frame is silver.
      if (unset(side.Color) && FTable->BorderColor != platform::kColorNone)
        Props[side.Color] = PropValue::FromColor(FTable->BorderColor);
    }
  }
  FCell = std::make_unique<TCellObj>(&FMaster, VAlign, &Attr, &Props);
  PixelWidth = FCell->WidthAttr > 0 && !FCell->AsPercent;
  return FCell->Cell.get();
}

TCellBasic* TTableBuilder::OpenCellFlow() const {
  return FCell ? FCell->Cell.get() : nullptr;
}

void TTableBuilder::CloseCell() {
  if (!FCell) return;
  std::unique_ptr<TCellObj> cell = std::move(FCell);
  cell->Cell->CheckLastBottomMargin();
  if (!FRow) {
    FRow = std::make_unique<TCellList>(nullptr, nullptr);
    FRowHidden = false;
  }
  // The manager has to see the cell before the row takes ownership of it.
  if (FManager) FManager->AddCell(static_cast<int>(FTable->Rows.Count()), *cell);
  FRow->Add(std::move(cell));
}

TBlockCell* TTableBuilder::CaptionFlow(TProperties& Props, const TAttributeList& Attr) {
  // Later captions continue in the first one's flow, and their own properties and attributes are
  // not used.
  if (!FCaption)
    FCaption = std::make_unique<TBlock>(&FMaster, Props, FWrapper->MyCell.get(), &Attr);
  return FCaption->MyCell.get();
}

std::unique_ptr<TBlock> TTableBuilder::Finish(bool CaptionOnTop) {
  CloseRow(TBody);
  for (auto& row : FFooters) FTable->Rows.Add(std::move(row));
  FFooters.clear();
  FManager.reset();
  if (FCaption) {
    FWrapper->TopCaption = CaptionOnTop;
    // Has to come before the moves below, which leave FCaption empty.
    FWrapper->SetCaptionBlock(FCaption.get());
    TTableBlock* tableBlock = FTableBlock.get();
    // The table block was built with the outer cell as its owner, but now sits in the wrapper's
    // flow.
    tableBlock->OwnerCell = FWrapper->MyCell.get();
    if (CaptionOnTop) {
      FWrapper->MyCell->Add(std::move(FCaption), 0);
      FWrapper->MyCell->Add(std::move(FTableBlock), 0);
    } else {
      FWrapper->MyCell->Add(std::move(FTableBlock), 0);
      FWrapper->MyCell->Add(std::move(FCaption), 0);
    }
    return std::move(FWrapper);
  }
  // Must run while both blocks exist: it registers the wrapper's TableID for the table block
  // before the wrapper is freed.
  FWrapper->CancelUsage();
  FWrapper.reset();
  return std::move(FTableBlock);
}

}  // namespace norlo
