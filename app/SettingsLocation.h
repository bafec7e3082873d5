#pragma once

#include <functional>
#include <string>

namespace norlo {

// Where the program keeps what it remembers between runs (the archive folder,
// the window's place, the last page): the INI file beside the program when
// that folder can be written, else the same file name in the user's own
// configuration folder, so that an installed copy run by an ordinary user
// still remembers. When neither can be written nothing is kept, and
// `Problem` says so.
struct SettingsLocation {
  static constexpr const char* IniName = "NORLOAPILoader.ini";

  // The INI beside the program; its archive folder is read even when the
  // program cannot write it.
  std::string programIni;
  // The INI read and written for this run (programIni, or the user's one).
  std::string iniPath;
  bool writable = false;
  // Empty unless nothing can be kept.
  std::u16string problem;

  // The user's configuration folder: "norlo-api-loader" under
  // $XDG_CONFIG_HOME when that is an absolute path, else under ~/.config;
  // empty when neither is known.
  static std::string UserFolder(const std::function<const char*(const char*)>& getenv);

  // exeFolder ends with "/"; userFolder as UserFolder gives it (empty: none).
  static SettingsLocation Choose(const std::string& exeFolder, const std::string& userFolder);
};

}  // namespace norlo
