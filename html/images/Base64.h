#pragma once
// Base64 as data: addresses carry pictures (the standard alphabet, "=" padding).

#include <optional>
#include <string>
#include <string_view>

namespace norlo {

// The bytes Text spells. XML blanks between the characters are passed over; any
// other character outside the alphabet, padding anywhere but at the end, or a
// length that no encoder writes gives nullopt.
std::optional<std::string> DecodeBase64(std::string_view Text);

// Bytes in the standard alphabet with "=" padding, no line breaks.
std::string EncodeBase64(std::string_view Bytes);

}  // namespace norlo
