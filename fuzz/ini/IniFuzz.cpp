// Any bytes as the browser's INI file: every read the window makes at start,
// then a write of its own keys, which must read back as written and keep the
// sections that were there. The reader works on a path, so each input is
// written to a file in a folder of this process and removed again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "platform/IniFile.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static norlo::fuzz::FuzzFolder folder("norlo-inifuzz");
  const std::string path = folder.PathOf("norlo.ini");
  if (path.empty() || !norlo::fuzz::WriteBytes(path, data, size)) return 0;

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
      Require(std::any_of(after.begin(), after.end(),
                          [&](const std::string& name) { return name == section; }));
    }
    (void)ini.DeleteKey("Window", "Left");
    (void)ini.EraseSection("LastPage");
  }
  return 0;
}
