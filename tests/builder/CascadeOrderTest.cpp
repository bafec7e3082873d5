// The cascade's order on built pages: importance and origin, then specificity,
// then order of appearance; the style attribute above the page's sheets; the
// CSS-wide keywords.

#include <gtest/gtest.h>

#include <string>

#include "platform/CodePages.h"
#include "tests/builder/BlueTexts.h"

namespace norlo::test {
namespace {

TEST(CascadeOrder, ImportanceThenSpecificityThenOrder) {
  const BlueCase Cases[] = {
      // Importance beats specificity and order.
      {"p { color: #0000ff !important } p#x { color: red }", "<p id=x>a</p>", "a"},
      {"#x { color: red } p { color: #0000ff ! important }", "<p id=x>a</p>", "a"},
      // Among important declarations, specificity, then order.
      {"#x { color: red !important } p { color: #0000ff !important }", "<p id=x>a</p>", ""},
      {"p { color: red !important } p { color: #0000ff !important }", "<p>a</p>", "a"},
      {"p { color: #0000ff !important } p { color: red !important }", "<p>a</p>", ""},
      // Among normal ones, specificity, then order.
      {"p.k { color: #0000ff } p { color: red }", "<p class=k>a</p>", "a"},
      {"p { color: red } p { color: #0000ff }", "<p>a</p>", "a"},
      // One rule's important declaration beats its own normal ones elsewhere.
      {"p { color: #0000ff !important; } p { color: red; margin: 0 }", "<p>a</p>", "a"},
      // The style attribute beats every normal rule, never an important one.
      {"#x.k { color: red }", "<p id=x class=k style='color: #0000ff'>a</p>", "a"},
      {"p { color: #0000ff !important }", "<p style='color: red'>a</p>", "a"},
      {"p { color: red }", "<p style='color: #0000ff !important'>a</p>", "a"},
      // A value that is not a colour is no declaration, important or not.
      {"p { color: #0000ff } p { color: nonsense !important }", "<p>a</p>", "a"},
  };
  ExpectBlueTexts(Cases);
}

// Layers: normal declarations outside any layer beat those in layers, whatever
// their specificity, and later layers beat earlier ones, in the order the
// layers are first named; important declarations the other way round.
TEST(CascadeOrder, Layers) {
  const BlueCase Cases[] = {
      {"@layer base { p { color: red } } p { color: #0000ff }", "<p>a</p>", "a"},
      {"p { color: #0000ff } @layer base { p#x { color: red } }", "<p id=x>a</p>", "a"},
      {"@layer a, b; @layer b { p { color: #0000ff } } @layer a { p { color: red } }", "<p>a</p>",
       "a"},
      {"@layer a { p { color: red } } @layer b { p { color: #0000ff } }", "<p>a</p>", "a"},
      {"@layer { p { color: red } } @layer { p { color: #0000ff } }", "<p>a</p>", "a"},
      {"@layer base { p { color: #0000ff !important } } p { color: red !important }", "<p>a</p>",
       "a"},
      {"@layer a, b; @layer a { p { color: #0000ff !important } } "
       "@layer b { p { color: red !important } }",
       "<p>a</p>", "a"},
      {"@media screen { @layer x { p { color: red } } } p { color: #0000ff }", "<p>a</p>", "a"},
  };
  ExpectBlueTexts(Cases);
}

// The page's rules come after the viewer's own sheet whatever their
// specificity: a page's ":where(code)" beats the default sheet's "code".
TEST(CascadeOrder, ThePagesRulesBeatTheDefaultSheet) {
  const auto SizeOf = [](const std::string& Sheet) {
    const BuiltPage Page =
        BuildPage("<!DOCTYPE html><style>" + Sheet + "</style><p><code>x</code>", nullptr, false,
                  [](TProperties& P) {
                    return std::to_string(static_cast<int>(P[PropIndices::FontSize].Number()));
                  });
    return Page.Dump();
  };
  EXPECT_EQ(SizeOf(":where(code) { font-size: 40px }"), R"(p["{30}x"])");
  EXPECT_EQ(SizeOf(":where(p) code { font-size: 40px }"), R"(p["{30}x"])");
  EXPECT_NE(SizeOf(""), R"(p["{30}x"])");
}

// inherit takes the parent's value, initial the value the page starts from
// (inherited properties) or an untouched element's, and unset is one or the
// other as the property is inherited or not.
TEST(CascadeOrder, CssWideKeywords) {
  const BlueCase Cases[] = {
      {"div { color: #0000ff } p { color: red } p.i { color: inherit }",
       "<div><p class=i>a</p><p>b</p></div>", "a"},
      {"div { color: #0000ff } p { color: red } p.u { color: unset }",
       "<div><p class=u>a</p><p>b</p></div>", "a"},
      {"div { color: #0000ff } p { color: initial }", "<div><p>a</p></div><div>b</div>", "b"},
  };
  ExpectBlueTexts(Cases);
  // A box property set to initial or unset is as if no rule had set it.
  const auto MarginOf = [](const std::string& Sheet) {
    const BuiltPage Page =
        BuildPage("<style>" + Sheet + "</style><div>a</div>", nullptr, false, [](TProperties& P) {
          const PropValue& M = P[PropIndices::MarginLeft];
          return M.IsInt() ? std::to_string(M.Int()) : platform::EncodeUtf8(M.Str());
        });
    return Page.Dump();
  };
  const std::string Untouched = MarginOf("");
  EXPECT_EQ(MarginOf("div { margin-left: 7px } div { margin-left: initial }"), Untouched);
  EXPECT_EQ(MarginOf("div { margin-left: 7px } div { margin-left: unset }"), Untouched);
}

}  // namespace
}  // namespace norlo::test
