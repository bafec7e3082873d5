/*
 * Keeps the bare faces in faces_ and rebuilds families_ from them after a change, so the reported
 * list follows the faces fonts are chosen from. CreateFont makes a new font at each call and
 * counts it, without a cache.
 */
#include "platform/headless/HeadlessFontFactory.h"

#include <memory>

#include "platform/AsciiCase.h"
#include "platform/FontAliases.h"
#include "platform/headless/HeadlessFont.h"

namespace norlo::platform::headless {

// families_ is computed from faces_, so faces_ must stay declared first in the class.
HeadlessFontFactory::HeadlessFontFactory()
    : faces_{u"Liberation Serif", u"Liberation Sans",  u"Liberation Mono", u"DejaVu Sans",
             u"DejaVu Serif",     u"DejaVu Sans Mono", u"Symbol"},
      families_(WithInstalledAliases(faces_)) {}

FontPtr HeadlessFontFactory::CreateFont(const FontDescription& description) {
  ++created_;
  return std::make_shared<HeadlessFont>(description, ChooseFace(faces_, description.family));
}

void HeadlessFontFactory::AddFace(const std::u16string& face) {
  // A face already present is not added twice.
  if (!FindFamilyName(faces_, face)) faces_.push_back(face);
  families_ = WithInstalledAliases(faces_);
}

void HeadlessFontFactory::RemoveFace(const std::u16string& face) {
  std::erase_if(faces_, [&](const std::u16string& f) { return AsciiEqualsIgnoreCase(f, face); });
  families_ = WithInstalledAliases(faces_);
}

}  // namespace norlo::platform::headless
