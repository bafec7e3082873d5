#include "app/PageStartDecoder.h"

#include "html/reader/DocumentDecoder.h"
#include "platform/CodePages.h"

#include <string_view>

namespace norlo {

namespace {

// Length of a UTF-8 sequence by its lead byte; 0 for a byte that cannot lead.
std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Cuts a sequence that begins within the last three bytes and needs more bytes
// than remain. Anything else malformed is left for the decoder to judge.
std::string_view WithoutIncompleteUtf8Tail(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        return Utf8SequenceLength(byte) > back ? bytes.substr(0, size - back) : bytes;
    }
    return bytes;
}

// Cuts an odd last byte and a high surrogate whose partner fell beyond the cut.
std::string_view WithoutIncompleteUtf16Tail(std::string_view bytes, bool bigEndian)
{
    std::size_t size = bytes.size() & ~std::size_t{1};
    if (size >= 4) { // the mark and at least one unit
        const auto first = static_cast<unsigned char>(bytes[size - 2]);
        const auto second = static_cast<unsigned char>(bytes[size - 1]);
        const char16_t last = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        if (platform::IsHighSurrogate(last))
            size -= 2;
    }
    return bytes.substr(0, size);
}

} // namespace

std::u16string DecodePageStart(std::span<const std::uint8_t> page, std::size_t limit)
{
    const std::string_view all(reinterpret_cast<const char*>(page.data()), page.size());
    if (all.size() <= limit)
        return DecodeDocumentBytes(all);
    std::string_view start = all.substr(0, limit);
    if (start.starts_with("\xFF\xFE"))
        start = WithoutIncompleteUtf16Tail(start, false);
    else if (start.starts_with("\xFE\xFF"))
        start = WithoutIncompleteUtf16Tail(start, true);
    else
        start = WithoutIncompleteUtf8Tail(start);
    return DecodeDocumentBytes(start);
}

} // namespace norlo
