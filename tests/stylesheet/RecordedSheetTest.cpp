// A linked sheet recorded once and done again on other pages' lists gives each list what
// reading the text into it gives, whatever the list held before; and the viewer's store
// of recordings finds a sheet only by its name, base, bytes and reading settings.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "html/styles/LinkedSheetCache.h"
#include "html/styles/RecordedSheet.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/StyleSheetParser.h"
#include "html/styles/THtmlStyleList.h"

namespace norlo {
namespace {

using Imports = std::vector<std::pair<std::u16string, std::u16string>>;

StyleSheetParser::SheetImporter ImportsInto(Imports& Asked) {
  return [&Asked](const std::u16string& Href, const std::u16string& Base) {
    Asked.emplace_back(Href, Base);
  };
}

// A page's list in one of the states a linked sheet can meet it in.
enum class Before { Nothing, OwnRules, LittleBudget, NoBudget };

void Prepare(THtmlStyleList& Styles, Before State, int MediaWidth) {
  Styles.MediaWidth = MediaWidth;
  if (State == Before::OwnRules) {
    // A style element before the link: its own rules, sequence numbers taken.
    char16_t Ch = u' ';
    const std::u16string Own =
        u"div p { color: red } p.lead { margin-top: 3px } a { color: #010203 }";
    std::size_t Pos = 0;
    StyleSheetParser::ParseStyleSheet(
        Styles, Ch, [&] { return Pos < Own.size() ? Own[Pos++] : u'\0'; }, false, u"");
  }
  if (State == Before::LittleBudget) Styles.Budget = StyleBudget(6000);
  if (State == Before::NoBudget) Styles.Budget = StyleBudget(0);
}

TEST(RecordedSheetTest, DoneAgainItLeavesEachListAsReadingTheSheetDoes) {
  struct Sheet {
    const char16_t* Text;
    const char16_t* Base;
  };
  const Sheet Sheets[] = {
      {u"div.box p { color: red; margin: 1px 2px } ul li > a, td code { border: 1px solid blue }\n"
       u"p { color: green } div.box p { background-color: #eeeeee }",
       u""},
      {u"a { color: #123456 } :link { color: green } :visited { color: #654321 } a:hover { color: "
       u"red }",
       u""},
      {u"@import url(base.css);\np { font: italic bold 12px/16px Georgia, serif }\n@import "
       u"\"print.css\" print;\n"
       u"@import 'more.css'; h1 { background: #ffffff url(img/a.gif) no-repeat }",
       u"css/"},
      {u"@media (max-width: 500px) { p { color: red } div p { margin: 0 } }\n"
       u"@media (min-width: 501px) { p { color: blue } }\n@media print { p { display: none } }",
       u""},
      {u"/* a comment { p { color: red } } */ p { color: red } <!-- x --> h2 { color: blue } <b> "
       u"em { color: #00ff00 }",
       u"http://host/css/"},
      {u"p.a.b#x:hover, .q .r .s { text-decoration: underline; border-left: 2px dashed #ff0000 }",
       u""},
  };
  for (const Sheet& S : Sheets) {
    for (const int Width : {400, 800}) {
      THtmlStyleList Fresh;
      Fresh.MediaWidth = Width;
      const auto Recorded = RecordedSheet::Record(Fresh, S.Text, S.Base);
      ASSERT_NE(Recorded, nullptr) << Width;
      for (const Before State :
           {Before::Nothing, Before::OwnRules, Before::LittleBudget, Before::NoBudget}) {
        THtmlStyleList Read, Replayed;
        Prepare(Read, State, Width);
        Prepare(Replayed, State, Width);
        Imports ReadAsked, ReplayAsked;
        StyleSheetParser::ParseLinkedSheet(Read, S.Text, S.Base, ImportsInto(ReadAsked));
        Recorded->ReplayInto(Replayed, ImportsInto(ReplayAsked));
        EXPECT_TRUE(Read.SameRulesAs(Replayed))
            << "width " << Width << ", state " << static_cast<int>(State);
        EXPECT_EQ(ReadAsked, ReplayAsked);
      }
    }
  }
}

TEST(RecordedSheetTest, ASheetTooLargeToHoldIsNotRecorded) {
  THtmlStyleList Styles;
  EXPECT_EQ(RecordedSheet::Record(Styles, std::u16string(RecordedSheet::MaxText + 1, u' '), u""),
            nullptr);
  // A rule of more selectors than any page's budget takes: a page never holds it whole,
  // so neither may a recording.
  std::u16string Selectors;
  for (int I = 0; I < 60000; ++I) Selectors += u"a,";
  ASSERT_LT(Selectors.size(), RecordedSheet::MaxText);
  EXPECT_EQ(RecordedSheet::Record(Styles, Selectors + u"b { color: red }", u""), nullptr);
  EXPECT_EQ(RecordedSheet::Record(Styles, u"p { color: red }", u"")->Settings(),
            ReadingSettings::Of(Styles));
}

TEST(RecordedSheetTest, MarkersInTheSheetsOwnTextAreNotTakenForSequenceNumbers) {
  // The recording marks sequence numbers in keys with control characters; a sheet may
  // hold them itself, broken, forged out of range, or beside a real one. Whether it is
  // recorded or read on each page, a list gets what reading it gives (and no crash, no
  // read past the numbers taken).
  using namespace std::string_literals;
  const std::u16string Sheets[] = {
      u"f \\\x01\x00``\x00\u00e8r\u00a0+"s,
      u"div \x01x\x02 p { color: red }"s,
      u"div \x01"
      u"999\x02 p { color: red }"s,
      u"div \x01"
      u"0\x02 \x01"
      u"0\x02 p { color: red }"s,
      u"div p\x01 { color: red }"s,
  };
  for (const std::u16string& Text : Sheets) {
    THtmlStyleList Read, Replayed;
    StyleSheetParser::ParseLinkedSheet(Read, Text, u"");
    if (const auto Recorded = RecordedSheet::Record(Replayed, Text, u"")) {
      Recorded->ReplayInto(Replayed, nullptr);
      EXPECT_TRUE(Replayed.SameRulesAs(Read));
    }
  }
  THtmlStyleList Styles;
  EXPECT_NE(RecordedSheet::Record(Styles, u"div p { color: red }", u""), nullptr);
}

class LinkedSheetCacheTest : public ::testing::Test {
 protected:
  std::shared_ptr<const RecordedSheet> Read(const std::u16string& Text, int Width = 800) {
    THtmlStyleList Styles;
    Styles.MediaWidth = Width;
    return RecordedSheet::Record(Styles, Text, u"");
  }
  ReadingSettings At(int Width) {
    THtmlStyleList Styles;
    Styles.MediaWidth = Width;
    return ReadingSettings::Of(Styles);
  }
  LinkedSheetCache Cache;
};

TEST_F(LinkedSheetCacheTest, FindsASheetOnlyUnderItsNameBaseBytesAndSettings) {
  const auto Sheet = Read(u"p { color: red }");
  Cache.Keep(u"a.css", u"css/", "p { color: red }", Sheet);
  EXPECT_EQ(Cache.Find(u"a.css", u"css/", "p { color: red }", At(800)), Sheet);
  EXPECT_EQ(Cache.Find(u"a.css", u"css/", "p { color: blue }", At(800)), nullptr)
      << "changed content";
  EXPECT_EQ(Cache.Find(u"b.css", u"css/", "p { color: red }", At(800)), nullptr) << "another name";
  EXPECT_EQ(Cache.Find(u"a.css", u"", "p { color: red }", At(800)), nullptr) << "another base";
  EXPECT_EQ(Cache.Find(u"a.css", u"css/", "p { color: red }", At(400)), nullptr) << "another width";
  ReadingSettings Dark = At(800);
  Dark.DarkColorScheme = true;  // prefers-color-scheme answers otherwise
  EXPECT_EQ(Cache.Find(u"a.css", u"css/", "p { color: red }", Dark), nullptr)
      << "another colour scheme";
  Cache.Clear();
  EXPECT_EQ(Cache.Find(u"a.css", u"css/", "p { color: red }", At(800)), nullptr);
  EXPECT_EQ(Cache.Count(), 0u);
  EXPECT_EQ(Cache.Bytes(), 0);
}

TEST_F(LinkedSheetCacheTest, KeepsABoundedNumberAndLetsTheLeastRecentlyUsedGo) {
  const auto Sheet = Read(u"p { color: red }");
  const auto Name = [](std::size_t I) {
    return u"s" + std::u16string(1, static_cast<char16_t>(u'A' + I)) + u".css";
  };
  for (std::size_t I = 0; I < LinkedSheetCache::MaxSheets; ++I)
    Cache.Keep(Name(I), u"", "x", Sheet);
  EXPECT_EQ(Cache.Count(), LinkedSheetCache::MaxSheets);
  ASSERT_NE(Cache.Find(Name(0), u"", "x", Sheet->Settings()),
            nullptr);  // used again: now the newest
  Cache.Keep(u"new.css", u"", "x", Sheet);
  EXPECT_EQ(Cache.Count(), LinkedSheetCache::MaxSheets);
  EXPECT_NE(Cache.Find(Name(0), u"", "x", Sheet->Settings()), nullptr);
  EXPECT_EQ(Cache.Find(Name(1), u"", "x", Sheet->Settings()), nullptr)
      << "the least recently used went";
  EXPECT_NE(Cache.Find(u"new.css", u"", "x", Sheet->Settings()), nullptr);

  // Bytes bound the store too: fetched bytes larger than it are never kept.
  Cache.Keep(u"huge.css", u"", std::string(LinkedSheetCache::MaxBytes, 'x'), Sheet);
  EXPECT_EQ(
      Cache.Find(u"huge.css", u"", std::string(LinkedSheetCache::MaxBytes, 'x'), Sheet->Settings()),
      nullptr);
  EXPECT_LE(Cache.Bytes(), LinkedSheetCache::MaxBytes);
}

}  // namespace
}  // namespace norlo
