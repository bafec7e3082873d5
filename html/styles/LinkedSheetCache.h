#pragma once
// The linked sheets a viewer's pages read, kept as recordings (RecordedSheet) for the
// viewer's lifetime, so that the many pages of one set that link the same sheet read it
// once. A sheet is found again by the name it was fetched under, its base, its bytes and
// the reading settings: the same name with other content, or the same content read
// another way, is another sheet. Bounded in number and in bytes; the sheets used least
// recently go first. The program empties it when its pages come from somewhere else.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "html/styles/RecordedSheet.h"

namespace norlo {

class LinkedSheetCache {
 public:
  static constexpr std::size_t MaxSheets = 32;
  // Bytes of recordings and of the fetched bytes they are found by, together.
  static constexpr std::int64_t MaxBytes = 16LL * 1024 * 1024;

  // The sheet kept for these, or nullptr.
  std::shared_ptr<const RecordedSheet> Find(const std::u16string& Name,
                                            const std::u16string& BasePath, std::string_view Bytes,
                                            const ReadingSettings& Settings);
  // Keeps Sheet, read from Bytes fetched as Name, when it fits the bounds; older
  // sheets go to make room.
  void Keep(const std::u16string& Name, const std::u16string& BasePath, std::string_view Bytes,
            std::shared_ptr<const RecordedSheet> Sheet);
  void Clear();

  std::size_t Count() const { return FEntries.size(); }
  std::int64_t Bytes() const { return FBytes; }

 private:
  struct Entry {
    std::u16string Name;
    std::u16string BasePath;
    std::string Bytes;
    std::shared_ptr<const RecordedSheet> Sheet;
    std::int64_t Cost() const;
  };
  std::list<Entry> FEntries;  // the most recently used first
  std::int64_t FBytes = 0;
};

}  // namespace norlo
