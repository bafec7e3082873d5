// Any bytes as the browser's INI file: every read the window makes at start,
// then a write of its own keys, which must read back as written and keep the
// sections that were there. The reader works on a path, so each input is
// written to a file in a folder of this process and removed again.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/IniFile.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "norlo-inifuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  std::string IniPath() const { return folder_.empty() ? std::string() : folder_ + "/norlo.ini"; }

 private:
  std::string folder_;
};

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  const std::string path = folder.IniPath();
  if (path.empty() || !WriteBytes(path, data, size)) return 0;

  norlo::platform::IniFile ini(path);
  const std::vector<std::string> sections = ini.ReadSections();
  for (const std::string& section : sections) {
    for (const std::string& key : ini.ReadSectionKeys(section)) {
      (void)ini.ReadString(section, key, "");
      (void)ini.ReadInteger(section, key, -1);
      (void)ini.ReadBool(section, key, false);
      if (!key.empty()) Require(ini.ValueExists(section, key));
    }
    Require(ini.SectionExists(section));
  }

  // The window's own keys: written values read back, other sections stay.
  if (ini.WriteString("Window", "Left", "120") && ini.WriteInteger("LastPage", "Scroll", 4711)) {
    Require(ini.ReadString("Window", "Left", "") == "120");
    Require(ini.ReadInteger("LastPage", "Scroll", 0) == 4711);
    const std::vector<std::string> after = ini.ReadSections();
    for (const std::string& section : sections) {
      Require(std::any_of(after.begin(), after.end(), [&](const std::string& name) { return name == section; }));
    }
    (void)ini.DeleteKey("Window", "Left");
    (void)ini.EraseSection("LastPage");
  }
  return 0;
}
