#pragma once
// How much one page may make the viewer build, lay out and paint. Real
// reference pages stay far below every figure here; a page that crosses one
// (a generated dump, a damaged member, a hostile file) is cut where it
// crosses it, so that loading it takes bounded time and memory and the window
// stays usable:
//  - past Elements start tags, tags are read as absent: the rest of the page
//    flows on as plain text in the element that was open at the cut;
//  - past Characters characters of text, the rest of the page is dropped;
//  - past TableCells cells, the rest of the table that crosses the budget is
//    dropped (its text included) and the page goes on after it;
//  - past InlineBoxes elements that stand as boxes of their own (inline
//    blocks, floating inline elements), further ones are read as the plain
//    inline elements they are, which cost far less;
//  - past FlexItems items of flex containers, the container that crosses the
//    budget and every later one lay their items out one below the other, as
//    blocks do, which costs one layout an item;
//  - past GridItems items of grid containers, likewise for grids;
//  - once the distinct pictures the page shows would hold more than
//    PicturePixels pixels (an animation counts each of its frames), that
//    picture and every later new one show the broken picture sign instead.
// A page cut by the builder ends in a notice that says so. The rules of a
// page's style sheets have a budget of their own (StyleBudget).
//
// The figures hold whole the longest table a generated reference has: 40,000
// rows of three cells with a code name and a link in each row, which is
// 240,000 start tags, 120,000 cells and 2.7 million characters, built and laid
// out in under 450 MB. At the element budget the costliest kind of page (one
// paragraph per tag) takes about 800 MB, so the figures are not raised further.
//
// The fixed bounds below them keep nesting and spans from exhausting the
// stack or making a small page allocate millions of objects.

#include <cstdint>

namespace norlo {

struct PageBudget {
  static constexpr int kElements = 300'000;
  static constexpr int kCharacters = 4'000'000;
  static constexpr int kTableCells = 150'000;
  static constexpr std::int64_t kPicturePixels = 64LL * 1024 * 1024;  // 256 MiB of pixels
  static constexpr int kInlineBoxes = 50'000;                         // about 4 KB each
  static constexpr int kFlexItems = 100'000;  // about 300 bytes each, and a measuring layout
  static constexpr int kGridItems = 150'000;  // as many as table cells: a summary as long

  int Elements = kElements;
  int Characters = kCharacters;
  int TableCells = kTableCells;
  std::int64_t PicturePixels = kPicturePixels;
  int InlineBoxes = kInlineBoxes;
  int FlexItems = kFlexItems;
};

// Readers of the builder open at once (lists in lists, divisions in divisions).
inline constexpr int kMaxReaderNesting = 200;
// Open elements on the builder's property stack, the base included.
inline constexpr int kMaxOpenElements = 400;
// Tables nested in tables.
inline constexpr int kMaxTableDepth = 10;
// Depth of every walk through nested blocks in layout, painting and queries.
inline constexpr int kMaxBlockNesting = 200;
// Grid positions that column and row spans add to all the tables of a page.
inline constexpr int kMaxTableSpanPositions = 200'000;

}  // namespace norlo
