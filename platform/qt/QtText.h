#pragma once
// The engine's UTF-16 text as a QString, where it crosses into Qt.

#include <QString>
#include <string_view>

namespace norlo::platform::qt {

inline QString ToQString(std::u16string_view Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace norlo::platform::qt
