// The viewer's side of the page's form controls: it makes their windows on its
// paint surface, keeps a focused control in view, passes their events on and
// hands submissions to the program once the control's own event is over.
#include <algorithm>

#include "html/viewer/TPageViewer.h"

namespace norlo {

FormHooks TPageViewer::MakeFormHooks() {
  FormHooks Hooks;
  Hooks.CreateControl = [this](platform::FormControlKind Kind) {
    return FSurface.CreateFormControl(Kind);
  };
  Hooks.SetTabOrder = [this](const std::vector<platform::FormControl*>& Order) {
    FSurface.SetTabOrder(Order);
  };
  Hooks.ControlEntered = [this](int Top, int Bottom) { ScrollBandIntoView(Top, Bottom); };
  Hooks.ControlEvent = [this](FormControlEventKind Kind, const TIDObject& Control,
                              const std::u16string& Message) {
    const auto* Handler = Kind == FormControlEventKind::Click   ? &OnObjectClick
                          : Kind == FormControlEventKind::Focus ? &OnObjectFocus
                          : Kind == FormControlEventKind::Blur  ? &OnObjectBlur
                                                                : &OnObjectChange;
    if (*Handler) (*Handler)(&Control, Message);
  };
  Hooks.AcceptsSubmissions = [this] { return static_cast<bool>(OnFormSubmit); };
  Hooks.Submit = [this](FormSubmission Submission) { QueueFormSubmit(std::move(Submission)); };
  Hooks.BrowseForFile = [this](std::u16string& FileName) {
    return OnFileBrowse && OnFileBrowse(FileName);
  };
  Hooks.CreatePanel = [this] { return FSurface.CreateEmbeddedPanel(); };
  Hooks.PanelDestroyed = [this](platform::EmbeddedPanel& Panel) {
    if (OnPanelDestroy) OnPanelDestroy(Panel);
  };
  return Hooks;
}

void TPageViewer::QueueFormSubmit(FormSubmission Submission) {
  if (!OnFormSubmit) return;
  // Each posted call carries its own submission, so two quick ones stay apart.
  std::weak_ptr<int> Alive = FAlive;
  FEvents.Post([this, Alive, Submission = std::move(Submission)] {
    if (Alive.expired() || !OnFormSubmit) return;
    OnFormSubmit(Submission);
  });
}

void TPageViewer::ScrollBandIntoView(int Top, int Bottom) {
  const int Height = PanelHeight();
  const int Pos = FSurface.VerticalBar().Position();
  if (Top < Pos)
    MoveVertical(Top, false);
  else if (Bottom > Pos + Height)
    MoveVertical(std::min(Top, Bottom - Height), false);
}

}  // namespace norlo
