/*
 * Keeps the message texts in one constant table and finds them by number with a binary search. The
 * table is built at compile time and never changes, so lookups share no mutable state and need no
 * set-up call. The search relies on strictly ascending numbers, which a compile-time check
 * enforces. A lookup hands back a copy of the text, with placeholders such as %s and %d still in
 * it for the caller to fill.
 */
#include "archive/ZipMessageCatalogue.h"

#include <algorithm>
#include <array>
#include <utility>

namespace norlo::archive {

namespace {

// Plain aggregate, so that the whole table can be constexpr; `text` points to a string literal and
// is never freed.
struct Entry {
  int number;
  const char16_t* text;
};

// Sorted by number.
constexpr Entry kTexts[] = {
    {10102, u"Error - no zip file specified!"},
    {10103, u"Requested memory not available"},
    {10106, u"Exception in Event handler "},
    {10109, u"not Active"},
    {10112, u"Busy + %s"},
    {10124, u"critical DLL Error %d"},
    {10128, u"User Abort"},
    {10131, u"Skipping not allowed"},
    {10151, u"Error - no extract password given"},
    {10154, u"Password"},
    {10155, u"Enter Password "},
    {10201, u"Seek error reading Zip archive!"},
    {10202, u"Unknown error in List() function"},
    {10203, u"Warning - Error in zip structure!"},
    {10220, u"&Yes"},
    {10221, u"&No"},
    {10222, u"&OK"},
    {10223, u"&Cancel"},
    {10224, u"&Abort"},
    {10225, u"&Retry"},
    {10226, u"&Ignore"},
    {10227, u"CancelAll"},
    {10228, u"NoToAll"},
    {10229, u"YesToAll"},
    {10301, u"Error - no files to zip!"},
    {10307, u"Wildcards are not allowed in Filename or file specification"},
    {10650, u"Failed to load %s"},
    {10651, u"Unable to load %s - It is old or corrupt"},
    {10652, u"Loaded %s"},
    {10653, u"Unloaded %s"},
    {10654, u"Error [%d %s] loading %s"},
    {11001, u"Input file does not exist"},
    {11002, u"Zip file could not be opened"},
    {11007, u"User canceled operation"},
    {11008, u"Seek error in input file"},
    {11011, u"Error while reading the End Of Central Directory"},
    {11013, u"Error while reading a central header"},
    {11015, u"A central header signature is wrong"},
    {11017, u"Error while reading a central file name"},
    {11022, u"Error while reading a file comment"},
    {11036, u"This archive is not a valid Zip archive"},
    {11049, u"Unknown Error"},
    {11052, u"Error reading Zip64 field"},
    {11053, u"Unsupported zip version"},
    {11409, u"*Loading Directory"},
    {11604, u"Trace: "},
    {11605, u"info: "},
    {11648, u"Good"},
    {11649, u"Cancelled"},
    {11650, u"Aborted by User!"},
    {11651, u"Callback exception"},
    {11652, u"No memory"},
    {11653, u"Invalid structure"},
    {11654, u"Fatal error"},
    {11655, u"Password failed!"},
    {11656, u"Password cancelled!"},
    {11657, u"Invalid zip structure!"},
    {11658, u"No Central directory!"},
    {11659, u"Unexpected end of Zip file!"},
    {11660, u"Premature end of file!"},
    {11661, u"Error opening Zip file!"},
    {11662, u"Multi-part Zips not supported!"},
    {11663, u"File not found!"},
    {11664, u"Internal logic error!"},
    {11665, u"Nothing to do!"},
    {11666, u"Bad Options specified!"},
    {11667, u"Temporary file failure!"},
    {11668, u"File not found or no permission!"},
    {11669, u"Error reading file!"},
    {11670, u"Error creating file!"},
    {11671, u"Error writing file!"},
    {11672, u"Error seeking in file!"},
    {11673, u"Missing or empty zip file!"},
    {11674, u"Invalid characters in filename!"},
    {11675, u"Error "},
    {11676, u"Nothing found"},
    {11677, u"Warning: "},
    {11678, u"Delete failed"},
    {11679, u"Fatal Error - could not import symbol!"},
    {11680, u"Skipping: "},
    {11681, u"File locked"},
    {11682, u"Access denied"},
    {11683, u"Duplicate internal name"},
};

// Compares each entry with the one before it. The >= refuses equal numbers as well as descending
// ones: 10102 then 10103 passes, a second 10103 would not.
constexpr bool Sorted() {
  for (size_t i = 1; i < std::size(kTexts); ++i)
    if (kTexts[i - 1].number >= kTexts[i].number) return false;
  return true;
}
// A misplaced or repeated number stops the build here, rather than making some lookups miss at run
// time.
static_assert(Sorted(), "message table must stay sorted for the binary search");

}  // namespace

// An enum constant is no promise of a text: for 11400 the search stops at 11409, the numbers
// differ and the result is nullopt.
std::optional<std::u16string> ZipMessageCatalogue::Find(int number) {
  const auto* end = std::end(kTexts);
  // Gives the first entry whose number is not below `number`, which may be a larger one. The
  // comparator takes the entry first and the number second, as lower_bound passes them.
  const auto* it = std::lower_bound(std::begin(kTexts), end, number,
                                    [](const Entry& e, int n) { return e.number < n; });
  // The end test must come first: for a number above the last entry, such as 11684, `it` is `end`
  // and must not be dereferenced.
  if (it == end || it->number != number) return std::nullopt;
  return std::u16string(it->text);
}

}  // namespace norlo::archive
