/*
 * Checks how the bytes of a page become UTF-16 text and how its character set is settled. A table
 * covers decoding by byte order mark, by valid UTF-8 and by the Windows-1252 fallback. The
 * Japanese tests then rewrite JIS and EUC text as Shift_JIS codes, one code byte per char16_t,
 * first through the plain functions and then through the lexer. The last tests follow a character
 * set from a name or a meta element to the base properties. Lexers sit in their own blocks because
 * Begin refuses a second parse while one is alive.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/core/TAttributeList.h"
#include "html/reader/CharsetNames.h"
#include "html/reader/DocumentDecoder.h"
#include "html/reader/JapaneseText.h"
#include "html/reader/THtmlLexer.h"
#include "html/styles/TProperties.h"

namespace norlo {
namespace {

struct DecodeCase {
  const char* Name;
  std::string Bytes;
  std::u16string Text;
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, BytesToText) {
  EXPECT_EQ(DecodeDocumentBytes(GetParam().Bytes), GetParam().Text);
}

// A mark settles the encoding, so a broken byte after it becomes U+FFFD. Without a mark, one
// invalid sequence sends the whole text to Windows-1252: E2 82 at the end comes out as U+00E2
// U+201A. Literals are split after some escapes because a following letter such as c or b would be
// read as another hex digit. Texts holding NUL bytes need an explicit length: 7 in the big-endian
// case, whose odd last byte yields no character.
const DecodeCase kDecodeCases[] = {
    {"Empty", "", u""},
    {"Ascii", "<b>x</b>", u"<b>x</b>"},
    {"Utf8WithoutMark", "caf\xC3\xA9 \xF0\x9F\x98\x80", u"caf\u00E9 \U0001F600"},
    {"Utf8Mark",
     "\xEF\xBB\xBF"
     "caf\xC3\xA9",
     u"caf\u00E9"},
    {"Utf8MarkWithBrokenBytes",
     "\xEF\xBB\xBF"
     "a\xFF"
     "b",
     u"a\uFFFDb"},
    {"Utf16LittleEndian",
     std::string("\xFF\xFE"
                 "a\0\xE9\0",
                 6),
     u"a\u00E9"},
    {"Utf16BigEndian", std::string("\xFE\xFF\0a\0\xE9\0", 7), u"a\u00E9"},
    {"Latin1FallsBackToWindows1252", "\x93quoted\x94 caf\xE9", u"\u201Cquoted\u201D caf\u00E9"},
    {"OverlongUtf8IsNotUtf8", "\xC0\xAF", u"\u00C0\u00AF"},
    {"EncodedSurrogateIsNotUtf8", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
    {"TruncatedSequenceIsNotUtf8", "ab\xE2\x82", u"ab\u00E2\u201A"},
};

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Decoding, DecodeTable, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Japanese, JisBecomesShiftJisCodes) {
  // JIS 0x30 0x21 is the first kanji of the table: Shift_JIS 0x88 0x9F.
  const std::u16string Jis = u"a\x1B$B\x30\x21\x4A\x7E\x1B(Bz";
  EXPECT_TRUE(LooksLikeJis(Jis));
  // The escapes vanish and each pair keeps its two places. The second pair, 4A 7E, has an even
  // row: lead (4A - 21) / 2 + 81 = 95 and trail 7E + 7E = FC, all in hex.
  EXPECT_EQ(ShiftJisFromJis(Jis), (std::u16string{u'a', 0x88, 0x9F, 0x95, 0xFC, u'z'}));
  // Odd row with a cell from 96 up takes one more.
  EXPECT_EQ(ShiftJisFromJis(u"\x1B$@\x31\x60\x1B(J"), (std::u16string{0x89, 0x80}));
  // A row above 94 uses the upper lead range.
  EXPECT_EQ(ShiftJisFromJis(u"\x1B$B\x5F\x21\x1B(B"), (std::u16string{0xE0, 0x40}));
}

TEST(Japanese, ConversionsStopAtTheEndOfTheText) {
  EXPECT_FALSE(LooksLikeJis(u"\x1B$B\x30\x21")) << "never switched back";
  // Both escapes are present but in the wrong order: the return to ASCII must come after the
  // switch to Japanese.
  EXPECT_FALSE(LooksLikeJis(u"\x1B(B\x1B$B"));
  EXPECT_EQ(ShiftJisFromJis(u"\x1B$B\x30"), std::u16string(1, 0x30)) << "a lone half stays";
  EXPECT_EQ(ShiftJisFromJis(u"x\x1B$"), u"x\x1B$") << "an escape too short to read";
  // The escape arrives where the second half was due, so the lone 0x30 stays as it is and the
  // escape is still obeyed.
  EXPECT_EQ(ShiftJisFromJis(u"\x1B$B\x30\x1B(Bq"), u"\x30q");

  std::u16string Euc = {u'a', 0xB0, 0xA1, 0xB0};
  // Works in place. EUC is the JIS pair with the high bits set, so B0 A1 is 30 21 and gives the
  // same 88 9F as above.
  ShiftJisFromEuc(Euc);
  EXPECT_EQ(Euc, (std::u16string{u'a', 0x88, 0x9F, 0xB0}))
      << "same length; the last lead has no partner";
  std::u16string Mixed = {0xB0, u'x', 0xA1};
  // A lead byte followed by an ASCII letter is no pair, and neither is a single byte at the end.
  ShiftJisFromEuc(Mixed);
  EXPECT_EQ(Mixed, (std::u16string{0xB0, u'x', 0xA1}));
}

TEST(Japanese, JisPageIsConvertedWhenPrepared) {
  auto Lexer = THtmlLexer::Begin(u"<b>\x1B$B\x30\x21\x1B(B</b>");
  ASSERT_NE(Lexer, nullptr);
  // No character has been read yet, so the conversion is already done by Begin.
  EXPECT_TRUE(Lexer->JapaneseConverted());
  EXPECT_EQ(Lexer->Document(),
            (std::u16string{u'<', u'b', u'>', 0x88, 0x9F, u'<', u'/', u'b', u'>'}));
}

struct CharsetCase {
  const char16_t* Text;
  int Expected;  // -1: not found
};

TEST(Charsets, FirstFragmentFoundWins) {
  const CharsetCase Cases[] = {
      {u"text/html; charset=windows-1251", 204},
      {u"ISO-8859-15", 0},
      {u"iso-8859-2", 31},
      {u"text/html; charset=KOI8-R", 204},
      {u"shift_jis", 128},
      {u"euc-kr", 129},
      {u"EUC-JP", 30},
      {u"x-unknown", -1},
      {u"", -1},
      {u"utf-8", -1},
  };
  for (const CharsetCase& C : Cases) {
    // A missing name is folded into -1 so that one table can hold both outcomes.
    const std::optional<int> Found = FindCharsetName(C.Text);
    EXPECT_EQ(Found.value_or(-1), C.Expected)
        << std::string(C.Text, C.Text + std::char_traits<char16_t>::length(C.Text));
  }
}

// Builds one attribute for the lists below. The value of the attribute goes into the field called
// Name.
std::unique_ptr<TAttribute> Attr(Symb Which, std::u16string Value) {
  auto A = std::make_unique<TAttribute>();
  A->Which = Which;
  A->Name = std::move(Value);
  return A;
}

TEST(Charsets, MetaElements) {
  TAttributeList Meta;
  Meta.Add(Attr(HttpEqSy, u"Content-Type"));
  Meta.Add(Attr(ContentSy, u"text/html; charset=koi8-r"));
  TAttributeList Utf8;
  Utf8.Add(Attr(HttpEqSy, u"content-type"));
  Utf8.Add(Attr(ContentSy, u"text/html; charset=UTF-8"));
  TAttributeList Refresh;
  // The content names a character set, but the element is no Content-Type, so it must not count.
  Refresh.Add(Attr(HttpEqSy, u"refresh"));
  Refresh.Add(Attr(ContentSy, u"5; charset=koi8-r"));
  TAttributeList Euc;
  Euc.Add(Attr(HttpEqSy, u"Content-Type"));
  Euc.Add(Attr(ContentSy, u"text/html; charset=EUC-JP"));

  {
    auto Lexer = THtmlLexer::Begin(std::u16string{u'a', 0xB0, 0xA1});
    const auto Koi = Lexer->MetaCharsetOf(Meta);
    ASSERT_TRUE(Koi.has_value());
    EXPECT_FALSE(Koi->Utf8);
    EXPECT_EQ(Koi->CharSet, 204);
    const auto U = Lexer->MetaCharsetOf(Utf8);
    ASSERT_TRUE(U.has_value());
    EXPECT_TRUE(U->Utf8);
    EXPECT_FALSE(Lexer->MetaCharsetOf(Refresh).has_value());

    // The name EUC-JP alone maps to 30 in the table above. Here the document is rewritten as
    // Shift_JIS at the same time, so the answer is 128, the number shift_jis has.
    const auto Japanese = Lexer->MetaCharsetOf(Euc);
    ASSERT_TRUE(Japanese.has_value());
    EXPECT_EQ(Japanese->CharSet, 128);
    EXPECT_TRUE(Lexer->JapaneseConverted());
    EXPECT_EQ(Lexer->Document(), (std::u16string{u'a', 0x88, 0x9F}));
    Lexer->MetaCharsetOf(Euc);
    EXPECT_EQ(Lexer->Document(), (std::u16string{u'a', 0x88, 0x9F})) << "converted once only";
  }
  {
    auto Lexer = THtmlLexer::Begin(u"\u00EF\u00BB\u00BFabc");
    EXPECT_FALSE(Lexer->MetaCharsetOf(Meta).has_value()) << "a page marked UTF-8 keeps it";
  }
}

}  // namespace
}  // namespace norlo

namespace norlo {
namespace {

TEST(Charsets, PreparedCharsetGoesToTheBaseProperties) {
  {
    // The three characters are the UTF-8 mark read one byte at a time. Such a page sets the code
    // page, whereas the converted JIS page below sets the character set.
    auto Lexer = THtmlLexer::Begin(u"\u00EF\u00BB\u00BFabc");
    TProperties Base;
    Lexer->ApplyPreparedCharset(Base);
    EXPECT_EQ(Base.CodePage, 65001);
  }
  {
    auto Lexer = THtmlLexer::Begin(u"\x1B$B\x30\x21\x1B(B");
    TProperties Base;
    Lexer->ApplyPreparedCharset(Base);
    EXPECT_EQ(Base.CharSet, 128);
  }
  {
    auto Lexer = THtmlLexer::Begin(u"plain");
    TProperties Base;
    // The default is read from a fresh object, so the test holds whatever that default is.
    const int Before = Base.CodePage;
    Lexer->ApplyPreparedCharset(Base);
    EXPECT_EQ(Base.CodePage, Before);
  }
}

}  // namespace
}  // namespace norlo
