#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norlo::render {

// The bytes of the page to render: a file, or ARCHIVE.zip:MEMBER read through the zip
// component. Throws std::runtime_error with a readable message when it cannot be read.
std::vector<std::uint8_t> ReadPageSource(const std::string& Input);

}  // namespace norlo::render
