#include "app/PageStartDecoder.h"

#include "html/reader/DocumentDecoder.h"

#include <string_view>

namespace norlo {

namespace {

// Length of a UTF-8 sequence by its lead byte; 0 for a byte that cannot lead.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Cuts a sequence that begins within the last three bytes and needs more bytes
// than remain. Anything else malformed is left for the decoder to judge.
std::string_view WithoutIncompleteUtf8Tail(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back for its lead
    return Utf8SequenceLength(byte) > back ? bytes.substr(0, size - back) : bytes;
  }
  return bytes;
}

}  // namespace

std::u16string DecodePageStart(std::span<const std::uint8_t> page, std::size_t limit) {
  const std::string_view all(reinterpret_cast<const char*>(page.data()), page.size());
  if (all.size() <= limit) return DecodeDocumentBytes(all);
  const std::string_view start = all.substr(0, limit);
  // UTF-16 needs nothing here: the decoder drops an odd last byte, and half a
  // pair at the cut lies past any title the caption can use.
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
    return DecodeDocumentBytes(start);
  return DecodeDocumentBytes(WithoutIncompleteUtf8Tail(start));
}

}  // namespace norlo
