#pragma once

#include <string>
#include <string_view>

namespace norlo {

// The bytes of a page (or of a linked style sheet) as 16-bit text: a UTF-8,
// UTF-16 LE or UTF-16 BE byte-order mark selects that encoding for the bytes
// after it; without one, strict UTF-8 is tried and anything that is not valid
// UTF-8 is read in the ANSI code page (Windows-1252).
std::u16string DecodeDocumentBytes(std::string_view Bytes);

}  // namespace norlo
