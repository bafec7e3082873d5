/*
 * Pins the tables that translate HTML tag and attribute names to Symb values and back. Lookups by
 * name take UTF-16 text; a miss gives null for a tag and OtherAttribute for an attribute, while
 * the way back gives an empty name for a symbol that has none.
 */
#include <gtest/gtest.h>

#include <set>

#include "html/core/AttributeNameTable.h"
#include "html/core/Symb.h"
#include "html/core/TagNameTable.h"

namespace norlo {
namespace {

// These numbers catch a symbol inserted or moved in the middle, which would shift those after it.
// EolSy at 229 is the last of 230, so 230 itself has no name.
TEST(SymbolTables, EnumerationKeepsItsFixedOrder) {
  EXPECT_EQ(SymbCount, 230);
  EXPECT_EQ(HtmlSy, 0);
  EXPECT_EQ(TextSy, 73);
  EXPECT_EQ(EofSy, 74);
  EXPECT_EQ(EolSy, 229);
  EXPECT_EQ(SymbName(BodySy), "BodySy");
  EXPECT_EQ(SymbName(EolSy), "EolSy");
  EXPECT_EQ(SymbName(static_cast<Symb>(230)), "");
}

TEST(SymbolTables, TagNamesFindStartAndEndSymbols) {
  ASSERT_EQ(TagNameTable().size(), 94u);
  struct Case {
    std::u16string_view Name;
    Symb Start;
    Symb End;
    bool HasEnd;
  };
  const Case Cases[] = {
      {u"TABLE", TableSy, TableEndSy, true},
      {u"H", HeadingSy, HeadingEndSy, true},
      {u"CENTER", Centersy, CenterEndSy, true},
      {u"LEGEND", LegendSy, LegendEndSy, true},
      {u"BR", BRSy, BRSy, false},
      {u"READONLY", ReadonlySy, ReadonlySy, false},
  };
  for (const Case& C : Cases) {
    const TagNameEntry* Entry = FindTagName(C.Name);
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->StartSy, C.Start);
    EXPECT_EQ(Entry->HasEnd, C.HasEnd);
    // For BR and READONLY the End column only repeats the start symbol as a filler, so it is not
    // compared.
    if (C.HasEnd) {
      EXPECT_EQ(Entry->EndSy, C.End);
    }
  }
  EXPECT_EQ(FindTagName(u"table"), nullptr) << "lookups take upper-case names";
  EXPECT_EQ(FindTagName(u"H7"), nullptr);
  EXPECT_EQ(FindTagName(u""), nullptr);
  EXPECT_EQ(FindTagName(u"T\u00C4BLE"), nullptr);
  EXPECT_EQ(TagNameOf(TableEndSy), "TABLE");
  EXPECT_EQ(TagNameOf(ImageSy), "IMG");
  EXPECT_EQ(TagNameOf(TextSy), "");
}

TEST(SymbolTables, AttributeNamesAreDistinctAndFound) {
  ASSERT_EQ(AttributeNameTable().size(), 83u);
  std::set<std::string_view> Seen;
  for (const AttributeNameEntry& Row : AttributeNameTable())
    EXPECT_TRUE(Seen.insert(Row.Name).second) << Row.Name;
  EXPECT_EQ(FindAttributeName(u"HTTP-EQUIV"), HttpEqSy);
  // TextSy serves as an attribute here although it has no tag name above.
  EXPECT_EQ(FindAttributeName(u"TEXT"), TextSy);
  EXPECT_EQ(FindAttributeName(u"TITLE"), TitleSy);
  EXPECT_EQ(FindAttributeName(u"ONMOUSEOVER"), OtherAttribute);
  EXPECT_EQ(FindAttributeName(std::u16string(300, u'A')), OtherAttribute);
  EXPECT_EQ(AttributeNameOf(BorderColorLightSy), "BORDERCOLORLIGHT");
}

}  // namespace
}  // namespace norlo
