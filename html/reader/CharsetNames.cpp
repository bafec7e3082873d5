/*
 * Finds a font character set number by looking for known fragments inside a lower-cased text,
 * going through a fixed table from top to bottom.
 */
#include "html/reader/CharsetNames.h"

#include <array>

#include "platform/AsciiCase.h"

namespace norlo {

namespace {

struct CharsetName {
  // Must be lower case, since the text is lowered before the search, and not empty, since an empty
  // fragment occurs in any text. A fragment that contains an earlier one is never reached.
  std::u16string_view Fragment;
  int Charset;
};

// Searched in order; the first fragment found wins ("iso-8859-15" finds
// "8859-1" first).
constexpr std::array<CharsetName, 47> kCharsetNames = {{
    {u"1252", 0},         {u"8859-1", 0},    {u"1253", 161},       {u"8859-7", 161},
    {u"1250", 238},       {u"8859-2", 31},   {u"1251", 204},       {u"8859-5", 204},
    {u"koi", 204},        {u"866", 204},     {u"1254", 162},       {u"8859-3", 162},
    {u"8859-9", 162},     {u"1257", 186},    {u"8859-4", 186},     {u"932", 128},
    {u"949", 129},        {u"936", 134},     {u"950", 136},        {u"1255", 177},
    {u"1256", 178},       {u"1258", 163},    {u"874", 222},        {u"ansi", 0},
    {u"default", 1},      {u"symbol", 2},    {u"shiftjis", 128},   {u"shift_jis", 128},
    {u"x-sjis", 128},     {u"hangeul", 129}, {u"gb2312", 134},     {u"big5", 136},
    {u"oem", 255},        {u"johab", 130},   {u"hebrew", 177},     {u"arabic", 178},
    {u"greek", 161},      {u"turkish", 162}, {u"vietnamese", 163}, {u"thai", 222},
    {u"easteurope", 238}, {u"russian", 204}, {u"euc-kr", 129},     {u"5601", 129},
    {u"euc-jp", 30},      {u"8859-15", 0},   {u"tis-620", 222},
}};

}  // namespace

// Test the optional itself and not its number: 0 is a real answer, given for "windows-1252" for
// example.
std::optional<int> FindCharsetName(std::u16string_view Text) {
  const std::u16string Lower = platform::AsciiLowerCase(Text);
  for (const CharsetName& Entry : kCharsetNames)
    if (Lower.find(Entry.Fragment) != std::u16string::npos) return Entry.Charset;
  return std::nullopt;
}

}  // namespace norlo
