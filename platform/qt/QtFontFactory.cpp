/*
 * Turns font descriptions into shared QtFont objects. The constructor reads the installed families
 * once; CreateFont then answers from its map, or resolves the family to a face and builds and
 * keeps a new font.
 */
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
  // Looked up through a view of the face name: a font already kept costs no copy.
  const KeyView probe(description.family, description.height, description.exactHeight64,
                      description.weight, description.italic, description.underline,
                      description.strikeOut, description.charset);
  if (const auto it = kept_.find(probe); it != kept_.end()) return it->second;
  const std::u16string face = ChooseFace(faces_, description.family);
  FontPtr font = std::make_shared<QtFont>(description, QString::fromStdU16String(face));
  // Clearing comes before the insertion, so the font just made stays in the map: with 512 kept,
  // the next new description empties the map and leaves it with one entry.
  if (kept_.size() >= kMaxKeptFonts) kept_.clear();
  kept_.emplace(
      Key{description.family, description.height, description.exactHeight64, description.weight,
          description.italic, description.underline, description.strikeOut, description.charset},
      font);
  return font;
}

}  // namespace norlo::platform::qt
