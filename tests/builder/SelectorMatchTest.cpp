// Selectors matched against pages as the builder reads them: each case colours
// the elements its selector picks and lists the texts that came out coloured.

#include <gtest/gtest.h>

#include <string>

#include "html/styles/PropIndices.h"
#include "html/styles/TProperties.h"
#include "tests/builder/BlueTexts.h"

namespace norlo::test {
namespace {

// Every kind of selector, with elements it must pick and elements it must not.
TEST(Selectors, EachKindPicksItsElementsAndNoOthers) {
  const BlueCase Cases[] = {
      // Attribute tests.
      {"[title]", "<p title=x>a</p><p>b</p>", "a"},
      {"p[title=x]", "<p title=x>a</p><p title=xy>b</p><div title=x>c</div>", "a"},
      {"[class~=b]", "<p class='a b'>a</p><p class=ab>b</p>", "a"},
      {"[lang|=en]", "<p lang=en>a</p><p lang=en-us>b</p><p lang=english>c</p>", "ab"},
      {"[data-x^=ab]", "<p data-x=abc>a</p><p data-x=cab>b</p><p data-x=''>c</p>", "a"},
      {"[data-x$='.pdf']", "<p data-x=a.pdf>a</p><p data-x=a.pdfx>b</p>", "a"},
      {"[data-x*=mid]", "<p data-x=amidb>a</p><p data-x=mi-d>b</p>", "a"},
      {"[data-x='Ab']", "<p data-x=Ab>a</p><p data-x=ab>b</p>", "a"},
      {"[data-x='Ab' i]", "<p data-x=Ab>a</p><p data-x=aB>b</p><p data-x=abc>c</p>", "ab"},
      {"[data-x^='']", "<p data-x=a>a</p>", ""},
      // Negation and lists, nested.
      {"p:not(.x)", "<p class=x>a</p><p>b</p><div>c</div>", "b"},
      {"p:not(.x, [title])", "<p class=x>a</p><p title=t>b</p><p>c</p>", "c"},
      {"div:not(:not(.k))", "<div class=k>a</div><div>b</div>", "a"},
      {":is(h1, h2) b", "<h1><b>a</b></h1><h3><b>b</b></h3><h2><i>c</i><b>d</b></h2>", "ad"},
      {":where(.a, .b) > i", "<p class=a><i>a</i></p><p class=c><i>b</i></p>", "a"},
      {"p:is(:not(.x))", "<p class=x>a</p><p>b</p>", "b"},
      // The root and the universal selector anywhere.
      {":root p", "<p>a</p>", "a"},
      {"html > body p", "<html><body><p>a</p></body></html>", "a"},
      {"* > *.k", "<div class=k>a</div><p>b</p>", "a"},
      {"div * b", "<div><b>a</b><i><b>b</b></i></div>", "b"},
      {"*:not(div)[title]", "<p title=t>a</p><div title=t>b</div>", "a"},
      // Positions among siblings, counted in the page's element tree.
      {"li:nth-child(2n)", "<ul><li>a<li>b<li>c<li>d</ul>", "bd"},
      {"li:nth-child(odd)", "<ul><li>a<li>b<li>c</ul>", "ac"},
      {"li:nth-child(-n+2)", "<ul><li>a<li>b<li>c</ul>", "ab"},
      {"li:nth-child(3)", "<ul><li>a<li>b<li>c<li>d</ul>", "c"},
      {"li:nth-child( 2n + 1 )", "<ul><li>a<li>b<li>c</ul>", "ac"},
      {"p:nth-of-type(2)", "<div><h2>a</h2><p>b</p><p>c</p></div>", "c"},
      {"p:first-of-type", "<div><h2>a</h2><p>b</p><p>c</p></div>", "b"},
      {"p:last-child", "<div><p>a</p><p>b</p></div><div><p>c</p><h3>d</h3></div>", "b"},
      {"li:last-child", "<ul><li>a<li>b</ul><ol><li>c</ol>", "bc"},
      {"p:only-child", "<div><p>a</p></div><div><p>b</p><p>c</p></div>", "a"},
      {"p:last-of-type", "<div><p>a</p><p>b</p><h4>c</h4></div>", "b"},
      {"p:only-of-type", "<div><p>a</p><h4>b</h4></div><div><p>c</p><p>d</p></div>", "a"},
      {"li:nth-last-child(2)", "<ul><li>a<li>b<li>c</ul>", "b"},
      {"td:nth-last-of-type(1)", "<table><tr><td>a</td><td>b</td></tr></table>", "b"},
      {"tr:nth-child(2) td", "<table><tr><td>a<tr><td>b<tr><td>c</table>", "b"},
      {"p:empty + p", "<p></p><p>a</p><p> </p><p>b</p>", "a"},
      {"p:first-child", "<div>x<p>a</p><p>b</p></div>", "a"},
      {"tr:first-child td", "<table><tr><td>a<tr><td>b</table>", "a"},
      {"li:first-child > b", "<ul><li><b>a</b><li><b>b</b></ul>", "a"},
      // Siblings of selectors in parts.
      {"h2 + p[title]", "<h2>a</h2><p title=t>b</p><p title=t>c</p>", "b"},
      {"h2 ~ p:not(.x)", "<p>a</p><h2>b</h2><p class=x>c</p><p>d</p>", "d"},
      // Combinators that need a second try higher up.
      {".a > .b .c", "<div class=a><div class=b><div class=b><p class=c>a</p></div></div></div>",
       "a"},
      // Unknown or unmatchable selectors match nothing, and neither does the rest of
      // their list's rule when they stand alone.
      {"p:focus-within", "<p>a</p>", ""},
      {"p::before", "<p>a</p>", ""},
      {"li:nth-child(2 of .x)", "<ul><li class=x>a<li class=x>b</ul>", ""},
      {"p:nth-child(x)", "<p>a</p>", ""},
      {"svg|p", "<p>a</p>", ""},
      {"p:not(", "<p>a</p>", ""},
  };
  ExpectBlueTexts(Cases, " { color: #0000ff }");
}

// A list keeps its selectors that can match when another of them cannot.
TEST(Selectors, AnUnmatchableSelectorLeavesTheRestOfItsList) {
  EXPECT_EQ(BlueTexts("<style>p:nth-child(x), b, i:last-child { color: #0000ff }</style>"
                      "<p>a</p><b>b</b><i>c</i>"),
            "bc");
}

// Of two rules for the same element, the more specific wins, and of equally
// specific ones the later; :where() counts nothing, :is() and :not() count
// their most specific argument.
TEST(Selectors, SpecificityDecidesBetweenRules) {
  const BlueCase Cases[] = {
      {"p:where(#x) { color: #0000ff } p { color: red }", "<p id=x>a</p>", ""},
      {"p { color: red } p:where(#x) { color: #0000ff }", "<p id=x>a</p>", "a"},
      {":is(#x, p) { color: #0000ff } p.y { color: red }", "<p id=x class=y>a</p>", "a"},
      {"p:not(#z) { color: #0000ff } p.y.w { color: red }", "<p class='y w'>a</p>", "a"},
      {"[title] { color: #0000ff } p { color: red }", "<p title=t>a</p>", "a"},
      {"li:nth-child(1) { color: #0000ff } ul li { color: red }", "<ul><li>a</ul>", "a"},
      // A contextual rule no longer wins over a more specific simple one.
      {".x { color: #0000ff } div p { color: red }", "<div><p class=x>a</p></div>", "a"},
      {"div p { color: red } .x { color: #0000ff }", "<div><p class=x>a</p></div>", "a"},
      // A rule for one class of several beats the element's tag rule, whichever class.
      {".b { color: #0000ff } p { color: red }", "<p class='a b'>a</p>", "a"},
      {".a { color: #0000ff } p { color: red }", "<p class='a b'>a</p>", "a"},
      // Equal specificity: the later rule, across keys.
      {".a { color: red } .b { color: #0000ff }", "<p class='a b'>a</p>", "a"},
      {".b { color: #0000ff } .a { color: red }", "<p class='a b'>a</p>", ""},
      {"[title] { color: red } .x { color: #0000ff }", "<p class=x title=t>a</p>", "a"},
  };
  ExpectBlueTexts(Cases);
}

// Links in their hovered state take the state rules written in parts, with
// the link's own names and place in the page.
TEST(Selectors, LinkStatesSeeSelectorsInParts) {
  const auto HoverBlue = [](TProperties& P) -> std::string {
    if (!P.InLink || !P.FIArray) return "-";
    return P.FIArray->Ar[lfsHover].iColor == platform::Color(Blue) ? "B" : "-";
  };
  const BuiltPage Page = BuildPage(
      "<style>a:not(.x):hover, li:last-child > a[href$='c.html']:hover { color: #0000ff }</style>"
      "<ul><li><a href=a.html>a</a> <li><a class=x href=b.html>b</a> <li><a class=x "
      "href=c.html>c</a></ul>",
      nullptr, false, HoverBlue);
  // (A mark shows where the probe's answer changes.)
  EXPECT_EQ(Page.Dump(), R"(ul[li(1 1)["[{B}a]{-}"] li(2 1)["[b]"] li(3 1)["[{B}c]"]])");
}

}  // namespace
}  // namespace norlo::test
