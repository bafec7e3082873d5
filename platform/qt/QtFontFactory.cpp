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
  Key key{description.family, description.height,    description.weight, description.italic,
          description.underline, description.strikeOut, description.charset};
  if (const auto it = kept_.find(key); it != kept_.end()) return it->second;
  const std::u16string face = ChooseFace(faces_, description.family);
  FontPtr font = std::make_shared<QtFont>(description, QString::fromStdU16String(face));
  if (kept_.size() >= kMaxKeptFonts) kept_.clear();
  kept_.emplace(std::move(key), font);
  return font;
}

}  // namespace norlo::platform::qt
