// Entries whose data another entry already covers. A sound archive gives
// every member a local header and data of its own; a hostile one can point
// many central headers at one member's header, or at bytes inside another
// member's data, so that reading every member reads the same data over and
// over (an archive of a hundred kilobytes then costs gigabytes to read in
// full). Readers that walk every member use this to read such data once.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ziplib/format/TZAIRec.h"

namespace norlo::archive {

// One flag per entry, in list order: true when the entry's local header lies
// where an unflagged entry with a lower local offset (or the same one,
// earlier in the list) has its header or data. The first of the entries that
// share data is never flagged, and no two unflagged entries overlap.
//
// A member's extent is taken at its least: the fixed local header and the
// compressed size, without the local name and extra field that the directory
// does not read, so only a certain overlap is flagged. Directory-only entries
// are never flagged and flag nothing.
std::vector<bool> FindMembersSharingData(std::span<const std::unique_ptr<zip::TZAIRec>> entries);

}  // namespace norlo::archive
