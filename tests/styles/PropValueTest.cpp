// Slots share their strings between copies; a copy must still behave as a
// value of its own whatever happens to the slot it came from.

#include <gtest/gtest.h>

#include <utility>

#include "html/styles/PropValue.h"

namespace norlo {
namespace {

TEST(PropValue, CopiesKeepTheirValueWhateverTheOriginalBecomes) {
  PropValue Original(u"Times New Roman, serif");
  PropValue Copy = Original;
  PropValue Assigned;
  Assigned = Copy;
  Original = PropValue(12);
  EXPECT_TRUE(Copy.Is(u"Times New Roman, serif"));
  EXPECT_TRUE(Assigned.Is(u"Times New Roman, serif"));
  EXPECT_EQ(Original.Int(), 12);
  Copy.Clear();
  EXPECT_TRUE(Copy.IsUnset());
  EXPECT_EQ(Copy.Str(), u"");
  EXPECT_TRUE(Assigned.Is(u"Times New Roman, serif"));

  // A slot given itself, or a copy of the string it holds, keeps it.
  PropValue& Same = Assigned;
  Assigned = Same;
  Assigned = PropValue(Assigned);
  EXPECT_TRUE(Assigned.Is(u"Times New Roman, serif"));

  PropValue Moved = std::move(Assigned);
  EXPECT_TRUE(Moved.Is(u"Times New Roman, serif"));
  EXPECT_TRUE(Assigned.IsUnset());  // NOLINT(bugprone-use-after-move): moved-from slots are unset
}

TEST(PropValue, KindsAndEquality) {
  struct Case {
    PropValue A, B;
    bool Equal;
  } Cases[] = {
      {PropValue(), PropValue(), true},
      {PropValue(u"bold"), PropValue(u"bold"), true},  // equal text, separate strings
      {PropValue(u"bold"), PropValue(u"Bold"), false},
      {PropValue(3), PropValue(3), true},
      {PropValue(3), PropValue(3.0), false},  // an integer is no double
      {PropValue(1.5), PropValue(1.5), true},
      {PropValue(u""), PropValue(), false},  // an empty string is set
      {PropValue(0), PropValue(), false},
  };
  for (const Case& C : Cases) EXPECT_EQ(C.A == C.B, C.Equal);

  EXPECT_DOUBLE_EQ(PropValue(7).Number(), 7.0);
  EXPECT_DOUBLE_EQ(PropValue(2.5).Number(), 2.5);
  EXPECT_DOUBLE_EQ(PropValue(u"7").Number(), 0.0);
  EXPECT_EQ(PropValue(2.5).Int(), 0);
  EXPECT_TRUE(PropValue(UnsetLength).IsInt());
  EXPECT_FALSE(PropValue(UnsetLength).IsSetInt());
}

}  // namespace
}  // namespace norlo
