// How member names are compared: without regard to case (upper-cased by the
// ANSI page's rules) and with "/" and "\" taken as equal. The directory index
// and the compression library use the same rule, so a name the directory
// finds is a name the library extracts.
#pragma once

#include <cstdint>
#include <string_view>

namespace norlo::zip {

// Upper case of one UTF-16 unit by the Windows-1252 rules (ASCII, Latin-1
// letters, and the few letters of 0x80-0x9F); "/" becomes "\".
char16_t FoldNameUnit(char16_t c);

bool NamesEqual(std::u16string_view a, std::u16string_view b);

// ELF hash over UTF-16 code units; case-sensitive.
uint32_t NameHash(std::u16string_view name);

}  // namespace norlo::zip
