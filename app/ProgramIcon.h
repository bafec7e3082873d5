#pragma once

#include <QIcon>
#include <string>

namespace norlo {

// The icon's name in the desktop's icon theme and its file's name.
inline constexpr const char* ProgramIconName = "norlo-api-loader";

// The program's SVG icon for a program run from `exeFolder` (ending in '/'):
// beside the program (the build's output folder), else where the install puts
// it relative to the program's folder; empty when neither holds it.
std::string ProgramIconFile(const std::string& exeFolder);

// The window icon: the desktop theme's icon of that name when the theme has
// one, else the file above; a null icon when there is neither.
QIcon ProgramIcon(const std::string& exeFolder);

}  // namespace norlo
