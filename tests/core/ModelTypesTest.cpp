/*
 * Checks the small types of the document model one at a time, without a viewer: a token's
 * characters and their source indexes, the attributes of one tag, named places in a document, and
 * link targets. A recording style parser and a fake position source take the place of the style
 * system and the laid-out document, so the expected numbers follow from plain arithmetic. The
 * tests share only these helpers and Attr, and each builds its own objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "html/core/TAttributeList.h"
#include "html/core/TChPosObj.h"
#include "html/core/TDocumentPositions.h"
#include "html/core/TIDNameList.h"
#include "html/core/TStyleAttributeParser.h"
#include "html/core/TUrlTarget.h"
#include "html/core/TokenObj.h"

namespace norlo {

// The real type lives in the style system; the model only passes pointers.
class TProperties {
 public:
  // The text the parser was given, so a test can tell that it arrived unchanged.
  std::u16string Seen;
};

namespace {

// Mind the two name fields: WhichName takes the attribute's name and Name takes its value.
// Swapping them would turn "ID=Top" into "Top=ID" in CreateStringList.
std::unique_ptr<TAttribute> Attr(Symb Which, std::u16string Name, std::u16string Value) {
  auto A = std::make_unique<TAttribute>();
  A->Which = Which;
  A->WhichName = std::move(Name);
  A->Name = std::move(Value);
  return A;
}

TEST(TokenObj, KeepsCharactersAndIndexesInStep) {
  TokenObj Token;
  TCharCollection Run;
  Run.Add(u'a', 5);
  Run.Add(u'b', 6);
  Token.AddUnicodeChar(u'x', 1);
  Token.AddString(Run);
  TokenObj Other;
  Other.AddUnicodeChar(u'z', 9);
  Token.Concat(Other);
  EXPECT_EQ(Token.S(), u"xabz");
  EXPECT_EQ(Token.I(), (std::vector<int>{1, 5, 6, 9}));

  // Positions count from 1: removing 2 drops 'a' and leaves "xbz", then replacing 1 gives "Ybz"
  // and keeps index 1. Positions 0, 4 and 99 lie outside the three characters left, so those calls
  // must change nothing.
  Token.Remove(2);
  Token.Replace(1, u'Y');
  Token.Remove(0);
  Token.Remove(4);
  Token.Replace(99, u'?');
  EXPECT_EQ(Token.S(), u"Ybz");
  EXPECT_EQ(Token.I(), (std::vector<int>{1, 6, 9}));

  // A run longer than the initial room still grows in step.
  for (int K = 0; K < 1000; ++K) Token.AddUnicodeChar(u'.', K);
  EXPECT_EQ(Token.Leng(), 1003);
  EXPECT_EQ(static_cast<int>(Token.I().size()), 1003);
  Token.Clear();
  EXPECT_EQ(Token.Leng(), 0);
}

class RecordingStyleParser : public TStyleAttributeParser {
 public:
  std::shared_ptr<TProperties> ParseStyleAttribute(const std::u16string& Text) const override {
    auto P = std::make_shared<TProperties>();
    P->Seen = Text;
    return P;
  }
};

TEST(TAttributeList, LookupsOverTheCurrentTag) {
  TAttributeList L;
  L.Add(Attr(ClassSy, u"CLASS", u"  Note b  a b "));
  L.Add(Attr(IDSy, u"ID", u"Top"));
  L.Add(Attr(OtherAttribute, u"DATA-X", u"1"));
  L.Add(Attr(IDSy, u"ID", u"second"));
  L.Add(Attr(TitleSy, u"TITLE", u"Hello World"));

  // The class value is lower-cased, split at blanks, sorted, stripped of the repeated "b" and
  // joined with dots. The id is lower-cased too, while the title keeps its case and
  // CreateStringList keeps the raw values, both ids included.
  EXPECT_EQ(L.TheClass(), u"a.b.note");
  EXPECT_EQ(L.TheID(), u"top") << "the first id counts";
  EXPECT_EQ(L.TheTitle(), u"Hello World");
  EXPECT_EQ(L.Find(OtherAttribute)->WhichName, u"DATA-X");
  EXPECT_EQ(L.CreateStringList(),
            (std::vector<std::u16string>{u"CLASS=  Note b  a b ", u"ID=Top", u"DATA-X=1",
                                         u"ID=second", u"TITLE=Hello World"}));
  EXPECT_EQ(L.TheStyle(), nullptr);

  // TheID and TheClass were both asked before this call, so a result kept from the old tag would
  // show up below.
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
  EXPECT_EQ(L.TheID(), u"") << "the cached id is forgotten on Clear";
  EXPECT_EQ(L.TheClass(), u"");
}

TEST(TAttributeList, TheStyleGoesThroughTheInstalledParser) {
  TAttributeList L;
  RecordingStyleParser Parser;
  L.Add(Attr(StyleSy, u"STYLE", u"color: red"));
  EXPECT_EQ(L.TheStyle(), nullptr) << "no parser installed";
  // The null result above must not stick: the same list has to parse its STYLE value once a parser
  // is there.
  L.SetStyleParser(&Parser);
  TProperties* P = L.TheStyle();
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Seen, u"color: red");
}

// Doubles a source position to get a cursor and adds 1000 to get y, so source 10 gives cursor 20
// and y 1020. Two failures are built in: sources from 100 up have no cursor (-1), and cursor 60,
// reached from source 30, reports no coordinates.
class FakePositions : public TDocumentPositions {
 public:
  int FindDocPos(int SourcePos, bool Prev) const override {
    EXPECT_FALSE(Prev);
    return SourcePos < 100 ? SourcePos * 2 : -1;
  }
  bool CursorToXY(int Cursor, int& X, int& Y) const override {
    X = 0;
    Y = Cursor + 1000;
    return Cursor != 60;
  }
};

TEST(TIDNameList, CaseInsensitiveAndTheLastDefinitionWins) {
  FakePositions Root;
  TIDNameList List(&Root);
  List.AddChPosObject(u"Intro", 10);
  EXPECT_EQ(List.Find(u"INTRO")->GetYPosition(), 1020);
  List.AddChPosObject(u"intro", 20);
  EXPECT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Find(u"Intro")->GetYPosition(), 1040);

  // This object lives on the stack, so the list may point to it but must not delete it. It is also
  // destroyed before List, being declared later, and List has been emptied by then. Its y is 3 * 2
  // + 1000 = 1006.
  FakePositions Unused;
  TChPosObj Owned(&Unused, 3);
  List.AddObject(u"INTRO", &Owned);
  EXPECT_EQ(List.Find(u"intro"), &Owned);
  List.AddChPosObject(u"x", 30);
  EXPECT_EQ(List.Find(u"X")->GetYPosition(), 0) << "a position without coordinates";
  List.AddChPosObject(u"far", 500);
  EXPECT_EQ(List.Find(u"far")->GetYPosition(), 0) << "a position not displayed";
  EXPECT_EQ(List.Find(u"none"), nullptr);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Owned.GetYPosition(), 1006) << "objects of the document outlive the list";
}

TEST(TUrlTarget, NumbersLinksAndMarksTheEndOfEveryRun) {
  TAttributeList L;
  L.Add(Attr(HrefSy, u"HREF", u"a.htm"));
  L.Add(Attr(TargetSy, u"TARGET", u"_top"));
  TUrlTarget First;
  First.Assign(u"a.htm", u"_top", L, 7);
  TUrlTarget Second;
  Second.Assign(u"b.htm", u"", L, 9);
  EXPECT_GT(First.ID, 0);
  EXPECT_GT(Second.ID, First.ID);
  EXPECT_EQ(First.Attr, u"HREF=a.htm\r\nTARGET=_top\r\n");
  EXPECT_EQ(First.utText.Start, 7);
  EXPECT_EQ(First.utText.Last, -1);

  // Runs of another link, then two runs of this one at the end of the list.
  std::vector<std::unique_ptr<TUrlTarget>> Runs;
  for (const TUrlTarget* Source : {&Second, &First, &Second, &Second}) {
    Runs.push_back(std::make_unique<TUrlTarget>());
    Runs.back()->Copy(*Source);
  }
  // The function turns a list element into a target pointer, which lets SetLast walk a list of
  // owning pointers. Second is marked itself although it is not in the list; the walk then goes
  // from the end backwards over runs 3 and 2.
  Second.SetLast(Runs, 42, [](const std::unique_ptr<TUrlTarget>& Run) { return Run.get(); });
  EXPECT_EQ(Second.utText.Last, 42);
  EXPECT_EQ(Runs[3]->utText.Last, 42);
  EXPECT_EQ(Runs[2]->utText.Last, 42);
  EXPECT_EQ(Runs[1]->utText.Last, -1);
  EXPECT_EQ(Runs[0]->utText.Last, -1) << "the walk stops at the first run of another link";

  // Zero marks a target without a link, as numbers given by Assign are above zero.
  Second.Clear();
  EXPECT_EQ(Second.ID, 0);
  EXPECT_EQ(Second.URL, u"");
  EXPECT_EQ(Second.utText.Start, -1);
}

}  // namespace
}  // namespace norlo
