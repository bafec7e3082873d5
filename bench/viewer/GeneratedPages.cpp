/*
 * Builds HTML pages as strings, each stressing one kind of layout: long text, tables, lists,
 * floats, style rules, flex boxes and grids. The page functions share one frame: Open writes
 * everything up to the body, the function appends its content, and kClose ends the page. Content
 * depends only on the arguments and loop counters, so the same call gives the same bytes on each
 * run and timings can be compared. The shared style sheet is a separate text that its pages only
 * link to, and PeerPages gathers a labelled selection of the others.
 */
#include "bench/viewer/GeneratedPages.h"

namespace norlo::bench {
namespace {

// Title and Head go in as they are, without escaping, so they must already be valid HTML. The body
// is left open for the caller, who ends it with kClose.
std::string Open(const std::string& Title, const std::string& Head = {}) {
  return "<html><head><title>" + Title + "</title>" + Head + "</head><body>";
}

const std::string kClose = "</body></html>";

}  // namespace

std::string LargePage() {
  std::string Page = Open("Large reference");
  for (int I = 0; I < 1500; ++I) {
    const std::string N = std::to_string(I);
    Page += "<h3><a name=\"f" + N + "\">Function" + N + "</a></h3>";
    // Halving the number keeps the target on the page and at or before the entry itself: entry 7
    // links to f3, and entry 0 to itself.
    Page += "<p>Returns the value of <b>entry " + N + "</b>; see <a href=\"#f" +
            std::to_string(I / 2) +
            "\">the related entry</a> and the notes below for the limits that apply.</p>";
    Page += "<ul><li>First parameter</li><li>Second parameter</li></ul>";
    // One entry in ten gets a preformatted line, 150 in all.
    if (I % 10 == 0) Page += "<pre>result = Function" + N + "(a, b);</pre>";
  }
  return Page + kClose;
}

std::string ReferencePage() {
  std::string Page =
      Open("API reference") +
      "<h1>Functions</h1><p>Every function of the library, in the order of its header.</p>";
  // The size is tested before an entry is added and entries are never cut, so the page ends a
  // little over 1,500,000 bytes, and the number of entries follows from the length of their text.
  for (int I = 0; Page.size() < 1500000; ++I) {
    const std::string N = std::to_string(I);
    // Spreads the link targets over 0 to 996 instead of pointing at neighbours: entry 1 links to
    // 7, and entry 143 to 4, since 1001 leaves 4.
    const std::string M = std::to_string(I * 7 % 997);
    // A group holds 40 entries. Its definition list opens here at entry 0, 40, 80 and so on, and
    // is closed after the entry whose remainder is 39.
    if (I % 40 == 0) Page += "<h2><a name=\"group" + N + "\">Group " + N + "</a></h2><dl>";
    Page += "<dt><a name=\"nrl_call" + N + "\"><code>int nrl_call" + N +
            "(nrl_handle *h, const char *name, size_t len)</code></a></dt>";
    Page +=
        "<dd>Reads the record named by <code>name</code> from the handle <code>h</code> and "
        "stores it in the buffer set by <a href=\"Buffers.html#nrl_set" +
        M + "\">nrl_set" + M +
        "</a>. Returns <code>NRL_OK</code> on success or one of the "
        "<a href=\"ErrorCodes.html\">error codes</a>; see also <a href=\"#nrl_call" +
        M + "\"><code>nrl_call" + M + "</code></a>.";
    // This inner list sits inside the entry's dd, which stays open until after the example below,
    // so definition lists nest two deep.
    Page +=
        "<dl><dt><i>h</i></dt><dd>An open handle.</dd><dt><i>name</i></dt><dd>The record's "
        "name, <b>not</b> terminated.</dd><dt><i>len</i></dt><dd>Its length in bytes, at most "
        "<code>NRL_MAX_NAME</code>.</dd></dl>";
    Page += "<pre>nrl_handle *h = nrl_open(\"data.nrl\");\nif (nrl_call" + N +
            "(h, \"key\", 3) != NRL_OK)\n    report(nrl_last_error(h));\nnrl_close(h);</pre></dd>";
    if (I % 40 == 39) Page += "</dl>";
  }
  // The size limit can stop the loop inside a group, whose list is closed here.
  return Page + "</dl>" + kClose;
}

// The header row comes on top of Rows, so 0 gives a table with headings only.
std::string TablePage(int Rows) {
  std::string Page =
      Open("Options") +
      "<h1>Options</h1><table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"100%\">"
      "<tr><th>Name</th><th>Type</th><th>Description</th></tr>";
  for (int I = 0; I < Rows; ++I) {
    const std::string N = std::to_string(I);
    Page += "<tr><td><code>opt_" + N + "</code></td><td>int</td><td>Sets option " + N +
            "; see <a href=\"#o" + N + "\">the notes</a> for the values it takes.</td></tr>";
  }
  return Page + "</table>" + kClose;
}

std::string ReferenceIndexPage() {
  std::string Page = Open("Index") + "<h1>Index</h1><table width=\"100%\" cellspacing=\"2\"><tr>";
  for (char L = 'A'; L <= 'Z'; ++L)
    Page += std::string("<td><a href=\"#") + L + "\">" + L + "</a></td>";
  Page += "</tr></table>";
  // As in ReferencePage, the byte count ends the loop, here at the first row that reaches 70,000.
  for (int I = 0; Page.size() < 70000; ++I) {
    // Every 30 rows a new letter starts with its own heading and table. Row 30 opens B; the
    // remainder by 26 would lead back to A at row 780.
    if (I % 30 == 0) {
      const char L = static_cast<char>('A' + (I / 30) % 26);
      // The first group has no table before it to close; the last one is closed after the loop.
      if (I > 0) Page += "</table>";
      Page += std::string("<h2><a name=\"") + L + "\">" + L +
              "</a></h2><table cellpadding=\"2\" width=\"100%\">";
    }
    const std::string N = std::to_string(I);
    Page += "<tr><td width=\"30%\"><a href=\"Functions.html#f" + N + "\">nrl_entry_" + N +
            "</a></td><td>Reads entry " + N + " of the catalogue</td></tr>";
  }
  return Page + "</table>" + kClose;
}

// Many small tables rather than one large one: each has a heading row and four value rows, so a
// Count of 300 gives 300 tables with 1,500 rows.
std::string OptionTablesPage(int Count) {
  std::string Page = Open("Options");
  for (int I = 0; I < Count; ++I) {
    const std::string N = std::to_string(I);
    Page += "<h3><a name=\"opt" + N + "\">Option " + N +
            "</a></h3><p>Sets how the session treats case " + N +
            ".</p><table border=\"1\" cellpadding=\"2\" "
            "cellspacing=\"0\"><tr><th>Value</th><th>Meaning</th></tr>";
    for (int V = 0; V < 4; ++V)
      Page += "<tr><td><code>NRL_OPT_" + N + "_" + std::to_string(V) + "</code></td><td>Mode " +
              std::to_string(V) + " of the option, as the session applies it.</td></tr>";
    Page += "</table>";
  }
  return Page + kClose;
}

std::string ParagraphsPage(int Count) {
  std::string Page = Open("Paragraphs");
  for (int I = 0; I < Count; ++I)
    Page += "<p>Paragraph " + std::to_string(I) +
            " of the page says what the function does and where its limits are.</p>";
  return Page + kClose;
}

std::string ListItemsPage(int Count) {
  std::string Page = Open("Index") + "<ul>";
  for (int I = 0; I < Count; ++I) {
    const std::string N = std::to_string(I);
    Page += "<li><a href=\"Functions.html#f" + N + "\">Function" + N + "</a> reads entry " + N +
            "</li>";
  }
  return Page + "</ul>" + kClose;
}

std::string NestedListsPage(int Count) {
  std::string Page = Open("Nested lists") + "<ul>";
  // Seven items a group: one outer, two middle, four inner.
  for (int I = 0; I < Count / 7; ++I) {
    const std::string N = std::to_string(I);
    Page += "<li>Group " + N + "<ul>";
    for (int J = 0; J < 2; ++J)
      Page += "<li>Part " + std::to_string(J) + "<ul><li>First detail of " + N +
              "</li><li>Second detail of " + N + "</li></ul></li>";
    Page += "</ul></li>";
  }
  return Page + "</ul>" + kClose;
}

// Each paragraph follows a small left float, so its lines have to be fitted around the box, and
// boxes may still reach down beside later paragraphs.
std::string FloatsPage(int Count) {
  std::string Page = Open("Floats");
  for (int I = 0; I < Count; ++I)
    Page +=
        "<div style=\"float: left; width: 40px; height: 30px; border: 1px solid black\"></div>"
        "<p>Paragraph " +
        std::to_string(I) +
        " flows beside its box and says what the function does and where its limits are.</p>";
  return Page + kClose;
}

std::string StyleRulesPage(int Count) {
  std::string Sheet = "<style>";
  // The number stays between 100000 and 999999, always six digits and so a valid hex colour: rule
  // 5 gives #100005. Colours repeat only after 900,000 rules.
  for (int I = 0; I < Count; ++I)
    Sheet +=
        ".c" + std::to_string(I) + " { color: #" + std::to_string(100000 + I % 900000) + "; }\n";
  std::string Page = Open("Style rules", Sheet + "</style>");
  // Each paragraph uses a rule of its own, so rules and elements grow together. A cascade that
  // tried every rule on every paragraph would make Count times Count tests.
  for (int I = 0; I < Count; ++I)
    Page += "<p class=\"c" + std::to_string(I) + "\">Paragraph " + std::to_string(I) +
            " in its own colour.</p>";
  return Page + kClose;
}

// All items share one wrapping container, so the line breaking and the sharing out of free width
// run over the whole Count at once.
std::string FlexItemsPage(int Count) {
  std::string Page = Open("Flex items",
                          "<style>.bar { display: flex; flex-wrap: wrap; gap: 4px 8px }"
                          " .bar > div { flex: 1 1 120px; padding: 2px; border: 1px solid #ccc }"
                          "</style>");
  Page += "<div class=\"bar\">";
  for (int I = 0; I < Count; ++I)
    Page += "<div>Item " + std::to_string(I) + " <a href=\"#i" + std::to_string(I) +
            "\">opens</a></div>";
  return Page + "</div>" + kClose;
}

std::string NestedFlexPage(int Depth) {
  std::string Page = Open("Nested flex", "<style>.f { display: flex; padding-left: 1px }</style>");
  // The 100 chains stand side by side, so Depth alone sets the nesting. A Depth of 3 makes 300
  // flex containers, each inner one set in by another pixel; a Depth of 0 leaves 100 plain
  // paragraphs.
  for (int Chain = 0; Chain < 100; ++Chain) {
    for (int D = 0; D < Depth; ++D)
      Page += "<div class=\"f\"><span>L" + std::to_string(D) + "</span>";
    Page += "<p>Chain " + std::to_string(Chain) + " ends in a paragraph of text.</p>";
    // Closes as many divs as the chain opened, so that the next chain starts at the body again.
    for (int D = 0; D < Depth; ++D) Page += "</div>";
  }
  return Page + kClose;
}

// Items counts cells, not rows. The cells are direct children of one grid and fall into rows of
// three only by automatic placement, so a count that is no multiple of 3 leaves the last row
// short.
std::string GridSummaryPage(int Items) {
  std::string Page =
      Open("Grid summary",
           "<style>.summary { display: grid; grid-template-columns: minmax(15%, max-content) "
           "minmax(15%, max-content) minmax(15%, auto) }"
           " .summary > div { padding: 3px 6px } .odd { background: #eef }</style>");
  Page += "<div class=\"summary\">";
  for (int I = 0; I < Items; ++I) {
    // The three cells of a row share this number: items 3, 4 and 5 all belong to row 1, which is
    // shaded as an odd row.
    const std::string N = std::to_string(I / 3);
    const char* Row = (I / 3) % 2 ? " class=\"odd\"" : "";
    switch (I % 3) {
      case 0: Page += std::string("<div") + Row + "><code>static int</code></div>"; break;
      case 1:
        Page += std::string("<div") + Row + "><code><a href=\"#m" + N + "\">method" + N +
                "</a>(int x)</code></div>";
        break;
      default:
        Page += std::string("<div") + Row + ">Returns the value of entry " + N + ".</div>";
        break;
    }
  }
  return Page + "</div>" + kClose;
}

// The same cell texts as GridSummaryPage, in table markup, so the two layouts can be compared.
// Rows are always whole here: 4 items give two full rows against the grid's four cells, so the
// pages match only for multiples of 3.
std::string GridSummaryAsTablePage(int Items) {
  std::string Page = Open("Table summary");
  Page += "<table cellpadding=\"3\" cellspacing=\"0\" width=\"100%\">";
  for (int I = 0; I < Items; I += 3) {
    const std::string N = std::to_string(I / 3);
    Page += "<tr><td><code>static int</code></td><td><code><a href=\"#m" + N + "\">method" + N +
            "</a>(int x)</code></td><td>Returns the value of entry " + N + ".</td></tr>";
  }
  return Page + "</table>" + kClose;
}

std::string GridAreasPage(int Rows) {
  std::string Areas, Items;
  for (int R = 0; R < Rows; ++R) {
    const std::string N = std::to_string(R);
    // Adds one quoted string per grid row, naming its two areas: two rows give "n0 d0" "n1 d1".
    // The names must agree with the grid-area values of the items below.
    Areas += "\"n" + N + " d" + N + "\" ";
    // The description is written before its name although it belongs in the right column, so only
    // the named areas, not the source order, put the items in place.
    Items += "<div style=\"grid-area: d" + N + "\">Description of entry " + N + ".</div>";
    Items +=
        "<div style=\"grid-area: n" + N + "\"><a href=\"#e" + N + "\">entry" + N + "</a></div>";
  }
  std::string Page = Open("Grid areas",
                          "<style>.frame { display: grid; grid-template-columns: "
                          "200px 1fr; grid-template-areas: " +
                              Areas + "}</style>");
  return Page + "<div class=\"frame\">" + Items + "</div>" + kClose;
}

// Differs from ParagraphsPage in that each paragraph's text ends inside a link, with nothing
// between the end of the link and the end of the paragraph.
std::string LinkEndedParagraphsPage(int Count) {
  std::string Page = Open("Paragraphs with links");
  for (int I = 0; I < Count; ++I) {
    const std::string N = std::to_string(I);
    Page += "<p>Paragraph " + N +
            " says what the function does; its limits are in <a href=\"Limits.html#l" + N +
            "\">limit " + N + "</a></p>";
  }
  return Page + kClose;
}

// The order of the link rules matters: a:hover has the same specificity as a:link and a:visited,
// so it has to come after them to win. The class names are those SharedSheetPage writes.
std::string SharedSheet() {
  return "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; color: #202020; "
         "background-color: #ffffff; margin: 8px 12px }\n"
         "h1 { font-size: 16pt; color: #103060; border-bottom: 1px solid #103060; margin-top: 4px "
         "}\n"
         "h2 { font-size: 12pt; color: #103060; margin: 14px 0 4px 0 }\n"
         "p { margin: 4px 0 6px 0; line-height: 1.3 }\n"
         "a:link { color: #0040a0; text-decoration: none }\n"
         "a:visited { color: #602080 }\n"
         "a:hover { color: #c03000; text-decoration: underline }\n"
         "code, pre, tt { font-family: \"Courier New\", monospace; font-size: 9pt }\n"
         "pre { background-color: #f2f4f8; border: 1px solid #c0c8d8; padding: 6px; margin: 6px 0 "
         "}\n"
         "table.params { border-collapse: collapse; width: 100% }\n"
         "table.params th { background-color: #dde4f0; text-align: left; padding: 3px 6px; "
         "border: 1px solid #a0a8c0 }\n"
         "table.params td { padding: 3px 6px; border: 1px solid #c0c8d8; vertical-align: top }\n"
         "div.header { background-color: #103060; color: #ffffff; padding: 4px 8px }\n"
         "div.header a { color: #ffffff }\n"
         ".syntax { font-weight: bold; margin-left: 16px }\n"
         ".note { background-color: #fff8d8; border-left: 4px solid #e0b020; padding: 4px 8px; "
         "margin: 8px 0 }\n"
         ".deprecated { color: #a00000; font-style: italic }\n"
         "ul.seealso { margin-top: 2px; list-style-type: square }\n"
         "ul.seealso li { margin-bottom: 2px }\n"
         "div.footer { font-size: 8pt; color: #606060; border-top: 1px solid #c0c0c0; margin-top: "
         "16px; "
         "padding-top: 4px }\n"
         "@media print { div.header, div.footer { display: none } }\n";
}

std::string SharedSheetPage(int Index) {
  const std::string N = std::to_string(Index);
  // Page 0 has no page before it and links to itself; the next link has no upper bound, as the
  // function is not told how many pages there are.
  const std::string Prev = std::to_string(Index > 0 ? Index - 1 : 0);
  const std::string Next = std::to_string(Index + 1);
  // The page carries no rules of its own, so it shows its styles only if SharedSheet's text can be
  // loaded under SharedSheetName.
  std::string Page =
      Open("nrl_call" + N, std::string("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                               SharedSheetName + "\">");
  Page += "<div class=\"header\"><a href=\"NorloAPI_Index.html\">Index</a> | <a href=\"Call" +
          Prev + ".html\">Previous</a> | <a href=\"Call" + Next + ".html\">Next</a></div>";
  Page +=
      "<h1>nrl_call" + N + "</h1><p>Reads record " + N +
      " of the catalogue into the buffer the session set, and reports how much of it arrived.</p>";
  Page += "<h2>Syntax</h2><pre>int nrl_call" + N +
          "(nrl_handle *h, const char *name, size_t len);</pre>";
  Page +=
      "<h2>Parameters</h2><table class=\"params\"><tr><th>Name</th><th>Meaning</th></tr>"
      "<tr><td><code>h</code></td><td>An open handle.</td></tr>"
      "<tr><td><code>name</code></td><td>The record's name, <b>not</b> terminated.</td></tr>"
      "<tr><td><code>len</code></td><td>Its length in bytes, at most "
      "<code>NRL_MAX_NAME</code>.</td></tr>"
      "</table>";
  Page +=
      "<h2>Return value</h2><p><code>NRL_OK</code> on success, or one of the <a "
      "href=\"ErrorCodes.html\">"
      "error codes</a>.</p>";
  // The optional blocks make pages of one set differ: every third has a note, every seventh a
  // deprecation line, and pages 0, 21 and 42 have both.
  if (Index % 3 == 0)
    Page += "<div class=\"note\">The buffer must stay valid until the call returns.</div>";
  if (Index % 7 == 0)
    Page += "<p class=\"deprecated\">Deprecated: use nrl_call" + Next + " instead.</p>";
  Page += "<h2>See also</h2><ul class=\"seealso\"><li><a href=\"Call" + Prev + ".html\">nrl_call" +
          Prev + "</a></li><li><a href=\"Call" + Next + ".html\">nrl_call" + Next +
          "</a></li><li><a href=\"Buffers.html\">Buffers</a></li></ul>";
  Page += "<div class=\"footer\">Generated reference, page " + N + ".</div>";
  return Page + kClose;
}

// Every page is built anew and held in memory at each call, so callers do best to call once and
// keep the result.
std::vector<GeneratedPage> PeerPages() {
  std::vector<GeneratedPage> Pages = {{"ReferenceIndex", ReferenceIndexPage()},
                                      {"Paragraphs10k", ParagraphsPage(10000)},
                                      {"ListItems10k", ListItemsPage(10000)},
                                      {"OptionTables300", OptionTablesPage(300)},
                                      {"FlexItems10k", FlexItemsPage(10000)}};
  // The label is cut to whole thousands, so 10000 becomes Table10k; a count such as 10500 would
  // get the same label.
  for (int Rows : {10000, 20000, 40000})
    Pages.push_back({"Table" + std::to_string(Rows / 1000) + "k", TablePage(Rows)});
  return Pages;
}

}  // namespace norlo::bench
