#include <gtest/gtest.h>

#include "html/layout/IndentManager.h"

namespace norlo {
namespace {

TEST(IndentManager, FloatsNarrowTheirBandOnly) {
  TIndentManager m;
  m.Reset(0, 600);
  m.UpdateBlock(0, 100, 50, FloatSide::Left);     // left float 0..100, Y 0..50
  m.UpdateBlock(10, 200, 100, FloatSide::Right);  // right float 400..600, Y 10..110
  EXPECT_EQ(m.LeftIndent(0), 100);
  EXPECT_EQ(m.LeftIndent(49), 100);
  EXPECT_EQ(m.LeftIndent(50), 0);
  EXPECT_EQ(m.RightSide(5), 600);
  EXPECT_EQ(m.RightSide(10), 400);
  EXPECT_EQ(m.ImageBottom(), 110);
  int CL = 0, CR = 0;
  m.GetClearY(CL, CR);
  EXPECT_EQ(CL, 51);
  EXPECT_EQ(CR, 111);
  EXPECT_EQ(m.GetNextWiderY(0), 50);
  EXPECT_EQ(m.GetNextWiderY(50), 110);
  EXPECT_EQ(m.GetNextWiderY(200), 200);
  // Clear left at Y 40 below a float that ends at 50 moves down to 50.
  EXPECT_EQ(m.ClearAddon(clLeft, 40), 10);
  EXPECT_EQ(m.ClearAddon(clAll, 40), 70);
  EXPECT_EQ(m.ClearAddon(clRight, 200), 0);
}

TEST(IndentManager, QueriesAboveEarlierOnesStillSeeEveryFloat) {
  TIndentManager m;
  m.Reset(0, 600);
  for (int i = 0; i < 100; ++i) m.UpdateBlock(i * 10, 50, 10, FloatSide::Left);
  EXPECT_EQ(m.LeftIndent(995), 50);
  EXPECT_EQ(m.LeftIndent(1005), 0);
  // A later query higher up (a relatively positioned block) is answered in full.
  EXPECT_EQ(m.LeftIndent(5), 50);
  EXPECT_EQ(m.GetNextWiderY(5), 10);
}

TEST(IndentManager, ContentEdgesBelongToTheirBlock) {
  TIndentManager m;
  m.Reset(0, 600);
  int owner = 0, other = 0;
  m.CurrentID = reinterpret_cast<const TSectionBase*>(&owner);
  const int l = m.SetLeftIndent(30, 0);
  const int r = m.SetRightIndent(500, 0);
  EXPECT_EQ(m.LeftIndent(1000000), 30);
  EXPECT_EQ(m.RightSide(20), 500);
  m.CurrentID = reinterpret_cast<const TSectionBase*>(&other);
  EXPECT_EQ(m.LeftIndent(10), 0);
  m.CurrentID = reinterpret_cast<const TSectionBase*>(&owner);
  m.FreeLeftIndentRec(l);
  m.FreeRightIndentRec(r);
  EXPECT_EQ(m.LeftIndent(10), 0);
  EXPECT_EQ(m.RightSide(10), 600);
}

TEST(IndentManager, LeftFloatingBlockGoesBesideOrBelow) {
  TIndentManager m;
  m.Reset(0, 300);
  m.UpdateBlock(0, 200, 100, FloatSide::Left);
  int y = 20;
  EXPECT_EQ(m.GetNextLeftXY(y, 0, 100, 300, 0), 200);  // fits beside
  EXPECT_EQ(y, 20);
  y = 20;
  EXPECT_EQ(m.GetNextLeftXY(y, 0, 150, 300, 0), 0);  // does not fit: below all left floats
  EXPECT_EQ(y, 101);
}

}  // namespace
}  // namespace norlo
