#include "html/layout/DocumentHost.h"

#include "platform/PlainFormControl.h"

namespace norlo {

std::unique_ptr<platform::FormControl> TDocumentHost::CreateFormControl(
    platform::FormControlKind Kind) {
  return std::make_unique<platform::PlainFormControl>(Kind);
}

std::unique_ptr<platform::EmbeddedPanel> TDocumentHost::CreatePanel() {
  auto Panel = std::make_unique<platform::EmbeddedPanel>();
  Panel->SetVisible(false);
  return Panel;
}

}  // namespace norlo
