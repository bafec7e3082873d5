#pragma once
// The forms of a page as the document root sees them. The root owns them (they
// are made by the builder, above layout), sizes their controls before every
// layout and moves away the controls that a paint no longer placed.

#include <string>
#include <vector>

namespace norlo {

class TIDObject;

class TDocumentForms {
 public:
  virtual ~TDocumentForms() = default;
  // Every control takes its size for the coming layout.
  virtual void SetSizes() = 0;
  // No control counts as placed (the page moved under them).
  virtual void HideControls() = 0;
  // After a paint: controls it did not place leave the window.
  virtual void HideUnplaced() = 0;
  // The values of all forms, one list of name=value strings per form, and back.
  virtual std::vector<std::vector<std::u16string>> GetFormcontrolData() const = 0;
  virtual void SetFormcontrolData(const std::vector<std::vector<std::u16string>>& Data) = 0;
  virtual bool HasControls() const = 0;
  // A click on the picture of an image input (the control the hit test gave):
  // the form goes with the point. False when it is no control of this page.
  virtual bool ClickImageControl(const TIDObject* Control) = 0;
  // The page is going: its controls hide and stop reporting, though an event of
  // theirs may still be running.
  virtual void Detach() = 0;
};

}  // namespace norlo
