/*
 * Reads and edits a settings file made of [section] headers and key=value lines. Each call loads
 * the file afresh as a list of lines, then finds the section and the key in it; a write changes
 * the lines concerned and saves the whole list, so comments and the order of the other lines
 * survive. Names are compared trimmed and without regard to ASCII case, and the first match wins.
 * A missing file counts as empty, while one that cannot be loaded makes reads fall back and writes
 * fail.
 */
#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"
#include "platform/SafeFile.h"

namespace norlo::platform {

namespace {

// The limit given to ReadFileSafely, 1048576 bytes.
constexpr std::int64_t kMaxIniSize = 1024 * 1024;

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsAsciiSpace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The file as lines, with the line ending it uses.
struct IniText {
  std::vector<std::string> lines;
  bool crlf = false;
  bool endsWithNewline = true;
};

// A section's lines as a half-open span; the header counts, so it is never empty.
struct Range {
  std::size_t begin = 0;  // the header line
  std::size_t end = 0;    // one past the last line of the section
};

// Missing file: empty text. Unreadable or oversized file: nullopt.
std::optional<IniText> Load(const std::string& path) {
  IniText text;
  std::string content;
  const FileError error = ReadFileSafely(path, content, kMaxIniSize);
  if (error == FileError::NotFound) return text;
  if (error != FileError::None) return std::nullopt;
  // One CRLF anywhere makes Save use CRLF throughout, so a file with mixed endings comes out
  // uniform.
  text.crlf = content.find("\r\n") != std::string::npos;
  text.endsWithNewline = content.empty() || content.back() == '\n';
  std::size_t start = 0;
  // A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, and
  // endsWithNewline tells them apart.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.lines.push_back(std::move(line));
    start = end + 1;
  }
  return text;
}

// The name ends at the first ']' and the rest of the line is ignored: "[ Main ] x" gives "Main".
// "[]" gives an empty name rather than nullopt, so it still ends the section before it.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Key and raw value of a "key=value" line; nullopt for other lines.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // The split is at the first '=', so "a = b=c" gives "a" and "b=c".
  return std::make_pair(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)));
}

