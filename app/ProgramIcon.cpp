/*
 * Builds the file name from the theme icon's name, so one constant serves both lookups.
 */
#include "app/ProgramIcon.h"

#include "platform/SafeFile.h"

#include <QString>

namespace norlo {

std::string ProgramIconFile(const std::string& exeFolder) {
  const std::string fileName = std::string(ProgramIconName) + ".svg";
  // The first folder holding a regular file wins, so an icon beside the program hides an installed
  // one.
  for (const std::string& folder : {exeFolder, exeFolder + NORLO_INSTALLED_ICON_FROM_BIN "/"}) {
    if (platform::IsRegularFile(folder + fileName)) return folder + fileName;
  }
  return {};
}

QIcon ProgramIcon(const std::string& exeFolder) {
  const std::string file = ProgramIconFile(exeFolder);
  const QIcon fallback = file.empty() ? QIcon() : QIcon(QString::fromStdString(file));
  return QIcon::fromTheme(QString::fromLatin1(ProgramIconName), fallback);
}

}  // namespace norlo
