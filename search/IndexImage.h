#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/IndexRecords.h"

namespace norlo::search {

// An index's sections laid out in one piece of bytes, as the cache file
// holds them: the count of every section, then the sections one after the
// other, each starting 8-byte aligned, so that they can be used where they
// lie once the piece is in memory.

// Appends the image of the sections to Out, whose size must be a multiple of 8.
void AppendIndexImage(const IndexSections& Sections, std::string& Out);

// The sections of an image, as views into Bytes, which must start 8-byte
// aligned. Nothing when the counts do not describe exactly Bytes. Only the
// layout is checked here: whether the records fit together is the index's
// question.
std::optional<IndexSections> ReadIndexImage(std::string_view Bytes);

}  // namespace norlo::search
