// Searching reference pages by the names they document: identifiers are
// whole words, found by their parts, marked and matched whole.
#include <gtest/gtest.h>

#include "tests/search/SearchArchiveFixture.h"

namespace norlo::search::test {
namespace {

const IndexedArchive& Api() {
  static const IndexedArchive Archive(Members{
      {"Errors.html", TitledPage("Error codes",
                                 "<h1>Error codes</h1><p>NORLO_E_NOTFOUND: the member is missing. "
                                 "NORLO_E_BUSY: the archive is in use by another call.</p>")},
      {"Vector.html",
       TitledPage("Vectors",
                  "<h1>Vectors</h1><p>A sequence.</p><h2 id=emplace>emplace_back</h2>"
                  "<p>Constructs in place; compare std::vector::insert and push_back.</p>")},
      {"Prose.html",
       TitledPage(
           "Notes",
           "<p>The busy bee inserts honey, then goes back to the vector of its flight.</p>")},
      {"Java.html",
       TitledPage("Lists", "<p>Call java.util.ArrayList.add to append; p->next walks on.</p>")},
  });
  return Archive;
}

TEST(IdentifierSearchTest, IdentifiersAreFoundWholeAndByTheirParts) {
  const struct {
    const char* Query;
    std::vector<std::string> Expected;  // every hit, in order
    const char16_t* Matched;            // the first hit's matched words
  } Cases[] = {
      // Whole identifiers, never their neighbours that share parts.
      {"NORLO_E_BUSY", {"text Errors.html"}, u"NORLO_E_BUSY"},
      {"norlo_e_not", {"text Errors.html"}, u"NORLO_E_NOTFOUND"},
      {"emplace_back", {"symbol Vector.html#emplace"}, u"emplace_back"},
      // A part finds the identifiers that hold it, and the plain word too.
      {"busy ", {"text Prose.html", "text Errors.html"}, u"busy"},
      {"vector::insert", {"text Vector.html#emplace"}, u"std::vector::insert"},
      {"insert ", {"text Vector.html#emplace"}, u"std::vector::insert"},
      {"arraylist.add", {"text Java.html"}, u"java.util.ArrayList.add"},
      {"next ", {"text Java.html"}, u"p->next"},
      // A phrase holds whole words: "bee inserts" is no identifier's part.
      {"\"busy bee\"", {"text Prose.html"}, u"busy bee"},
      // "std" is a part of "std::vector::insert", "stdio" would not be.
      {"std ", {"text Vector.html#emplace"}, u"std::vector::insert"},
      {"back ", {"symbol Vector.html#emplace", "text Prose.html"}, u"emplace_back"},
  };
  for (const auto& Case : Cases) {
    const std::vector<SearchHit> Hits = Api().Search(Case.Query);
    EXPECT_EQ(Describe(Hits), Case.Expected) << Case.Query;
    if (Hits.empty()) continue;
    EXPECT_EQ(Hits.front().MatchedText, Case.Matched) << Case.Query;
    ASSERT_FALSE(Hits.front().Marks.empty()) << Case.Query;
    const TextMark& Mark = Hits.front().Marks.front();
    EXPECT_EQ(Hits.front().Excerpt.substr(Mark.Begin, Mark.Length),
              std::u16string(Case.Matched).substr(0, Mark.Length))
        << Case.Query;
  }
}

}  // namespace
}  // namespace norlo::search::test
