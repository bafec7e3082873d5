/*
 * Keeps a list of bookmarks in memory and mirrors it to a tab-separated text file. The constructor
 * parses that file through ReadLine; Add, Rename and Remove change the list first and then rewrite
 * the whole file through Save. Callers name a bookmark by its index in the list, so a removal
 * shifts the index of those after it.
 */
#include "app/Bookmarks.h"

#include "platform/CodePages.h"
#include "platform/SafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace norlo {

namespace {

// Tabs and line breaks would split a field; they become spaces.
std::string Field(const std::u16string& text) {
  std::string bytes = platform::EncodeUtf8(text.substr(0, Bookmarks::MaxFieldLength));
  for (char& ch : bytes)
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  return bytes;
}

std::u16string ReadField(std::string_view bytes) {
  // A UTF-16 unit needs at most three bytes of UTF-8, so 4096 bytes are enough for 1024 units, and
  // an overlong field is not decoded in full.
  std::u16string text = platform::DecodeUtf8Lenient(bytes.substr(0, Bookmarks::MaxFieldLength * 4));
  if (text.size() > Bookmarks::MaxFieldLength) text.resize(Bookmarks::MaxFieldLength);
  return text;
}

std::optional<int> ReadPosition(std::string_view digits) {
  // Nine digits reach 999999999 at most, which fits an int, so the loop cannot overflow. A longer
  // string is refused even when it is padded with zeros.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value <= Bookmarks::MaxPosition ? std::optional<int>(value) : std::nullopt;
}

std::optional<Bookmark> ReadLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view fields[4];
  for (int i = 0; i < 4; ++i) {
    // The fourth field takes the rest of the line, so a further tab in it makes ReadPosition
    // refuse the number. A line with fewer tabs leaves its later fields empty.
    const std::size_t tab = i < 3 ? line.find('\t') : std::string_view::npos;
    fields[i] = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  }
  Bookmark bookmark{ReadField(fields[0]), ReadField(fields[1]), ReadField(fields[2]),
                    ReadPosition(fields[3])};
  if (bookmark.page.empty()) return std::nullopt;
  if (bookmark.title.empty()) bookmark.title = bookmark.page;
  return bookmark;
}

}  // namespace

std::string Bookmarks::FileFor(const std::string& folder, const std::string& archivePath) {
  std::error_code error;
  // Made absolute and normalized so that "a.zip" and "./a.zip", named from the same folder, share
  // one bookmark file.
  std::string key = std::filesystem::absolute(archivePath, error).lexically_normal().string();
  if (error) key = archivePath;
  // FNV-1a: stable across runs and builds, unlike std::hash.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char ch : key) hash = (hash ^ ch) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "bookmarks-%016llx.txt", static_cast<unsigned long long>(hash));
  return folder + name;
}

Bookmarks::Bookmarks(std::string path) : FPath(std::move(path)) {
  if (FPath.empty()) return;
  platform::SafeFile file;
  if (file.Open(FPath) != platform::FileError::None) return;
  std::string bytes(static_cast<std::size_t>(std::min(file.Size(), MaxFileBytes)), '\0');
  const std::int64_t read = file.Read(bytes.data(), bytes.size());
  // Cut to what was really read, so no zero bytes are parsed as text; a failed read leaves an
  // empty list.
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  std::string_view rest = bytes;
  while (!rest.empty() && FEntries.size() < MaxBookmarks) {
    const std::size_t end = rest.find('\n');
    // A last line without a line break is still read, and a line that ReadLine rejects does not
    // count towards MaxBookmarks.
    if (auto bookmark = ReadLine(rest.substr(0, end))) FEntries.push_back(std::move(*bookmark));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

bool Bookmarks::Save() const {
  if (FPath.empty()) return false;
  // Written beside and renamed over, so that a failure leaves the old list.
  const std::string temporary = FPath + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const Bookmark& bookmark : FEntries) {
      out << Field(bookmark.title) << '\t' << Field(bookmark.page) << '\t'
          << Field(bookmark.fragment) << '\t';
      if (bookmark.position) out << *bookmark.position;
      out << '\n';
    }
    // The flush brings a late write error to light before the rename can put a short file over the
    // good one. The end of this block closes the stream ahead of the rename.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, FPath, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

bool Bookmarks::Add(Bookmark bookmark) {
  if (FEntries.size() >= MaxBookmarks || bookmark.page.empty()) return false;
  if (bookmark.title.empty()) bookmark.title = bookmark.page;
  // A position out of range is dropped and the bookmark kept, as happens on reading.
  if (bookmark.position && (*bookmark.position < 0 || *bookmark.position > MaxPosition))
    bookmark.position.reset();
  FEntries.push_back(std::move(bookmark));
  return Save();
}

bool Bookmarks::Rename(std::size_t index, const std::u16string& title) {
  if (index >= FEntries.size() || title.empty()) return false;
  FEntries[index].title = title.substr(0, MaxFieldLength);
  return Save();
}

bool Bookmarks::Remove(std::size_t index) {
  if (index >= FEntries.size()) return false;
  FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(index));
  return Save();
}

}  // namespace norlo
