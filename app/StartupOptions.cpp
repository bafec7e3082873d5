/*
 * Turns the arguments and a few environment variables into either an archive path or a text with
 * an exit code. The arguments are read once from left to right, and help, version or an error
 * returns at once, so these are answered even where there is no display. The display is looked for
 * only when the arguments ask for a window.
 */
#include "app/StartupOptions.h"

#include <string_view>

namespace norlo {

namespace {

constexpr std::string_view ProgramName = "norlo-api-loader";

std::string Usage() {
  return std::string("Usage: ") + std::string(ProgramName) +
         " [ARCHIVE]\n"
         "Browse the reference pages kept in a zip archive.\n"
         "\n"
         "  ARCHIVE     the archive to open in this run; without it the program opens\n"
         "              Norlo_API.zip in the folder that NORLOAPILoader.ini names\n"
         "              (beside the program)\n"
         "  --help      print this help and exit\n"
         "  --version   print the version and exit\n";
}

bool Set(const std::function<const char*(const char*)>& getenv, const char* name) {
  const char* value = getenv(name);
  return value != nullptr && *value != '\0';
}

// Code 2 marks a wrong command line, apart from the 1 that a missing display gives.
StartupOptions Fail(const std::string& text) {
  return {{},
          true,
          2,
          std::string(ProgramName) + ": " + text + "\nTry '" + std::string(ProgramName) +
              " --help'.\n"};
}

}  // namespace

StartupOptions ParseStartupOptions(int argc, const char* const* argv,
                                   const std::function<const char*(const char*)>& getenv) {
  StartupOptions options;
  bool platformGiven = false;
  // Once "--" was seen, an argument such as "-x.zip" is an archive's path and not an unknown
  // option.
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      return {{}, true, 0, Usage()};
    } else if (!optionsEnded && arg == "--version") {
      return {{}, true, 0, std::string(ProgramName) + " " NORLO_APP_VERSION "\n"};
    } else if (!optionsEnded && arg == "-platform" && i + 1 < argc) {
      // Qt's own option: the window system to use; Qt reads it itself.
      platformGiven = true;
      // Steps over the value, so that "-platform offscreen a.zip" leaves only a.zip as the
      // archive. A closing "-platform" without a value falls through to the unknown options.
      ++i;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      return Fail("unknown option " + std::string(arg));
    } else if (!options.archivePath.empty()) {
      return Fail("only one archive can be opened");
    } else if (arg.empty()) {
      return Fail("the archive's path is empty");
    } else {
      options.archivePath = std::string(arg);
    }
  }
  if (!platformGiven && !Set(getenv, "DISPLAY") && !Set(getenv, "WAYLAND_DISPLAY") &&
      !Set(getenv, "QT_QPA_PLATFORM"))
    return {{},
            true,
            1,
            std::string(ProgramName) + ": no display to open the window on (DISPLAY is not set)\n"};
  return options;
}

}  // namespace norlo
