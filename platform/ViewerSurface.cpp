/*
 * Supplies a surface with plain form controls and embedded panels, and shows errors from event
 * handlers in a message box.
 */
#include "platform/ViewerSurface.h"

#include <string>

#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/EmbeddedPanel.h"
#include "platform/PlainFormControl.h"
#include "platform/Platform.h"

namespace norlo::platform {

std::unique_ptr<FormControl> ViewerSurface::CreateFormControl(FormControlKind kind) {
  return std::make_unique<PlainFormControl>(kind);
}

std::unique_ptr<EmbeddedPanel> ViewerSurface::CreateEmbeddedPanel() {
  auto panel = std::make_unique<EmbeddedPanel>();
  // The panel starts hidden; the caller has to show it.
  panel->SetVisible(false);
  return panel;
}

void ViewerSurface::ReportEventError(const char* what) {
  Platform* platform = TryCurrent();
  // Without a current platform there is no dialog to show, so the error is dropped.
  if (!platform) return;
  MessageBoxRequest request;
  request.caption = u"Error";
  // A null message becomes an empty text.
  request.text = DecodeUtf8Lenient(what ? what : "");
  request.icon = MessageBoxIcon::Error;
  request.buttons = kButtonOk;
  try {
    platform->DialogBoxes().ShowMessageBox(request);
  } catch (...) {
    // Nothing more can be done from inside an event handler.
  }
}

}  // namespace norlo::platform
