#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "search/PageTextExtractor.h"
#include "search/SearchIndex.h"

namespace norlo::search {

// Caps on what one archive may put in the index: members larger than
// MaxMemberBytes (by the directory's word, which extraction holds the member
// to), members that look binary and pages past MaxPages are skipped; text
// past MaxTotalTextBytes is not read (the index takes about three times its
// text in memory).
//
// The members read together may inflate to at most the archive's size times
// ExtractBytesPerArchiveByte, and never less than MinExtractBytes: a member
// that does not fit what is left is skipped. The work of indexing then grows
// with the archive, not with what its directory claims (thousands of entries
// that name one member's data, or data that inflates a thousandfold). Pages
// compress from two- to tenfold; the ratio leaves room for far more.
struct ArchiveIndexLimits {
  std::uint64_t MaxMemberBytes = 16u << 20;
  std::size_t MaxPages = 100000;
  std::uint64_t MaxTotalTextBytes = 256u << 20;
  std::uint64_t MinExtractBytes = 64u << 20;
  std::uint64_t ExtractBytesPerArchiveByte = 32;
  PageTextLimits Page;
};

struct ArchiveIndexOptions {
  // Where the compression library is looked for; empty: beside the
  // executable, then the system search.
  std::u16string LibraryFolder;
  ArchiveIndexLimits Limits;
  // Called after each member with the members done and their total;
  // returning false stops the indexing (the result is then cancelled).
  std::function<bool(std::size_t Done, std::size_t Total)> OnProgress;
  // Given, when set, finished indexes of the pages read so far while the
  // rest are read: after FirstSnapshotPages pages, then each time the pages
  // have doubled (so the copies cost no more than the index once more).
  std::function<void(std::unique_ptr<SearchIndex> Partial)> OnSnapshot;
  std::size_t FirstSnapshotPages = 64;
};

struct ArchiveIndexResult {
  std::unique_ptr<SearchIndex>
      Index;          // finished; null when the archive could not be read or on cancel
  std::string Error;  // why there is no index
  std::size_t PagesIndexed = 0;
  std::size_t MembersSkipped = 0;  // too large, binary, unreadable, or past the caps
  // Entries left out because they repeat an earlier one: their data lies in
  // another member's, or their name is another's (read once, as that one).
  std::size_t MembersRepeated = 0;
  bool Cancelled = false;
  bool FromCache = false;  // read back from the cache rather than built
};

// Indexes every HTML member (".htm", ".html") of an archive. The archive is
// opened with a zip component of its own, unattended and never processing
// the application's events, so the indexing may run on a thread of its own
// while the window keeps its component; nothing else is shared.
ArchiveIndexResult IndexArchive(const std::string& ArchivePath, const ArchiveIndexOptions& Options);

// True for a member name the search reads as a page.
bool IsPageName(const std::u16string& Name);
// True when the start of a member looks like binary data rather than text.
bool LooksBinary(std::span<const std::uint8_t> Bytes);

}  // namespace norlo::search
