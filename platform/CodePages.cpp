/*
 * Converts between bytes in a numbered code page and UTF-16 text. DecodeCodePage and
 * EncodeCodePage first reduce the page number to its canonical form, then branch to UTF-8, UTF-16
 * in either byte order, or a single-byte page. UTF-8 decoding rests on NextUtf8, which the strict
 * decoder uses to reject bad input and the lenient one to replace it. Single-byte pages share
 * SingleByteToUnicode in both directions, since encoding searches that same mapping backwards. No
 * state is kept between calls.
 */
#include "platform/CodePages.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace norlo::platform {

namespace {

// Indexed by byte - 0x80; the comment on each row gives the byte of its first entry. Bytes such as
// 0x81 and 0x8D map to the code point of the same number, so they survive decoding and encoding
// again.
constexpr std::array<char16_t, 128> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// Same layout as the table above, but the bytes mean different characters: 0x82 is U+00E9 here and
// U+201A there.
constexpr std::array<char16_t, 128> kCodePage437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Other numbers pass through unchanged, supported or not, so callers still have to test the
// result.
int CanonicalPage(int codePage) {
  if (codePage == kCodePageAnsiAlias) return kCodePageAnsi;
  if (codePage == kCodePageOemAlias) return kCodePageOem;
  return codePage;
}

bool IsSingleBytePage(int page) {
  return page == kCodePageAnsi || page == kCodePageOem || page == kCodePageLatin1;
}

// One UTF-8 sequence at bytes[i]. On success returns true with the code point and its
// length; on failure `length` is the maximal prefix that could have started a valid
// sequence (at least 1), which a tolerant decoder replaces by one U+FFFD.
bool NextUtf8(std::string_view bytes, std::size_t i, char32_t& codePoint, std::size_t& length) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  // Set before any test so that a failure still lets a tolerant decoder move on by one byte.
  length = 1;
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  }
  std::size_t need = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they fall to
  // the last branch together with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    codePoint = lead & 0x07;
    // A smaller second byte would encode a value below U+10000, which has a shorter form.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return false;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= bytes.size()) return false;
    const unsigned char c = at(i + k);
    // Only the first continuation byte has a lead-dependent range; later ones take the full 0x80
    // to 0xBF.
    const unsigned char lo = k == 1 ? low : 0x80;
    const unsigned char hi = k == 1 ? high : 0xBF;
    if (c < lo || c > hi) return false;
    codePoint = (codePoint << 6) | (c & 0x3F);
    // Counts the bytes accepted so far. For E2 82 41 the failure at 41 leaves length 2, so the
    // next sequence starts at 41 and that letter is not lost.
    length = k + 1;
  }
  return true;
}

// Expects a code point up to U+10FFFF that is not a surrogate; nothing is checked here. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool IsCodePageSupported(int codePage) {
  const int page = CanonicalPage(codePage);
  return IsSingleBytePage(page) || page == kCodePageUtf16LE || page == kCodePageUtf16BE ||
         page == kCodePageUtf8;
}

// The index must lie inside the text, while units may be null. An unpaired surrogate is returned
// as it stands with a length of 1, so callers that cannot accept one must test for it.
char32_t CodePointAt(std::u16string_view text, std::size_t index, std::size_t* units) {
  const char32_t c = text[index];
  if (IsHighSurrogate(c) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
    if (units) *units = 2;
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    return 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[index + 1]) - 0xDC00);
  }
  if (units) *units = 1;
  return c;
}

bool DecodeUtf8Strict(std::string_view bytes, std::u16string& out) {
  out.clear();
  // An upper bound: no sequence yields more UTF-16 units than it has bytes, since four bytes make
  // one surrogate pair.
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    // A run of ASCII, most of a page, is widened in one go.
    std::size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    if (run > i) {
      const std::size_t at = out.size();
      out.resize(at + (run - i));
      std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                bytes.begin() + static_cast<std::ptrdiff_t>(run),
                out.begin() + static_cast<std::ptrdiff_t>(at));
      i = run;
      continue;
    }
    char32_t cp = 0;
    std::size_t length = 0;
    if (!NextUtf8(bytes, i, cp, length)) {
      // Drops what was decoded before the error, so a failed call leaves an empty string and not a
      // partial text.
      out.clear();
      return false;
    }
    AppendCodePoint(out, cp);
    i += length;
  }
  return true;
}

