#pragma once

#include <functional>
#include <string>

namespace norlo {

// What the command line asks for: the archive for this run, or a text to print
// and an exit code instead of a window.
struct StartupOptions {
  // Empty: the archive the INI names.
  std::string archivePath;
  // Set when the program ends without a window (help, version, an error);
  // `output` then goes to standard output for code 0, else to standard error.
  bool exit = false;
  int exitCode = 0;
  std::string output;
};

// Reads `norlo-api-loader [--help] [--version] [ARCHIVE]`. Without a display
// to open the window on (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM in the
// environment, no -platform option) it says so in one line and ends with 1;
// a wrong option ends with 2.
StartupOptions ParseStartupOptions(int argc, const char* const* argv,
                                   const std::function<const char*(const char*)>& getenv);

}  // namespace norlo
