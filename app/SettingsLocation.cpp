#include "app/SettingsLocation.h"

#include "platform/CodePages.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace norlo {

namespace {

std::string AbsoluteValue(const std::function<const char*(const char*)>& getenv, const char* name) {
  const char* value = getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  std::string folder = value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Whether a file can be made in the folder: the INI is rewritten through a
// file of its own beside it and a rename, so the folder is what must be
// writable. Tried rather than asked, since permission bits are not the whole
// story (read-only mounts, access lists, a privileged user).
bool FolderAcceptsFiles(const std::string& folder) {
  std::string probe = folder + ".norlo-probe-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  close(fd);
  std::remove(probe.c_str());
  return true;
}

}  // namespace

std::string SettingsLocation::UserFolder(const std::function<const char*(const char*)>& getenv) {
  std::string base = AbsoluteValue(getenv, "XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::string home = AbsoluteValue(getenv, "HOME");
    if (home.empty()) return {};
    base = home + "/.config";
  }
  return base + "/norlo-api-loader/";
}

SettingsLocation SettingsLocation::Choose(const std::string& exeFolder,
                                          const std::string& userFolder) {
  SettingsLocation location;
  location.programIni = exeFolder + IniName;
  location.iniPath = location.programIni;
  if (FolderAcceptsFiles(exeFolder)) {
    location.writable = true;
    return location;
  }
  if (!userFolder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(userFolder, ignored);
    if (FolderAcceptsFiles(userFolder)) {
      location.iniPath = userFolder + IniName;
      location.writable = true;
      return location;
    }
  }
  location.problem =
      u"Settings are not kept: neither " + platform::DecodeUtf8Lenient(exeFolder) +
      (userFolder.empty() ? u"" : u" nor " + platform::DecodeUtf8Lenient(userFolder)) +
      u" can be written";
  return location;
}

}  // namespace norlo
