/*
 * Converts between bytes and UTF-16 in both directions and checks the failure rules along with the
 * results. Strict UTF-8 decoding refuses bad input and lenient decoding replaces it with U+FFFD,
 * while the code page calls pick a conversion by number and return false for a page they do not
 * support. The decoders and encoders replace what the output string held, so a test may reuse it;
 * AppendCodePoint adds to it instead.
 */
#include "platform/CodePages.h"

#include <gtest/gtest.h>

namespace norlo::platform {
namespace {

TEST(CodePagesTest, StrictUtf8AcceptsValidAndRejectsMalformed) {
  std::u16string out;
  // One character each of one, two, three and four bytes; the last becomes a surrogate pair in
  // UTF-16.
  ASSERT_TRUE(DecodeUtf8Strict("A\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", out));
  EXPECT_EQ(out, u"A\u00E9\u20AC\U0001D11E");
  ASSERT_TRUE(DecodeUtf8Strict("plain \xC3\xA9t\xC3\xA9 text", out));  // runs of ASCII between
  EXPECT_EQ(out, u"plain \u00E9t\u00E9 text");

  const char* const malformed[] = {
      "\x80",              // stray continuation
      "\xC3",              // truncated
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
      "ok\xE2\x82",  // truncated at the end
  };
  for (const char* bytes : malformed) {
    // The old content shows that a failed decode empties the output instead of leaving it or a
    // partial result.
    out = u"x";
    EXPECT_FALSE(DecodeUtf8Strict(bytes, out)) << bytes;
    EXPECT_TRUE(out.empty());
  }
}

TEST(CodePagesTest, LenientUtf8ReplacesEachBadSequenceOnce) {
  // The literal is split because "b" is a hex digit and would be read as part of the escape before
  // it.
  EXPECT_EQ(DecodeUtf8Lenient("a\xE2\x82"
                              "b"),
            u"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8Lenient("\x80\x80"), u"\uFFFD\uFFFD");
  // A truncated but valid beginning is replaced as one unit. Here 0xA0 may not follow 0xED, so no
  // such beginning exists and each of the three bytes is replaced separately.
  EXPECT_EQ(DecodeUtf8Lenient("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
}

TEST(CodePagesTest, Utf8RoundTripAndUnpairedSurrogates) {
  const std::u16string text = u"Gr\u00FC\u00DFe \U0001F600";
  std::u16string back;
  ASSERT_TRUE(DecodeUtf8Strict(EncodeUtf8(text), back));
  EXPECT_EQ(back, text);
  // A lone surrogate has no UTF-8 form and is written as U+FFFD, so such text does not survive a
  // round trip.
  EXPECT_EQ(EncodeUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(CodePagesTest, Utf16BothByteOrders) {
  // The length is given because the bytes contain a zero, which would end the string early. The
  // flag is true for big-endian.
  EXPECT_EQ(DecodeUtf16(std::string("A\0\xAC\x20", 4), false), u"A\u20AC");
  EXPECT_EQ(DecodeUtf16(std::string("\0A\x20\xAC\x01", 5), true), u"A\u20AC");  // odd byte dropped
  std::string bytes;
  ASSERT_TRUE(EncodeCodePage(kCodePageUtf16BE, u"A\u20AC", bytes));
  EXPECT_EQ(bytes, std::string("\0A\x20\xAC", 4));
}

TEST(CodePagesTest, AnsiAndOemTables) {
  struct Case {
    int page;
    unsigned char byte;
    char16_t expected;
  };
  // Byte 0x80 is the euro sign in the ANSI page but U+0080 in Latin-1, so the two tables cannot
  // stand in for each other. ANSI byte 0x81 keeps its own value.
  const Case cases[] = {
      {kCodePageAnsi, 0x41, u'A'},       {kCodePageAnsi, 0x80, 0x20AC},
      {kCodePageAnsi, 0x81, 0x0081},     {kCodePageAnsi, 0x9F, 0x0178},
      {kCodePageAnsi, 0xE9, 0x00E9},     {kCodePageAnsiAlias, 0x93, 0x201C},
      {kCodePageOem, 0x82, 0x00E9},      {kCodePageOem, 0xB0, 0x2591},
      {kCodePageOem, 0xE1, 0x00DF},      {kCodePageOem, 0xFF, 0x00A0},
      {kCodePageOemAlias, 0x9B, 0x00A2}, {kCodePageLatin1, 0x80, 0x0080},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SingleByteToUnicode(c.page, c.byte), c.expected) << c.page << " " << int(c.byte);
  }
  std::u16string out;
  // Page 0 decodes here with the ANSI values: 0x80 gives the euro sign again.
  ASSERT_TRUE(DecodeCodePage(0, "caf\xE9 \x80", out));
  EXPECT_EQ(out, u"caf\u00E9 \u20AC");
  std::string bytes;
  // A character the page lacks becomes "?" and the call still succeeds, so success does not mean
  // that nothing was lost.
  ASSERT_TRUE(EncodeCodePage(kCodePageOem, u"\u00E9\u4E00", bytes));
  EXPECT_EQ(bytes, "\x82?");
}

TEST(CodePagesTest, UnsupportedPagesAreReported) {
  std::u16string out = u"keep?";
  EXPECT_FALSE(DecodeCodePage(932, "abc", out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(IsCodePageSupported(2));
  EXPECT_TRUE(IsCodePageSupported(65001));
  std::string bytes;
  EXPECT_FALSE(EncodeCodePage(1251, u"x", bytes));
}

TEST(CodePagesTest, CodePointWalkKeepsPairsTogether) {
  const std::u16string text = u"a\U0001D11Eb";
  std::size_t units = 0;
  // The units count tells a caller how far to advance: 2 over a pair. Stepping by 1 would land on
  // the low half, which is then returned as a character of its own.
  EXPECT_EQ(CodePointAt(text, 1, &units), char32_t(0x1D11E));
  EXPECT_EQ(units, 2u);
  EXPECT_EQ(CodePointAt(text, 2, &units), char32_t(0xDD1E));  // a lone low half
  EXPECT_EQ(units, 1u);
  std::u16string built;
  AppendCodePoint(built, 0x1D11E);
  // Values above U+10FFFF are no code points and are appended as U+FFFD.
  AppendCodePoint(built, 0x110000);
  EXPECT_EQ(built, u"\U0001D11E\uFFFD");
}

}  // namespace
}  // namespace norlo::platform
