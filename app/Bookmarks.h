#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace norlo {

// A page the reader marked: the name it goes by, the member, the anchor it
// was reached at and the place it was scrolled to.
struct Bookmark {
  std::u16string title;
  std::u16string page;
  std::u16string fragment;
  std::optional<int> position;
};

// The bookmarks of one archive, kept in a file of their own beside the
// settings ("bookmarks-" and a hash of the archive's path). The file is UTF-8
// text, one bookmark a line: title, page, anchor and position separated by
// tabs. Reading is bounded: at most MaxFileBytes are read, at most
// MaxBookmarks kept, every field cut to MaxFieldLength, and a line without a
// page or with a position out of range is skipped or loses its position.
class Bookmarks {
 public:
  static constexpr std::size_t MaxBookmarks = 2000;
  static constexpr std::size_t MaxFieldLength = 1024;
  static constexpr std::int64_t MaxFileBytes = 4 * 1024 * 1024;
  static constexpr int MaxPosition = 100000000;

  // The file for `archivePath` in `folder` (which ends with "/").
  static std::string FileFor(const std::string& folder, const std::string& archivePath);

  // Reads `path` (an empty list when it is missing or unreadable); an empty
  // path keeps the list in memory only.
  explicit Bookmarks(std::string path);

  const std::vector<Bookmark>& Entries() const { return FEntries; }
  // Each change is written at once; false when the file could not be
  // written (the list in memory has the change all the same) or the list
  // is full.
  bool Add(Bookmark bookmark);
  bool Rename(std::size_t index, const std::u16string& title);
  bool Remove(std::size_t index);

 private:
  bool Save() const;

  std::string FPath;
  std::vector<Bookmark> FEntries;
};

}  // namespace norlo
