#include "platform/FindCodeUnit.h"

#include <gtest/gtest.h>

#include <string>

namespace norlo::platform {
namespace {

// The text is searched eight characters at a time: the character is found
// wherever it stands in a block, in the tail after the last whole block, and
// only from the place asked.
TEST(FindCodeUnitTest, FindsTheFirstFromWhereverItStands) {
  const std::size_t npos = std::u16string_view::npos;
  for (std::size_t Length : {0u, 1u, 7u, 8u, 9u, 16u, 23u, 40u}) {
    for (std::size_t At = 0; At < Length; ++At) {
      std::u16string Text(Length, u'a');
      Text[At] = u'<';
      EXPECT_EQ(FindCodeUnit(Text, u'<'), At) << Length << " " << At;
      EXPECT_EQ(FindCodeUnit(Text, u'<', At), At);
      EXPECT_EQ(FindCodeUnit(Text, u'<', At + 1), npos);
      if (At + 1 < Length) {
        Text[Length - 1] = u'<';
        EXPECT_EQ(FindCodeUnit(Text, u'<', At + 1), Length - 1);
      }
    }
    EXPECT_EQ(FindCodeUnit(std::u16string(Length, u'a'), u'<'), npos);
  }
  // The whole code unit is compared, not a byte of it.
  EXPECT_EQ(FindCodeUnit(std::u16string(u"\u3C00\u003C"), u'<'), 1u);
  EXPECT_EQ(FindCodeUnit(std::u16string(u"ab\0cd", 5), u'\0'), 2u);
  EXPECT_EQ(FindCodeUnit(std::u16string(u"abc"), u'a', 10), npos);
}

}  // namespace
}  // namespace norlo::platform
