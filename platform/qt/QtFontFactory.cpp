#include "platform/qt/QtFontFactory.h"

#include <QFontDatabase>
#include <QStringList>
#include <memory>

#include "platform/FontAliases.h"
#include "platform/qt/QtFont.h"

namespace norlo::platform::qt {

QtFontFactory::QtFontFactory() {
  for (const QString& family : QFontDatabase::families()) {
    faces_.push_back(family.toStdU16String());
  }
  families_ = WithInstalledAliases(faces_);
}

FontPtr QtFontFactory::CreateFont(const FontDescription& description) {
  const std::u16string face = ChooseFace(faces_, description.family);
  return std::make_shared<QtFont>(description, QString::fromStdU16String(face));
}

}  // namespace norlo::platform::qt
