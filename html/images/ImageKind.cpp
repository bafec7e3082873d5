/*
 * Sorts bytes into picture kinds by their leading signature, trying the fixed binary ones first
 * and the looser SVG text search last, and gives None when nothing fits.
 */
#include "html/images/ImageKind.h"

#include <algorithm>
#include <string_view>

namespace norlo {

namespace {

bool StartsWith(std::span<const std::uint8_t> B, std::string_view Prefix) {
  return B.size() >= Prefix.size() &&
         std::equal(Prefix.begin(), Prefix.end(), B.begin(),
                    [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

bool LooksLikeSvg(std::span<const std::uint8_t> B) {
  // The cut comes before the mark and blanks are skipped, so these count towards the 1024 bytes.
  B = B.first(std::min<std::size_t>(B.size(), 1024));
  if (StartsWith(B, "\xEF\xBB\xBF")) B = B.subspan(3);
  while (!B.empty() && (B[0] == ' ' || B[0] == '\t' || B[0] == '\r' || B[0] == '\n'))
    B = B.subspan(1);
  if (StartsWith(B, "<svg")) return true;
  // Letter case matters here: a lower-case "<!doctype" is turned down.
  if (!StartsWith(B, "<?xml") && !StartsWith(B, "<!--") && !StartsWith(B, "<!DOCTYPE"))
    return false;
  const std::string_view text(reinterpret_cast<const char*>(B.data()), B.size());
  return text.find("<svg") != std::string_view::npos;
}

}  // namespace

TImageKind DetectImageKind(std::span<const std::uint8_t> B) {
  // "GIF89a" has '9' at index 4; just "GIF8", four bytes long, counts as Gif87.
  if (StartsWith(B, "GIF8"))
    return B.size() > 4 && B[4] == '9' ? TImageKind::Gif89 : TImageKind::Gif87;
  if (StartsWith(B, "BM")) return TImageKind::Bmp;
  if (StartsWith(B, "\x89PNG")) return TImageKind::Png;
  if (StartsWith(B, "\xFF\xD8")) return TImageKind::Jpeg;
  if (LooksLikeSvg(B)) return TImageKind::Svg;
  return TImageKind::None;
}

}  // namespace norlo
