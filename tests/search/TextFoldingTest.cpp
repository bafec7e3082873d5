// Words as the search sees them: what separates them and how they fold.
#include <gtest/gtest.h>

#include "search/SearchQuery.h"
#include "search/WordScanner.h"

namespace norlo::search::test {
namespace {

using Words = std::vector<std::string>;

// Each row lists its words in order, so the separators show by where the text splits: the
// multiplication sign, the em dash and the no-break space all end a word. Folding may lengthen a
// word, as ß gives "ss" and Æ gives "ae", while Greek and Cyrillic only lose their case. A byte
// that is no valid UTF-8 ends a word and adds nothing to it.
TEST(TextFoldingTest, WordsFoldForCaseAndLatinDiacritics) {
  const struct {
    const char* Text;
    Words Expected;
  } Cases[] = {
      {"NorloOpenSession", {"norloopensession"}},
      {"ÉCOLE école Ecole", {"ecole", "ecole", "ecole"}},
      {"Straße STRASSE", {"strasse", "strasse"}},
      {"Æther œuvre", {"aether", "oeuvre"}},
      {"naïve Ångström Łódź Čapek", {"naive", "angstrom", "lodz", "capek"}},
      {"ΑΒΓ Жук", {"αβγ", "жук"}},
      {"a×b c—d e\u00A0f", {"a", "b", "c", "d", "e", "f"}},
      {"bad\xFF"
       "byte \xC3",
       {"bad", "byte"}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(FoldedWords(Case.Text), Case.Expected) << Case.Text;
}

// Identifiers hold together across their joiners; prose keeps its words.
TEST(TextFoldingTest, IdentifiersAreOneWordEach) {
  const struct {
    const char* Text;
    Words Expected;
  } Cases[] = {
      {"NORLO_E_BUSY emplace_back", {"norlo_e_busy", "emplace_back"}},
      {"std::vector::insert(pos)", {"std::vector::insert", "pos"}},
      {"java.util.ArrayList.add file.h 2.4", {"java.util.arraylist.add", "file.h", "2.4"}},
      {"p->next a-b a - b", {"p->next", "a", "b", "a", "b"}},
      {"__init__ $value @Override", {"__init__", "$value", "@override"}},
      {"user@example.com", {"user", "example.com"}},
      {"The end. Then std::, a_ _ $ ::x", {"the", "end", "then", "std", "a_", "x"}},
      {"MAX_PATH file.h", {"max_path", "file.h"}},
      {"a/b key=value", {"a", "b", "key", "value"}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(FoldedWords(Case.Text), Case.Expected) << Case.Text;
}

TEST(TextFoldingTest, VeryLongWordsAreCutAtWholeCharacters) {
  // The limit is 64 bytes of folded text: 63 letters and the one-byte "e" fill it. The 100 letters
  // left over are dropped and do not start a word of their own.
  const std::string Long = std::string(63, 'a') + "é" + std::string(100, 'b');
  const Words Folded = FoldedWords(Long + " next");
  ASSERT_EQ(Folded.size(), 2u);
  EXPECT_EQ(Folded[0], std::string(63, 'a') + "e");
  EXPECT_EQ(Folded[1], "next");
  // Three-byte letters: the cut never leaves half of one.
  const std::string Wide = std::string(62, 'a') + "\u4E2D\u4E2D";
  // 62 bytes and a three-byte letter would make 65, so the whole letter goes.
  EXPECT_EQ(FoldedWords(Wide)[0], std::string(62, 'a'));
}

// The last word is a prefix only while nothing follows it, so a trailing space or a closing quote
// ends it. Words joined by a separator without a space, as in "key=value", become a phrase.
TEST(TextFoldingTest, QueriesSplitIntoWordsPhrasesAndATypedPrefix) {
  const struct {
    const char* Query;
    std::vector<std::tuple<Words, bool, bool>> Parts;  // terms, phrase, prefix
  } Cases[] = {
      {"open session", {{{"open"}, false, false}, {{"session"}, false, true}}},
      {"open session ", {{{"open"}, false, false}, {{"session"}, false, false}}},
      {"\"open the store\" file",
       {{{"open", "the", "store"}, true, false}, {{"file"}, false, true}}},
      {"\"open the", {{{"open", "the"}, true, true}}},
      {"MAX_PATH", {{{"max_path"}, false, true}}},
      {"key=value ", {{{"key", "value"}, true, false}}},
      {"x", {{{"x"}, false, false}}},  // one letter matches whole words only
      {"  \"\" ... ", {}},
  };
  for (const auto& Case : Cases) {
    const SearchQuery Query = ParseQuery(Case.Query);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(Query.Parts.size(), Case.Parts.size()) << Case.Query;
    for (std::size_t K = 0; K < Case.Parts.size(); ++K) {
      EXPECT_EQ(Query.Parts[K].Terms, std::get<0>(Case.Parts[K])) << Case.Query;
      EXPECT_EQ(Query.Parts[K].Phrase, std::get<1>(Case.Parts[K])) << Case.Query;
      EXPECT_EQ(Query.Parts[K].Prefix, std::get<2>(Case.Parts[K])) << Case.Query;
    }
  }
}

}  // namespace
}  // namespace norlo::search::test
