// Names of the compression methods a member's header may name, for messages
// about the ones the library cannot read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norlo::zip {

// The method's common name ("bzip2", "LZMA"), or empty for a number the
// format does not assign.
std::string_view CompressionMethodName(uint16_t method);

// "compression method 12 (bzip2) is not supported"; the name in parentheses
// only when the number has one.
std::string UnsupportedMethodText(uint16_t method);

}  // namespace norlo::zip
