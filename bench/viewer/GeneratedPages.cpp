/*
 * Builds HTML pages in memory by appending strings, so the same arguments give the same bytes in
 * every run. Each page starts with Open and ends with kClose, and a loop between them adds
 * numbered elements. Some loops stop at a fixed or given count, others once the page has reached a
 * size in bytes. Text and numbers go in unescaped, so whatever is added to a page must already be
 * valid markup.
 */
#include "bench/viewer/GeneratedPages.h"

namespace norlo::bench {
namespace {

// Head is placed after the title as it stands; StyleRulesPage passes its whole style element this
// way.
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
    // Half the index is never beyond the current entry, so the link's target is already on the
    // page: entry 7 links to f3.
    Page += "<p>Returns the value of <b>entry " + N + "</b>; see <a href=\"#f" + std::to_string(I / 2) +
            "\">the related entry</a> and the notes below for the limits that apply.</p>";
    Page += "<ul><li>First parameter</li><li>Second parameter</li></ul>";
    if (I % 10 == 0) Page += "<pre>result = Function" + N + "(a, b);</pre>";
  }
  return Page + kClose;
}

std::string ReferencePage() {
  std::string Page = Open("API reference") +
                     "<h1>Functions</h1><p>Every function of the library, in the order of its header.</p>";
  // The size is checked only between entries, so the last one is finished and the page ends
  // slightly over the limit.
  for (int I = 0; Page.size() < 1500000; ++I) {
    const std::string N = std::to_string(I);
    // Scatters the links instead of pointing them at neighbours: entry 1 refers to 7, entry 200 to
    // 1400 % 997 = 403.
    const std::string M = std::to_string(I * 7 % 997);
    // A group's list opens at entry 0, 40, 80 and so on, and closes after the fortieth entry, at
    // 39, 79 and so on.
    if (I % 40 == 0) Page += "<h2><a name=\"group" + N + "\">Group " + N + "</a></h2><dl>";
    Page += "<dt><a name=\"nrl_call" + N + "\"><code>int nrl_call" + N +
            "(nrl_handle *h, const char *name, size_t len)</code></a></dt>";
    Page += "<dd>Reads the record named by <code>name</code> from the handle <code>h</code> and "
            "stores it in the buffer set by <a href=\"Buffers.html#nrl_set" + M +
            "\">nrl_set" + M + "</a>. Returns <code>NRL_OK</code> on success or one of the "
            "<a href=\"ErrorCodes.html\">error codes</a>; see also <a href=\"#nrl_call" + M +
            "\"><code>nrl_call" + M + "</code></a>.";
    Page += "<dl><dt><i>h</i></dt><dd>An open handle.</dd><dt><i>name</i></dt><dd>The record's "
            "name, <b>not</b> terminated.</dd><dt><i>len</i></dt><dd>Its length in bytes, at most "
            "<code>NRL_MAX_NAME</code>.</dd></dl>";
    Page += "<pre>nrl_handle *h = nrl_open(\"data.nrl\");\nif (nrl_call" + N +
            "(h, \"key\", 3) != NRL_OK)\n    report(nrl_last_error(h));\nnrl_close(h);</pre></dd>";
    if (I % 40 == 39) Page += "</dl>";
  }
  return Page + "</dl>" + kClose;
}

std::string TablePage(int Rows) {
  std::string Page = Open("Options") +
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
  // The std::string is needed: adding a char to a plain literal would move the pointer instead of
  // appending the letter.
  for (char L = 'A'; L <= 'Z'; ++L) Page += std::string("<td><a href=\"#") + L + "\">" + L + "</a></td>";
  Page += "</tr></table>";
  for (int I = 0; Page.size() < 70000; ++I) {
    if (I % 30 == 0) {
      // Thirty rows share a letter, so I = 60 gives C. The modulo keeps the letter within A to Z
      // however many rows the size limit lets through.
      const char L = static_cast<char>('A' + (I / 30) % 26);
      // Closes the previous letter's table. The first letter has none before it, and the last
      // table is closed after the loop.
      if (I > 0) Page += "</table>";
      Page += std::string("<h2><a name=\"") + L + "\">" + L + "</a></h2><table cellpadding=\"2\" width=\"100%\">";
    }
    const std::string N = std::to_string(I);
    Page += "<tr><td width=\"30%\"><a href=\"Functions.html#f" + N + "\">nrl_entry_" + N +
            "</a></td><td>Reads entry " + N + " of the catalogue</td></tr>";
  }
  return Page + "</table>" + kClose;
}

std::string OptionTablesPage(int Count) {
  std::string Page = Open("Options");
  for (int I = 0; I < Count; ++I) {
    const std::string N = std::to_string(I);
    Page += "<h3><a name=\"opt" + N + "\">Option " + N + "</a></h3><p>Sets how the session treats case " + N +
            ".</p><table border=\"1\" cellpadding=\"2\" cellspacing=\"0\"><tr><th>Value</th><th>Meaning</th></tr>";
    // Four value rows for each option, so the number of tables grows with Count while each table
    // keeps its shape.
    for (int V = 0; V < 4; ++V)
      Page += "<tr><td><code>NRL_OPT_" + N + "_" + std::to_string(V) + "</code></td><td>Mode " + std::to_string(V) +
              " of the option, as the session applies it.</td></tr>";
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
    Page += "<li><a href=\"Functions.html#f" + N + "\">Function" + N + "</a> reads entry " + N + "</li>";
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
      Page += "<li>Part " + std::to_string(J) + "<ul><li>First detail of " + N + "</li><li>Second detail of " +
              N + "</li></ul></li>";
    Page += "</ul></li>";
  }
  return Page + "</ul>" + kClose;
}

std::string FloatsPage(int Count) {
  std::string Page = Open("Floats");
  // Nothing clears the floats, so a box taller than its paragraph reaches down beside the next
  // one.
  for (int I = 0; I < Count; ++I)
    Page += "<div style=\"float: left; width: 40px; height: 30px; border: 1px solid black\"></div>"
            "<p>Paragraph " + std::to_string(I) +
            " flows beside its box and says what the function does and where its limits are.</p>";
  return Page + kClose;
}

std::string StyleRulesPage(int Count) {
  std::string Sheet = "<style>";
  // The sum always has six decimal digits, which also read as a hex colour: rule 5 gets #100005.
  // Colours repeat only after 900000 rules.
  for (int I = 0; I < Count; ++I)
    Sheet += ".c" + std::to_string(I) + " { color: #" + std::to_string(100000 + I % 900000) + "; }\n";
  std::string Page = Open("Style rules", Sheet + "</style>");
  // Rules and paragraphs grow together, so trying every rule on every paragraph would show as
  // quadratic: 1000 of each make a million pairs, 4000 make 16 million.
  for (int I = 0; I < Count; ++I)
    Page += "<p class=\"c" + std::to_string(I) + "\">Paragraph " + std::to_string(I) + " in its own colour.</p>";
  return Page + kClose;
}

}  // namespace norlo::bench
