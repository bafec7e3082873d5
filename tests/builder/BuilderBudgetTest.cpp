// Pages past the builder's budgets are cut where they cross one, and end in
// the notice that says so; pages within them are built whole.

#include <gtest/gtest.h>

#include <string>

#include "html/core/PageBudget.h"
#include "html/core/TIDNameList.h"
#include "html/reader/THtmlParser.h"
#include "platform/CodePages.h"
#include "tests/builder/RecordingTarget.h"

namespace norlo::test {
namespace {

struct BudgetCase {
  const char* Name;
  PageBudget Budget;
  const char* Html;
  const char* Tree;  // without the notice
  bool Cut;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of raw bytes.
void PrintTo(const BudgetCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Budgets not given here, such as InlineBoxes, keep their defaults.
PageBudget Budget(int Elements, int Characters, int TableCells) {
  PageBudget B;
  B.Elements = Elements;
  B.Characters = Characters;
  B.TableCells = TableCells;
  return B;
}

// Dump and Cut are taken while the parser still exists, as it is gone once Build returns; Target
// is kept so that a test can look into its ID list.
struct Built {
  std::string Dump;
  bool Cut = false;
  std::unique_ptr<RecordingTarget> Target;
};

Built Build(const std::string& Html, const PageBudget& B, bool PlainText = false) {
  Built Out;
  Out.Target = std::make_unique<RecordingTarget>();
  THtmlParser Parser(*Out.Target);
  Parser.SetBudget(B);
  const std::u16string Text = platform::DecodeUtf8Lenient(Html);
  if (PlainText)
    Parser.ParseTextDocument(Text);
  else
    Parser.ParseHtmlDocument(Text);
  Out.Dump = Out.Target->Dump();
  Out.Cut = Parser.PageCut();
  return Out;
}

// The notice as Dump prints a text: UTF-8 in double quotes. Encoded once, on the first call.
const std::string& Notice() {
  static const std::string N =
      "\"" + platform::EncodeUtf8(std::u16string(THtmlParser::CutNotice)) + "\"";
  return N;
}

class BuilderBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

// The notice must stand at top level after all that was kept, even when the cut fell inside a
// table; an uncut page must equal its tree alone.
TEST_P(BuilderBudgetTest, CutsAtTheBudgetAndSaysSo) {
  const BudgetCase& C = GetParam();
  const Built Page = Build(C.Html, C.Budget);
  EXPECT_EQ(Page.Cut, C.Cut);
  const std::string Expected = C.Cut ? std::string(C.Tree) + " " + Notice() : C.Tree;
  EXPECT_EQ(Page.Dump, Expected);
}

// The first case meets each budget exactly and is not cut: p, b, table, tr and two td make 6
// elements, abcde 5 characters. Characters count in UTF-16 units: with a budget of 2, the letter a
// leaves one, the pair needs two, so it is dropped whole and z with it. Line breaks in
// preformatted text cost nothing: ab and cd use up the 4.
INSTANTIATE_TEST_SUITE_P(
    Budgets, BuilderBudgetTest,
    ::testing::Values(BudgetCase{"WithinEveryBudget", Budget(6, 5, 2),
                                 "<p>ab<b>c</b><table><tr><td>d<td>e</table>",
                                 R"(p{mb=0}["abc"] table[tr[td["d"] td["e"]]])", false},
                      BudgetCase{"ElementsPastTheBudgetReadAsPlainText", Budget(2, 100, 100),
                                 "<p>a<b>b</b><i>c</i><p>d", R"(p["abcd"])", true},
                      BudgetCase{"TextPastTheBudgetIsDropped", Budget(100, 5, 100),
                                 "<p>abc<p>defgh<p>ij", R"(p["abc"] p["de"])", true},
                      BudgetCase{"ASurrogatePairIsNotSplit", Budget(100, 2, 100),
                                 "<p>a\xF0\x9F\x98\x80z", R"(p["a"])", true},
                      BudgetCase{"PreformattedTextCountsToo", Budget(100, 4, 100),
                                 "<pre>ab\ncd\nef</pre>", R"(pre[pre"ab" pre"cd"])", true},
                      BudgetCase{"CellsPastTheBudgetDropTheRestOfTheTable", Budget(100, 100, 2),
                                 "<table><tr><td>a<td>b<td>c<tr><td>d</table>after",
                                 R"(table[tr[td["a"] td["b"]]] "after")", true},
                      BudgetCase{"ANestedTableInTheDroppedPartEndsInside", Budget(100, 100, 2),
                                 "<table><tr><td>a<td>b<td><table><tr><td>x</table>y</table>after",
                                 R"(table[tr[td["a"] td["b"]]] "after")", true},
                      BudgetCase{"ScriptsPastTheElementBudgetStayOutOfTheText", Budget(1, 100, 100),
                                 "<p>a<script>var x;</script>b", R"(p["ab"])", true}),
    [](const ::testing::TestParamInfo<BudgetCase>& Info) { return std::string(Info.param.Name); });

// The first p uses up the budget of 1, so the later two tags are ignored along with their ids.
TEST(BuilderBudget, IdsPastTheElementBudgetAreNotRecorded) {
  const Built Page =
      Build("<p id=kept>a<p id=dropped>b<span id=gone>c</span>", Budget(1, 100, 100));
  TIDNameList& IDs = Page.Target->IDNameList();
  EXPECT_NE(IDs.Find(u"KEPT"), nullptr);
  EXPECT_EQ(IDs.Find(u"DROPPED"), nullptr);
  EXPECT_EQ(IDs.Find(u"GONE"), nullptr);
}

TEST(BuilderBudget, PlainTextDocumentsAreCutToo) {
  // The first line takes 6 of the 9 characters and leaves 3 for ghi; the line break is not
  // counted.
  const Built Page = Build("abcdef\nghijkl\nmnop", Budget(100, 9, 100), true);
  EXPECT_TRUE(Page.Cut);
  EXPECT_EQ(Page.Dump, R"(pre[pre"abcdef" pre"ghi"] )" + Notice());
}

// The defaults must cover 6 start tags a row (tr, three td, code, a) plus 5 for the heading,
// 240,005 elements, and 120,003 cells with the three th.
TEST(BuilderBudget, TheDefaultBudgetsHoldALongGeneratedTableWhole) {
  // The longest option table a generated reference is expected to have:
  // 40,000 rows of three cells, a code name and a link in each row.
  constexpr int Rows = 40'000;
  std::string Html = "<table border=1><tr><th>Name<th>Type<th>Description";
  for (int I = 0; I < Rows; ++I) {
    const std::string N = std::to_string(I);
    Html += "<tr><td><code>opt_" + N + "</code></td><td>int</td><td>Sets option " + N +
            "; see <a href=\"#o" + N + "\">the notes</a> for the values it takes.</td></tr>";
  }
  Html += "</table>after";
  const Built Page = Build(Html, PageBudget{});
  EXPECT_FALSE(Page.Cut);
  // Only the tail is compared: the brackets close the last td, tr and table, and the final text
  // shows that parsing went on behind the table.
  const std::string LastRow =
      std::to_string(Rows - 1) + "; see [the notes] for the values it takes.\"]]] \"after\"";
  ASSERT_GE(Page.Dump.size(), LastRow.size());
  EXPECT_EQ(Page.Dump.substr(Page.Dump.size() - LastRow.size()), LastRow);
}

TEST(BuilderBudget, TheDefaultElementBudgetKeepsWhatComesBeforeIt) {
  // One start tag more than the budget: the last paragraph's tag is read as
  // absent and its text joins the paragraph before it.
  std::string Html;
  // With a budget of 3 the texts would be 0, 1, 2 and past, and the tree would end in a paragraph
  // reading 2past.
  for (int I = 0; I < PageBudget::kElements; ++I) Html += "<p>" + std::to_string(I);
  Html += "<p>past";
  const Built Page = Build(Html, PageBudget{});
  EXPECT_TRUE(Page.Cut);
  const std::string Last =
      "p[\"" + std::to_string(PageBudget::kElements - 1) + "past\"] " + Notice();
  // Without this check the subtraction below could wrap round on a short dump.
  ASSERT_GE(Page.Dump.size(), Last.size());
  EXPECT_EQ(Page.Dump.substr(Page.Dump.size() - Last.size()), Last);
}

// Past the budget of boxes, elements that would stand as boxes of their own
// are read as the inline elements they are: the text stays, nothing is cut.
TEST(BuilderBoxBudget, ElementsPastTheBoxBudgetReadAsInlineElements) {
  PageBudget B;
  B.InlineBoxes = 2;
  // The first span and the link take the two boxes, so c joins the running text despite its
  // inline-block style.
  const Built Page = Build(
      "<p><span style='display:inline-block'>a</span><a href='x' style='float:left'>b</a>"
      "<span style='display:inline-block'>c</span>",
      B);
  EXPECT_FALSE(Page.Cut);
  EXPECT_EQ(Page.Dump, R"(p["<box span>[<box a>]c"])");
}

}  // namespace
}  // namespace norlo::test
