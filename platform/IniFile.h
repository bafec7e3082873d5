#pragma once

#include <string>
#include <vector>

namespace norlo::platform {

// An INI file read and written with the usual profile rules:
//  - "[Section]" lines open sections; "key=value" lines inside a section hold values;
//    lines before the first section, lines without '=' and lines starting with ';' are
//    ignored.
//  - Sections and keys match without regard to ASCII case; the first matching section
//    and, inside it, the first matching key win (later duplicates are never seen).
//  - Keys and values are trimmed of surrounding blanks; a value enclosed in a matching
//    pair of double or single quotes loses the quotes.
//  - Every read looks at the file as it is now; every write rewrites it at once (through
//    a temporary file of its own and a rename, so a failure, a full disk or a second
//    program writing at the same time never leaves half a file) and creates a missing
//    file. Other lines, comments, line endings and the file's permissions are kept.
// Texts are UTF-8. Files above 1 MiB are not profiles: reads give the defaults and
// writes refuse rather than rewrite them.
class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // An integer value (blanks around it allowed); the default when missing or not a number.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  // "0" is false, any other integer true; the default when missing or not a number.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // Section names in file order (duplicates once, first spelling), and the keys of the
  // first matching section in file order.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSectionKeys(const std::string& section) const;

  // Writes key=value into the first matching section (replacing the first matching key,
  // keeping its spelling) or appends the section. False when the file cannot be written,
  // or when the section is empty or holds ']', the key is empty or holds '=', or any of
  // them holds a line break. Line breaks in the value become blanks.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int value);
  bool WriteBool(const std::string& section, const std::string& key, bool value);

  // Removes the first matching section with all its lines / the first matching key.
  // True when the file is as asked afterwards (also when there was nothing to remove).
  bool EraseSection(const std::string& section);
  bool DeleteKey(const std::string& section, const std::string& key);

 private:
  std::string path_;
};

}  // namespace norlo::platform
