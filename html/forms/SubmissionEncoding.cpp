/*
 * Turns names and values into form text and back, working on UTF-8 bytes in both directions.
 * SubmissionPair encodes both sides before joining them, so its one bare "=" is the separator: the
 * name "a=b" with the value "c d" gives "a%3Db=c+d".
 */
#include "html/forms/SubmissionEncoding.h"

#include <string>

#include "platform/CodePages.h"

namespace norlo::forms {

namespace {

bool KeptAsIs(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

std::u16string EncodeFormText(std::u16string_view Text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = platform::EncodeUtf8(Text);
  std::u16string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    if (KeptAsIs(c)) {
      out.push_back(static_cast<char16_t>(c));
    } else if (c == ' ') {
      out.push_back(u'+');
    } else {
      // A plain char may be signed, and bytes from 0x80 up would then give a negative table index.
      // The bytes C3 A9 come out as "%C3%A9".
      const auto b = static_cast<unsigned char>(c);
      out.push_back(u'%');
      out.push_back(static_cast<char16_t>(kHex[b >> 4]));
      out.push_back(static_cast<char16_t>(kHex[b & 15]));
    }
  }
  return out;
}

std::u16string DecodeFormText(std::u16string_view Text) {
  // Bytes are gathered first and decoded together, because one character may be spread over
  // several escapes, as in "%C3%A9".
  std::string bytes;
  bytes.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    if (c == u'+') {
      bytes.push_back(' ');
    } else if (c == u'%' && i + 2 < Text.size() && HexValue(Text[i + 1]) >= 0 &&
               HexValue(Text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A text ending in "%4" fails the length test,
      // and its "%" is kept.
      bytes.push_back(static_cast<char>(HexValue(Text[i + 1]) * 16 + HexValue(Text[i + 2])));
      i += 2;
    } else if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else {
      bytes += platform::EncodeUtf8(std::u16string_view(&Text[i], 1));
    }
  }
  return platform::DecodeUtf8Lenient(bytes);
}

std::u16string SubmissionPair(std::u16string_view Name, std::u16string_view Value) {
  return EncodeFormText(Name) + u"=" + EncodeFormText(Value);
}

}  // namespace norlo::forms
