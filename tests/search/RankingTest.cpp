// Queries against a small archive: which places come back, in which order,
// and what each hit shows.
#include <gtest/gtest.h>

#include "platform/CodePages.h"
#include "tests/search/SearchArchiveFixture.h"

namespace norlo::search::test {
namespace {

const IndexedArchive& Reference() {
  static const IndexedArchive Archive(Members{
      {"Sessions.html",
       TitledPage("Session functions",
                  "<h1>Session functions</h1>A session is an open store."
                  "<h2 id=open>NorloOpenSession</h2>Opens a session on a store file."
                  "<h2 id=close>NorloCloseSession</h2>Closes the session and frees it.")},
      {"Streams.html",
       TitledPage("Stream functions",
                  "<h1>Stream functions</h1><a name=read></a><h2>NorloReadStream</h2>"
                  "Reads bytes from an open stream. The session stays open.")},
      {"Glossary.html", TitledPage("Glossary",
                                   "<a name=session></a><h2>session</h2>An open store."
                                   "<h2 id=store>store</h2>The file that holds the entries.")},
      {"Ecole.html", TitledPage("&Eacute;cole des donn&eacute;es",
                                "<p>Une &eacute;cole. Les donn\xC3\xA9"
                                "es.")},
      {"Quick.html",
       TitledPage("Phrases", "<p>The quick brown fox jumps. A brown quick fox is not one.")},
      {"Slow.html", TitledPage("Others", "<p>A quick and brown fox.")},
      {"Storage1.html", TitledPage("One", "<p>storage storage storage here.")},
      {"Storage2.html", TitledPage("Two", "<p>Some storage here.")},
      {"Storage3.html", TitledPage("Three",
                                   "<p>Storage once, among many other words that make this page a "
                                   "good deal longer than the "
                                   "others, so that its one mention weighs less than theirs.")},
      {"picture.gif", "GIF89a session"},
      // The archive's own start pages name everything.
      {"NavigationFrame.html", TitledPage("Contents",
                                          "<h2 id=s>Sessions</h2><a name=NorloOpenSession></a>"
                                          "NorloOpenSession session store storage quick fox")},
      {"norloapi_index.html", TitledPage("Session index", "<p>session store storage")},
  });
  return Archive;
}

TEST(RankingTest, TitlesAndHeadingsComeFirstThenTextByRelevance) {
  const struct {
    const char* Query;
    std::vector<std::string> Expected;  // the first hits, in order
  } Cases[] = {
      // Exact heading, then a title that starts with the word; each page
      // once, at its best place, then the pages whose text holds it.
      {"session",
       {"heading Glossary.html#session", "title Sessions.html", "text Streams.html#read"}},
      // A prefix being typed matches word starts of titles and headings.
      {"norloop", {"symbol Sessions.html#open"}},
      {"stre", {"title Streams.html"}},
      // Several words: every one must occur.
      {"session bytes ", {"text Streams.html#read"}},
      // Each page shows where its words meet; the shorter page ranks first.
      {"store file ", {"text Glossary.html#store", "text Sessions.html#open"}},
      // Quotes: the words next to each other, in that order.
      {"\"quick fox\"", {"text Quick.html"}},
      {"\"fox quick\"", {}},
      {"quick fox ", {"text Quick.html", "text Slow.html"}},
      {"\"brown quick fox\"", {"text Quick.html"}},
      {"\"quick brown dog\"", {}},
      // More mentions in a shorter page rank higher.
      {"storage ", {"text Storage1.html", "text Storage2.html", "text Storage3.html"}},
      // Case and diacritics fold on both sides.
      {"ECOLE", {"title Ecole.html"}},
      {"\xC3\xA9"
       "cole donnees ",
       {"title Ecole.html"}},
      {"nothing", {}},
  };
  for (const auto& Case : Cases) {
    const std::vector<std::string> Got = Describe(Reference().Search(Case.Query));
    ASSERT_GE(Got.size(), Case.Expected.size()) << Case.Query;
    if (Case.Expected.empty()) {
      EXPECT_TRUE(Got.empty()) << Case.Query << ": " << Got.front();
    }
    for (std::size_t K = 0; K < Case.Expected.size(); ++K)
      EXPECT_EQ(Got[K], Case.Expected[K]) << Case.Query;
  }
}

TEST(RankingTest, TheArchivesIndexAndNavigationPagesAreNoHits) {
  for (const char* Query :
       {"session", "sessions", "store ", "storage ", "norloopensession", "quick fox ", "contents"})
    for (const SearchHit& Hit : Reference().Search(Query))
      EXPECT_TRUE(Hit.Page != u"NavigationFrame.html" && Hit.Page != u"norloapi_index.html")
          << Query << ": " << Describe(Hit);
  EXPECT_EQ(Describe(Reference().Search("norloopensession")),
            std::vector<std::string>{"symbol Sessions.html#open"});
}

TEST(RankingTest, HitsCarryTitleHeadingExcerptAndMarks) {
  const std::vector<SearchHit> Hits = Reference().Search("frees ");
  ASSERT_EQ(Hits.size(), 1u);
  const SearchHit& Hit = Hits.front();
  EXPECT_EQ(Hit.Page, u"Sessions.html");
  EXPECT_EQ(Hit.PageTitle, u"Session functions");
  EXPECT_EQ(Hit.Heading, u"NorloCloseSession");
  EXPECT_EQ(Hit.Anchor, u"close");
  EXPECT_EQ(Hit.Target(), u"Sessions.html#close");
  EXPECT_EQ(Hit.MatchedText, u"frees");
  ASSERT_EQ(Hit.Marks.size(), 1u);
  EXPECT_EQ(Hit.Excerpt.substr(Hit.Marks[0].Begin, Hit.Marks[0].Length), u"frees");
  EXPECT_NE(Hit.Excerpt.find(u"Closes the session and frees it."), std::u16string::npos);
}

TEST(RankingTest, ExcerptsMarkEveryQueryWordAsThePageWritesIt) {
  const std::vector<SearchHit> Hits = Reference().Search("\"brown fox\" QUICK");
  EXPECT_EQ(Describe(Hits), (std::vector<std::string>{"text Slow.html", "text Quick.html"}));
  ASSERT_EQ(Hits.size(), 2u);
  const SearchHit& Hit = Hits[1];
  std::vector<std::u16string> Marked;
  for (const TextMark& M : Hit.Marks) Marked.push_back(Hit.Excerpt.substr(M.Begin, M.Length));
  EXPECT_EQ(Marked,
            (std::vector<std::u16string>{u"quick", u"brown", u"fox", u"brown", u"quick", u"fox"}));
  EXPECT_EQ(Hit.MatchedText, u"brown fox");
}

TEST(RankingTest, LongPagesGiveOneLineExcerptsAroundTheHit) {
  std::string Body = "<h2 id=top>Top</h2>";
  for (int K = 0; K < 200; ++K) Body += "filler words ";
  Body += "<h2 id=deep>Deep</h2>";
  for (int K = 0; K < 200; ++K) Body += "more filler ";
  Body += "needle ";
  for (int K = 0; K < 200; ++K) Body += "tail words ";
  const IndexedArchive Archive(Members{{"Long.html", TitledPage("Long", Body)}});
  const std::vector<SearchHit> Hits = Archive.Search("needle");
  ASSERT_EQ(Hits.size(), 1u);
  EXPECT_EQ(Hits[0].Target(), u"Long.html#deep");
  EXPECT_EQ(Hits[0].Heading, u"Deep");
  EXPECT_LT(Hits[0].Excerpt.size(), 200u);
  EXPECT_TRUE(Hits[0].Excerpt.starts_with(u"\u2026"));
  EXPECT_NE(Hits[0].Excerpt.find(u"filler needle tail"), std::u16string::npos);
  EXPECT_TRUE(Hits[0].Excerpt.ends_with(u"\u2026"));
}

// A long phrase is looked for a stretch of words at a time: one that starts
// at the end of one stretch and goes on in the next is found all the same,
// and counted once for each place it stands.
TEST(RankingTest, PhrasesAcrossTheWholePage) {
  std::string Body;
  for (int K = 0; K < 254; ++K) Body += "filler ";
  Body += "alpha beta gamma ";  // starts at word 254: crosses word 256
  for (int K = 0; K < 300; ++K) Body += "alpha beta filler ";
  Body += "alpha beta gamma.";
  const IndexedArchive Archive(Members{{"Long.html", TitledPage("Long", Body)},
                                       {"Short.html", TitledPage("Short", "alpha beta gamma")}});
  const std::vector<SearchHit> Hits = Archive.Search("\"alpha beta gamma\"");
  ASSERT_EQ(Hits.size(), 2u);
  // Two places in a long page weigh less than one in a page of three words.
  EXPECT_EQ(Hits[0].Page, u"Short.html");
  EXPECT_EQ(Hits[1].Page, u"Long.html");
  EXPECT_EQ(Hits[1].MatchedText, u"alpha beta gamma");
  EXPECT_NE(Hits[1].Excerpt.find(u"filler alpha beta gamma alpha"), std::u16string::npos);
  EXPECT_TRUE(Archive.Search("\"gamma alpha beta filler\"").size() == 1u);
}

}  // namespace
}  // namespace norlo::search::test
