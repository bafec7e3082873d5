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

TEST(SymbolIndexTest, TheMarkupAroundANameSaysWhatItIs) {
  const struct {
    const char* Anchor;
    const char* Text;
    SymbolKind Markup;  // what the list around a definition term says
    const char* Name;   // nullptr: no symbol
    SymbolKind Kind;
  } Anchors[] = {
      // Definition lists classed by the generator ("py method", "py attribute").
      {"pytest.Cache.get", "get(key, default)", SymbolKind::Function, "pytest.Cache.get",
       SymbolKind::Function},
      {"pytest.Pytester.plugins", "plugins: List[str]", SymbolKind::Member,
       "pytest.Pytester.plugins", SymbolKind::Member},
      {"cachedir", "cachedir Path", SymbolKind::Member, "cachedir", SymbolKind::Member},
      {"pytest.MonkeyPatch", "final class MonkeyPatch[source]", SymbolKind::Unknown,
       "pytest.MonkeyPatch", SymbolKind::Type},
      {"pytest.Cache", "final static async class Cache", SymbolKind::Unknown, nullptr, {}},
      {"cachedir", "cachedir Path", SymbolKind::Unknown, nullptr, {}},
      {"pytest.Cache.get", "set(key)", SymbolKind::Function, nullptr, {}},
      // Index anchors of a Texinfo manual spell the name; the category gives the kind.
      {"index-gnutls_005finit", "Function: int gnutls_init (gnutls_session_t * session)",
       SymbolKind::Unknown, "gnutls_init", SymbolKind::Function},
      {"index-gnutls_005fsession_005ft", "Data Type: gnutls_session_t", SymbolKind::Unknown,
       "gnutls_session_t", SymbolKind::Type},
      {"index-gnutls_005finit-1", "Function: int gnutls_init (void)", SymbolKind::Unknown,
       "gnutls_init", SymbolKind::Function},
      {"index-verbose", "Variable: verbose", SymbolKind::Unknown, "verbose", SymbolKind::Member},
      // Entries of a concept index, and names the text does not show, are none.
      {"index-certificate", "Certificates are signed by", SymbolKind::Unknown, nullptr, {}},
      {"index-gnutls_005finit",
       "Function: int gnutls_deinit (void)",
       SymbolKind::Unknown,
       nullptr,
       {}},
      {"index-set_002dlog_002dlevel_0021",
       "Scheme Procedure: set-log-level! level",
       SymbolKind::Unknown,
       nullptr,
       {}},
      {"index-bad_00zz", "Function: bad", SymbolKind::Unknown, nullptr, {}},
      {"index-cut_005", "Function: cut", SymbolKind::Unknown, nullptr, {}},
  };
  for (const auto& Case : Anchors) {
    const std::optional<SymbolName> Got = SymbolNameAt(Case.Anchor, Case.Text, Case.Markup);
    ASSERT_EQ(Got.has_value(), Case.Name != nullptr) << Case.Anchor << " " << Case.Text;
    if (!Got) continue;
    EXPECT_EQ(Got->Name, Case.Name) << Case.Anchor;
    EXPECT_EQ(Got->Kind, Case.Kind) << Case.Anchor;
  }

  const struct {
    const char* Text;
    std::uint32_t Flags;
    const char* Name;
    SymbolKind Kind;
  } Headings[] = {
      {"close", PageHeading::AllCode, "close", SymbolKind::Unknown},
      {"close", 0, nullptr, {}},
      {"\xE2\x97\x86 size", PageHeading::MemberTitle, "size", SymbolKind::Member},
      {"\xE2\x97\x86 size()", PageHeading::MemberTitle, "size", SymbolKind::Function},
      {"Open a file", PageHeading::AllCode, nullptr, {}},
  };
  for (const auto& Case : Headings) {
    const std::optional<SymbolName> Got = SymbolNameInHeading(Case.Text, Case.Flags);
    ASSERT_EQ(Got.has_value(), Case.Name != nullptr) << Case.Text;
    if (!Got) continue;
    EXPECT_EQ(Got->Name, Case.Name) << Case.Text;
    EXPECT_EQ(Got->Kind, Case.Kind) << Case.Text;
  }

  // Plain headings whose anchors spell a member's signature.
  EXPECT_EQ(SymbolNameAnchoredBy("abbreviate", "abbreviate(java.lang.String,int)")->Kind,
            SymbolKind::Function);
  EXPECT_EQ(SymbolNameAnchoredBy("SPACE", "SPACE")->Kind, SymbolKind::Constant);
  EXPECT_FALSE(SymbolNameAnchoredBy("overview", "overview"));
  EXPECT_FALSE(SymbolNameAnchoredBy("Overview", "Overview"));
  EXPECT_FALSE(SymbolNameAnchoredBy("abbreviate", "abbreviated"));
  EXPECT_FALSE(SymbolNameAnchoredBy("Open a file", "Open a file(x)"));

  // Headings of kind words say what the page's symbol is.
  EXPECT_EQ(KindHeading("Method"), SymbolKind::Function);
  EXPECT_EQ(KindHeading("Virtual Method"), SymbolKind::Function);
  EXPECT_EQ(KindHeading("Function Macro"), SymbolKind::Macro);
  EXPECT_EQ(KindHeading("Constructor"), SymbolKind::Function);
  EXPECT_EQ(KindHeading("Overview"), SymbolKind::Unknown);
  EXPECT_EQ(KindHeading("The class of all widgets"), SymbolKind::Unknown);
  EXPECT_EQ(KindHeading("GtkWidget class"), SymbolKind::Unknown);
  EXPECT_EQ(KindHeading("Virtual"), SymbolKind::Unknown);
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
      // A Python reference: definition lists classed by kind, names qualified by their anchors.
      {"reference.html",
       TitledPage("API Reference",
                  "<dl class=\"py class\"><dt class=\"sig sig-object py\" id=\"pytest.Cache\">"
                  "<em>class</em> pytest.Cache</dt><dd>Cache object."
                  "<dl class=\"py method\"><dt class=\"sig sig-object py\" "
                  "id=\"pytest.Cache.makedir\">makedir(name)</dt><dd>Make a directory.</dd></dl>"
                  "<dl class=\"py attribute\"><dt id=\"pytest.Cache.cachedir\">cachedir</dt>"
                  "<dd>The folder.</dd></dl></dd></dl>")},
      // A page of a Texinfo manual: index anchors on definitions.
      {"Core-TLS-API.html",
       TitledPage("Core TLS API",
                  "<dl class=\"first-deftypefn\"><dt id=\"index-tls_005fhandshake\">"
                  "<span class=\"category-def\">Function: </span><span><em>int</em> "
                  "<strong class=\"def-name\">tls_handshake</strong> (session_t session)</span>"
                  "</dt><dd><p>Performs the handshake.</p></dd></dl>")},
      // A page about one symbol whose kind stands in a heading above its name.
      // A class page whose summary links each method to its own page.
      {"class.Widget.html",
       TitledPage("Gtk.Widget",
                  "<h3>Class</h3><h1>Gtk<span class=sep></span>Widget</h1><h2>Methods</h2>"
                  "<h6><a href=\"method.Widget.show.html\">gtk_widget_show</a></h6>"
                  "<p>Flags a widget to be displayed.</p>")},
      {"method.Widget.show.html",
       TitledPage("Gtk.Widget.show",
                  "<header><h3>Method</h3><h1><a href=index.html>Gtk</a><span class=sep></span>"
                  "<a href=class.Widget.html>Widget</a><span class=sep></span>show</h1></header>"
                  "<p>Shows it.</p>")},
      // Member titles of a class reference, some plain words.
      {"classPoint.html",
       TitledPage("Point Class Reference",
                  "<a id=\"a1\"></a><h2 class=\"memtitle\">&#9670;&nbsp;magnitude</h2>"
                  "<p>The distance from the origin.</p>")},
      // A Java class page: member headings in sections whose ids spell their signatures.
      {"StringUtils.html",
       TitledPage("StringUtils (Commons Lang API)",
                  "<h1 title=\"Class StringUtils\">Class StringUtils</h1>"
                  "<section class=detail id=SPACE><h3>SPACE</h3><p>A space.</p></section>"
                  "<section class=detail id=\"abbreviate(java.lang.String,int)\">"
                  "<h3>abbreviate</h3><div>public static String abbreviate(String str, int w)"
                  "</div></section><a name=\"isBlank-java.lang.CharSequence-\"><!-- --></a>"
                  "<ul><li><h4>isBlank</h4><p>Checks a sequence.</p></ul>"
                  "<section id=overview><h2>overview</h2></section>")},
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
      // Generators' markup: definition lists, Texinfo index anchors, kind headings, member titles.
      {"makedir", "symbol reference.html#pytest.Cache.makedir", u"pytest.Cache.makedir",
       u"function"},
      {"Cache.makedir", "symbol reference.html#pytest.Cache.makedir", u"pytest.Cache.makedir",
       u"function"},
      {"cachedir", "symbol reference.html#pytest.Cache.cachedir", u"pytest.Cache.cachedir",
       u"member"},
      {"pytest.Cache", "symbol reference.html#pytest.Cache", u"pytest.Cache", u"type"},
      {"tls_handshake", "symbol Core-TLS-API.html#index-tls_005fhandshake", u"tls_handshake",
       u"function"},
      {"Widget.show", "symbol method.Widget.show.html", u"Gtk.Widget.show", u"function"},
      {"gtk_widget_show", "symbol method.Widget.show.html", u"gtk_widget_show", u"function"},
      {"Gtk.Widget", "symbol class.Widget.html", u"Gtk.Widget", u"type"},
      {"magnitude", "symbol classPoint.html#a1", u"magnitude", u"member"},
      {"abbreviate", "symbol StringUtils.html#abbreviate(java.lang.String,int)",
       u"StringUtils.abbreviate", u"function"},
      {"StringUtils.isBlank", "symbol StringUtils.html#isBlank-java.lang.CharSequence-",
       u"StringUtils.isBlank", u"function"},
      {"SPACE", "symbol StringUtils.html#SPACE", u"StringUtils.SPACE", u"constant"},
      {"overview", "heading StringUtils.html#overview", u"", u""},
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
