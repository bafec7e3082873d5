#pragma once
// Pages with tables built into the layout's document root and laid out on
// the headless backend (every character 8 pixels wide, a line 16 high at the
// default font), with a compact form of each table's grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/layout/Block.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "html/tables/HtmlTable.h"
#include "html/tables/TableBlock.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::test {

// The tables of a flow and of the flows below it, in document order.
inline void CollectTables(const TCellBasic& Flow, std::vector<THtmlTable*>& Out) {
  for (TSectionBase* item : Flow) {
    if (auto* table = dynamic_cast<THtmlTable*>(item)) {
      Out.push_back(table);
      for (TCellList* row : table->Rows)
        for (TCellObj* cell : *row)
          if (cell->Cell) CollectTables(*cell->Cell, Out);
    } else if (auto* block = dynamic_cast<TBlock*>(item)) {
      CollectTables(*block->MyCell, Out);
    }
  }
}

// The text of a flow: its sections' characters, trimmed, "." when none.
inline std::string FlowText(const TCellBasic& Flow) {
  std::string out;
  for (TSectionBase* item : Flow) {
    if (auto* s = dynamic_cast<TSection*>(item)) {
      out += platform::EncodeUtf8(s->BuffS);
    } else if (auto* b = dynamic_cast<TBlock*>(item)) {
      if (!dynamic_cast<TTableBlock*>(b)) out += FlowText(*b->MyCell);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out.empty() ? "." : out;
}

// Rows separated by " | ", positions by spaces: a cell as its text with
// "/cN" and "/rN" for spans, a dummy as "-".
inline std::string GridOf(const THtmlTable& Table) {
  std::string out;
  for (size_t r = 0; r < Table.Rows.Count(); ++r) {
    if (r) out += " | ";
    const TCellList& row = *Table.Rows[r];
    for (size_t c = 0; c < row.Count(); ++c) {
      const TCellObj& cell = *row[c];
      if (c) out += ' ';
      if (cell.IsDummy()) {
        out += '-';
        continue;
      }
      out += FlowText(*cell.Cell);
      if (cell.ColSpan > 1) out += "/c" + std::to_string(cell.ColSpan);
      if (cell.RowSpan > 1) out += "/r" + std::to_string(cell.RowSpan);
    }
  }
  return out;
}

class TablePageTest : public ::testing::Test {
 protected:
  // Builds the page and lays it out at Width; the body has no margins.
  void Build(const std::string& Html, int Width = 400) {
    root.Clear();
    root.SetFonts(u"Arial", u"Courier New", 12, 0, platform::Rgb(0, 0, 255), 0, 0,
                  platform::Rgb(255, 255, 255), false, true, platform::charset::kDefault, 0, 0);
    const std::u16string text =
        platform::DecodeUtf8Lenient("<body marginwidth=0 marginheight=0>" + Html);
    ParseHtmlDocument(text, root);
    Layout(Width);
  }
  int Layout(int Width) {
    int scroll = 0, curs = 0;
    height = root.DoLogic(0, Width, 0, 0, scroll, curs);
    return height;
  }
  std::vector<THtmlTable*> Tables() const {
    std::vector<THtmlTable*> out;
    CollectTables(root, out);
    return out;
  }
  THtmlTable& FirstTable() const {
    const auto all = Tables();
    if (all.empty()) throw std::runtime_error("no table");
    return *all.front();
  }
  TTableBlock& BlockOf(const THtmlTable& Table) const {
    return *dynamic_cast<TTableBlock*>(Table.FMyBlock);
  }

  platform::headless::HeadlessPlatform platform;
  TDocumentHost host;
  TSectionList root{&host};
  int height = 0;
};

}  // namespace norlo::test
