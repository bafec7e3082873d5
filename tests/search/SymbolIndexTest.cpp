// The index of API symbols: which titles, headings and definition terms
// name a symbol, and what a query finds first on pages shaped as
// documentation generators write them.
#include <gtest/gtest.h>

#include "platform/CodePages.h"
#include "search/SymbolName.h"
#include "tests/search/SearchArchiveFixture.h"

namespace norlo::search::test {
namespace {

TEST(SymbolIndexTest, TitlesAndHeadingsThatNameOneIdentifierAreSymbols) {
  const struct {
    const char* Text;
    const char* Name;  // nullptr: no symbol
    SymbolKind Kind;
  } Cases[] = {
      {"NorloOpenSession", "NorloOpenSession", SymbolKind::Unknown},
      {"NorloOpenSession function", "NorloOpenSession", SymbolKind::Function},
      {"class std::vector", "std::vector", SymbolKind::Type},
      {"std::vector<T>::insert", "std::vector::insert", SymbolKind::Unknown},
      {"\xE2\x97\x86 emplace_back()", "emplace_back", SymbolKind::Function},
      {"g_variant_new ()", "g_variant_new", SymbolKind::Function},
      {"fs.readFileSync(path[, options])#", "fs.readFileSync", SymbolKind::Function},
      {"Function: xsltApplyStylesheet", "xsltApplyStylesheet", SymbolKind::Function},
      {"NORLO_E_BUSY", "NORLO_E_BUSY", SymbolKind::Constant},
      {"macro MAX", "MAX", SymbolKind::Macro},
      {"p->next", "p->next", SymbolKind::Unknown},
      {"INT64", "INT64", SymbolKind::Unknown},
      // Prose and lists of symbols are not symbols.
      {"Overview", nullptr, {}},
      {"Session functions", nullptr, {}},
      {"Open a session", nullptr, {}},
      {"NorloOpenSession and NorloCloseSession", nullptr, {}},
      {"", nullptr, {}},
  };
  for (const auto& Case : Cases) {
    const std::optional<SymbolName> Got = SymbolNameIn(Case.Text);
    ASSERT_EQ(Got.has_value(), Case.Name != nullptr) << Case.Text;
    if (!Got) continue;
    EXPECT_EQ(Got->Name, Case.Name) << Case.Text;
    EXPECT_EQ(Got->Kind, Case.Kind) << Case.Text;
  }
  // Anchors on definition terms: the text there must start with the name.
  EXPECT_EQ(SymbolNameAt("E_BUSY", "NORLO_E_BUSY -3 the store is busy")->Name, "NORLO_E_BUSY");
  EXPECT_EQ(SymbolNameAt("mod.func", "mod.func(a, b) Does it.")->Kind, SymbolKind::Function);
  EXPECT_FALSE(SymbolNameAt("top", "Overview of the API"));
  EXPECT_FALSE(SymbolNameAt("Top", "Topics"));  // a start is not a part
}

const IndexedArchive& Generated() {
  static const IndexedArchive Archive(Members{
      // A class page with member headings (as C++ reference generators write them).
      {"Vector.html",
       TitledPage("std::vector",
                  "<h1>std::vector</h1><p>A sequence container.</p>"
                  "<h2 id=insert>std::vector&lt;T&gt;::insert</h2><p>Inserts elements.</p>"
                  "<h2 id=emplace_back>std::vector::emplace_back</h2><p>Appends.</p>")},
      // Definition terms with ids (as Python and Java generators write them).
      {"List.html",
       TitledPage("Lists",
                  "<dl><dt id=\"java.util.ArrayList.add\">java.util.ArrayList.add(E e)</dt>"
                  "<dd>Appends the element to the end of this list.</dd></dl>")},
      // A C library's function headings with an anchor inside.
      {"GVariant.html", TitledPage("GVariant",
                                   "<h3><a name=\"g-variant-new\"></a>g_variant_new ()</h3>"
                                   "<p>Creates a new GVariant instance.</p>")},
      // A table of constants, each row named.
      {"Errors.html", TitledPage("Error codes",
                                 "<table><tr id=E_BUSY><td>NORLO_E_BUSY</td><td>busy</td></tr>"
                                 "<tr id=E_NOTFOUND><td>NORLO_E_NOTFOUND</td><td>missing</td></tr>"
                                 "</table>")},
      // The same function documented on two pages.
      {"Files.html", TitledPage("Files", "<h2 id=open>open()</h2><p>Opens a file.</p>")},
      {"Sockets.html", TitledPage("Sockets", "<h2 id=open>open()</h2><p>Opens a socket.</p>")},
      // Prose that says the words often.
      {"Notes.html", TitledPage("Notes",
                                "<p>To insert, insert and insert again; open, open, open; a busy "
                                "variant of new vectors.</p>")},
  });
  return Archive;
}

TEST(SymbolIndexTest, ASymbolIsFoundByNameQualifiedSuffixAndLetters) {
  const struct {
    const char* Query;
    const char* First;       // the first hit
    const char16_t* Symbol;  // its name
    const char16_t* Kind;
  } Cases[] = {
      {"insert", "symbol Vector.html#insert", u"std::vector::insert", u""},
      {"vector::insert", "symbol Vector.html#insert", u"std::vector::insert", u""},
      {"std::vector::ins", "symbol Vector.html#insert", u"std::vector::insert", u""},
      {"emplace", "symbol Vector.html#emplace_back", u"std::vector::emplace_back", u""},
      {"NORLO_E_BUSY", "symbol Errors.html#E_BUSY", u"NORLO_E_BUSY", u"constant"},
      {"e_busy", "symbol Errors.html#E_BUSY", u"NORLO_E_BUSY", u"constant"},
      {"g_variant_new", "symbol GVariant.html#g-variant-new", u"g_variant_new", u"function"},
      {"variant_new ", "symbol GVariant.html#g-variant-new", u"g_variant_new", u"function"},
      {"arraylist.add", "symbol List.html#java.util.ArrayList.add", u"java.util.ArrayList.add",
       u"function"},
      {"vecins", "symbol Vector.html#insert", u"std::vector::insert", u""},
      {"std::vector", "symbol Vector.html", u"std::vector", u""},
      // A phrase is no symbol: its page comes by its text.
      {"\"appends the element\"", "text List.html#java.util.ArrayList.add", u"", u""},
  };
  for (const auto& Case : Cases) {
    const std::vector<SearchHit> Hits = Generated().Search(Case.Query);
    ASSERT_FALSE(Hits.empty()) << Case.Query;
    EXPECT_EQ(Describe(Hits.front()), Case.First) << Case.Query;
    EXPECT_EQ(Hits.front().Symbol, Case.Symbol) << Case.Query;
    EXPECT_EQ(Hits.front().SymbolKind, Case.Kind) << Case.Query;
  }
}

TEST(SymbolIndexTest, ANameOnSeveralPagesIsOneHitWithATopicEach) {
  const std::vector<SearchHit> Hits = Generated().Search("open");
  ASSERT_FALSE(Hits.empty());
  const SearchHit& Open = Hits.front();
  EXPECT_EQ(Open.Found, SearchHit::Kind::Symbol);
  EXPECT_EQ(Open.SymbolKind, u"function");
  ASSERT_EQ(Open.Topics.size(), 2u);
  EXPECT_EQ(Open.Topics[0].Target(), u"Files.html#open");
  EXPECT_EQ(Open.Topics[1].Target(), u"Sockets.html#open");
  EXPECT_EQ(Open.Topics[1].PageTitle, u"Sockets");
  // Their pages are not listed again; the prose page follows.
  for (std::size_t K = 1; K < Hits.size(); ++K) {
    EXPECT_NE(Hits[K].Page, u"Files.html");
    EXPECT_NE(Hits[K].Page, u"Sockets.html");
  }
  EXPECT_EQ(Describe(Hits.back()), "text Notes.html");
}

}  // namespace
}  // namespace norlo::search::test
