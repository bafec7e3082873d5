#include "html/layout/DocumentHost.h"

#include "platform/PlainFormControl.h"

namespace norlo {

std::unique_ptr<platform::FormControl> TDocumentHost::CreateFormControl(
    platform::FormControlKind Kind) {
  return std::make_unique<platform::PlainFormControl>(Kind);
}

std::shared_ptr<const platform::Picture> TDocumentHost::StillPicture(const std::u16string& Name,
                                                                     bool& Missing) {
  Transparency transparent = NotTransp;
  bool fromCache = false;
  // The fetch counts this call as a holder, so a found picture is released once below.
  const TPictureRef picture = FetchPicture(Name, transparent, Missing, fromCache);
  // The caller keeps its own reference, not the cache entry.
  if (picture) ReleasePicture(Name);
  return picture.Still();
}

std::unique_ptr<platform::EmbeddedPanel> TDocumentHost::CreatePanel() {
  auto Panel = std::make_unique<platform::EmbeddedPanel>();
  Panel->SetVisible(false);
  return Panel;
}

}  // namespace norlo
