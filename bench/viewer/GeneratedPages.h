#pragma once
// Pages the viewer benchmarks generate, each grown by a count so that the same
// kind of page can be measured at several lengths.

#include <string>
#include <vector>

namespace norlo::bench {

// A reference page of 1500 entries: headings, paragraphs with links, lists, code.
std::string LargePage();
// About 1.5 MB of definition lists, as a big API reference comes.
std::string ReferencePage();
// A parameter table of Rows rows, as reference pages list their options.
std::string TablePage(int Rows);
// A reference index of about 70 KB: a navigation table of letters, then for
// each letter a table of linked names with a line of description.
std::string ReferenceIndexPage();
// Count small option tables (about 1 KB each) under their headings.
std::string OptionTablesPage(int Count);
// Count paragraphs of about 80 characters of plain text.
std::string ParagraphsPage(int Count);
// One list of Count items, each a link with a short description.
std::string ListItemsPage(int Count);
// Count items in lists three deep: every item of the outer list holds a list
// whose items hold a list again.
std::string NestedListsPage(int Count);
// Count paragraphs, each beside a small floating box.
std::string FloatsPage(int Count);
// Count class rules in a style sheet and a paragraph for each that one of them
// matches.
std::string StyleRulesPage(int Count);
// Count paragraphs of text, each ending in a link.
std::string LinkEndedParagraphsPage(int Count);

// A member summary laid out as a grid of Items cells in three columns (the
// columns as a current Java reference sizes them), the same cells as a table
// (for the peers that lay no grids out), and a page frame of Rows rows of
// named areas, each item placed by its area's name.
std::string GridSummaryPage(int Items);
std::string GridSummaryAsTablePage(int Items);
std::string GridAreasPage(int Rows);
// Count flex items of text and a link each in one container whose rows wrap.
std::string FlexItemsPage(int Count);
// 100 chains of flex containers, each Depth deep around a line of text; every
// container also holds a short label beside the next one.
std::string NestedFlexPage(int Depth);

// A generated page under the name the benchmarks report it by.
struct GeneratedPage {
  std::string Name;
  std::string Html;
};

// The single generated pages the peer table compares load on: the reference index,
// 10,000 paragraphs, 10,000 linked list items, 300 option tables and tables of 10,000,
// 20,000 and 40,000 rows.
std::vector<GeneratedPage> PeerPages();

// The number of pages in the set that shares one sheet.
inline constexpr int kSharedSheetPages = 358;

// A set of small pages of one generator, all linking the same sheet of about 1.5 KB
// by the name SharedSheetName: page Index of the set, and the sheet itself.
inline constexpr char SharedSheetName[] = "api.css";
std::string SharedSheet();
std::string SharedSheetPage(int Index);

}  // namespace norlo::bench