std::u16string DecodeUtf8Lenient(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    std::size_t length = 0;
    // On failure cp may hold a half-built value, so it is used only when NextUtf8 succeeds. Length
    // is at least 1 either way, which keeps the loop moving.
    AppendCodePoint(out, NextUtf8(bytes, i, cp, length) ? cp : 0xFFFD);
    i += length;
  }
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    char32_t cp = CodePointAt(text, i, &units);
    // CodePointAt joins valid pairs, so a surrogate seen here is unpaired and has no UTF-8 form.
    if (IsSurrogate(cp)) cp = 0xFFFD;
    AppendUtf8(out, cp);
    i += units;
  }
  return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  // Stops before an odd last byte, which is ignored. Surrogates are not checked, and a byte order
  // mark is kept as an ordinary unit.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
  }
  return out;
}

char16_t SingleByteToUnicode(int codePage, unsigned char byte) {
  if (byte < 0x80) return byte;
  switch (CanonicalPage(codePage)) {
    case kCodePageAnsi: return kWindows1252[byte - 0x80];
    case kCodePageOem: return kCodePage437[byte - 0x80];
    // Unsupported pages land here too, so a caller that must refuse them has to check the page
    // first, as DecodeCodePage does.
    default: return byte;  // Latin-1: the byte is the code point
  }
}

bool DecodeCodePage(int codePage, std::string_view bytes, std::u16string& out) {
  const int page = CanonicalPage(codePage);
  if (page == kCodePageUtf8) return DecodeUtf8Strict(bytes, out);
  // UTF-16 input always succeeds, unlike UTF-8, where one malformed sequence fails the whole call.
  if (page == kCodePageUtf16LE || page == kCodePageUtf16BE) {
    out = DecodeUtf16(bytes, page == kCodePageUtf16BE);
    return true;
  }
  out.clear();
  if (!IsSingleBytePage(page)) return false;
  out.reserve(bytes.size());
  for (const char b : bytes)
    out.push_back(SingleByteToUnicode(page, static_cast<unsigned char>(b)));
  return true;
}

// Returns false only for an unsupported page, with out left empty. A character the page lacks is
// not a failure: single-byte pages write the replacement, while the Unicode pages ignore that
// argument.
bool EncodeCodePage(int codePage, std::u16string_view text, std::string& out, char replacement) {
  const int page = CanonicalPage(codePage);
  out.clear();
  if (page == kCodePageUtf8) {
    out = EncodeUtf8(text);
    return true;
  }
  if (page == kCodePageUtf16LE || page == kCodePageUtf16BE) {
    out.reserve(text.size() * 2);
    // Units are copied one by one, so unpaired surrogates pass through unchanged, and no byte
    // order mark is added.
    for (const char16_t u : text) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out.push_back(page == kCodePageUtf16BE ? hi : lo);
      out.push_back(page == kCodePageUtf16BE ? lo : hi);
    }
    return true;
  }
  if (!IsSingleBytePage(page)) return false;
  // Reverse lookup through the 128 upper entries; texts here are short (names, INI
  // values), and the table is small enough to scan.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    const char32_t cp = CodePointAt(text, i, &units);
    // Steps over a whole surrogate pair, so a character beyond U+FFFF yields one replacement and
    // not two.
    i += units;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // Stays in place when the scan finds no match. On the ANSI page U+20AC matches at byte 0x80,
    // the first one tried.
    char encoded = replacement;
    for (int b = 0x80; b < 0x100; ++b) {
      if (SingleByteToUnicode(page, static_cast<unsigned char>(b)) == cp) {
        encoded = static_cast<char>(b);
        break;
      }
    }
    out.push_back(encoded);
  }
  return true;
}

}  // namespace norlo::platform