std::optional<Range> FindSection(const IniText& text, std::string_view section) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const auto name = SectionName(text.lines[i]);
    if (!name || !AsciiEqualsIgnoreCase(*name, section)) continue;
    // The section runs to the next header or the end of the file: "[A]", "x=1", "[B]" gives begin
    // 0 and end 2 for A.
    Range range{i, i + 1};
    while (range.end < text.lines.size() && !SectionName(text.lines[range.end])) ++range.end;
    return range;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const IniText& text, const Range& range, std::string_view key) {
  for (std::size_t i = range.begin + 1; i < range.end; ++i) {
    const auto kv = KeyValue(text.lines[i]);
    if (kv && AsciiEqualsIgnoreCase(kv->first, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> LookUp(const std::string& path, const std::string& section,
                                  const std::string& key) {
  const auto text = Load(path);
  if (!text) return std::nullopt;
  const auto range = FindSection(*text, Trim(section));
  if (!range) return std::nullopt;
  const auto line = FindKey(*text, *range, Trim(key));
  if (!line) return std::nullopt;
  // FindKey returns only lines that KeyValue could split, so the result can be used unchecked. The
  // view points into text and is copied before text goes.
  std::string_view value = KeyValue(text->lines[*line])->second;
  // One matching pair of quotes is removed after trimming, so blanks inside the quotes survive.
  // The size test keeps a lone quote from serving as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

bool Save(const std::string& path, const IniText& text) {
  std::string content;
  const char* newline = text.crlf ? "\r\n" : "\n";
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    content += text.lines[i];
    if (i + 1 < text.lines.size() || text.endsWithNewline) content += newline;
  }
  // A temporary of its own for every write, so that two programs saving the
  // same profile at once never write into one file; it takes the profile's
  // permissions, so that a profile kept private stays so.
  std::string temporary;
  int fd = -1;
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "~";
    // O_EXCL refuses a name that is already taken; EEXIST then leads to another try with the next
    // counter value, and any other error ends the save.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  struct stat existing {};
  // For a new profile stat fails, and the file keeps 0644 as narrowed by the process umask.
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    (void)::fchmod(fd, existing.st_mode & 07777);
  std::size_t written = 0;
  while (written < content.size()) {
    // write may take only part of the data, so the loop goes on from what was written; an
    // interrupted call is repeated.
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The data is synced before the rename, so the profile's name is not moved to contents that have
  // yet to reach the disk.
  const bool ok = written == content.size() && ::fsync(fd) == 0;
  ::close(fd);
  // The temporary lies beside the profile, so rename can replace it in one step; until then the
  // old profile is untouched, and on failure it stays.
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  // The default stands in for a missing key only; "key=" gives an empty string.
  return LookUp(path_, section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int defaultValue) const {
  const auto value = LookUp(path_, section, key);
  if (!value) return defaultValue;
  return ParseInteger(std::string_view(*value)).value_or(defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
  // The default passes through as 1 or 0, and a stored integer other than 0 reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const std::string& section) const {
  const auto text = Load(path_);
  return text && FindSection(*text, Trim(section)).has_value();
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  return LookUp(path_, section, key).has_value();
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  const auto text = Load(path_);
  if (!text) return names;
  for (const std::string& line : text->lines) {
    const auto name = SectionName(line);
    if (!name) continue;
    bool seen = false;
    // A repeated section is listed once, in the spelling of its first header.
    for (const std::string& known : names) seen = seen || AsciiEqualsIgnoreCase(known, *name);
    if (!seen) names.emplace_back(*name);
  }
  return names;
}

std::vector<std::string> IniFile::ReadSectionKeys(const std::string& section) const {
  std::vector<std::string> keys;
  const auto text = Load(path_);
  if (!text) return keys;
  const auto range = FindSection(*text, Trim(section));
  if (!range) return keys;
  for (std::size_t i = range->begin + 1; i < range->end; ++i) {
    // Lines such as "=x" have an empty key and are left out.
    if (const auto kv = KeyValue(text->lines[i]); kv && !kv->first.empty()) {
      keys.emplace_back(kv->first);
    }
  }
  return keys;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const std::string_view sectionName = Trim(section);
  const std::string_view keyName = Trim(key);
  // A ']' would end the header early and an '=' would split the line inside the key, so the entry
  // could not be found again under its name.
  if (sectionName.empty() || keyName.empty() || sectionName.find(']') != std::string_view::npos ||
      keyName.find('=') != std::string_view::npos || HasLineBreak(section) || HasLineBreak(key)) {
    return false;
  }
  std::string flatValue = value;
  // The value must stay on one line; each break character becomes a blank, so "a\r\nb" is stored
  // with two blanks.
  for (char& c : flatValue) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  auto text = Load(path_);
  // Saving after a failed load would replace the whole file with this one entry.
  if (!text) return false;
  const auto range = FindSection(*text, sectionName);
  if (!range) {
    // Sets the new section apart with a blank line, unless the file is empty or already ends with
    // one.
    if (!text->lines.empty() && !Trim(text->lines.back()).empty()) text->lines.emplace_back();
    // Built by appending: GCC 12 at -O3 reports a false overlap for "[" + std::string(...).
    std::string header(1, '[');
    header.append(sectionName).push_back(']');
    text->lines.push_back(std::move(header));
    text->lines.push_back(std::string(keyName) + "=" + flatValue);
    text->endsWithNewline = true;
    return Save(path_, *text);
  }
  if (const auto line = FindKey(*text, *range, keyName)) {
    // The file's spelling of the key is kept, not the caller's: writing 2 to "Name" turns " NAME =
    // 1" into "NAME=2".
    const std::string existingKey(KeyValue(text->lines[*line])->first);
    text->lines[*line] = existingKey + "=" + flatValue;
    return Save(path_, *text);
  }
  // New key: after the section's last non-blank line, so blank separators stay last.
  std::size_t at = range->end;
  while (at > range->begin + 1 && Trim(text->lines[at - 1]).empty()) --at;
  // With the header at 0, a key at 1, a blank at 2 and the next header at 3, at moves from 3 to 2.
  text->lines.insert(text->lines.begin() + static_cast<std::ptrdiff_t>(at),
                     std::string(keyName) + "=" + flatValue);
  return Save(path_, *text);
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  // Written as digits because ReadBool reads through ReadInteger.
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::EraseSection(const std::string& section) {
  auto text = Load(path_);
  if (!text) return false;
  const auto range = FindSection(*text, Trim(section));
  // Nothing to erase counts as success, and a missing file is not created.
  if (!range) return true;
  // Comments and blank lines up to the next header go with the section.
  text->lines.erase(text->lines.begin() + static_cast<std::ptrdiff_t>(range->begin),
                    text->lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  return Save(path_, *text);
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  auto text = Load(path_);
  if (!text) return false;
  const auto range = FindSection(*text, Trim(section));
  if (!range) return true;
  const auto line = FindKey(*text, *range, Trim(key));
  if (!line) return true;
  text->lines.erase(text->lines.begin() + static_cast<std::ptrdiff_t>(*line));
  return Save(path_, *text);
}

}  // namespace norlo::platform
