#pragma once
// What the document root asks of the control that shows it (the viewer):
// expanding the names of pictures, fetching pictures through its picture
// cache, progress, repaint requests and the display options that painting
// follows. The viewer implements it; tests fill it with pictures made in the
// test.

#include <memory>
#include <string>
#include <vector>

#include "html/core/FormSubmission.h"
#include "html/images/TPictureRef.h"
#include "platform/EmbeddedPanel.h"
#include "platform/FormControl.h"
#include "platform/Picture.h"

namespace norlo {

class TIDObject;

class TDocumentHost {
 public:
  virtual ~TDocumentHost() = default;

  // A page's picture name as a full name to load.
  virtual std::u16string ExpandName(const std::u16string& Name) { return Name; }
  // The picture for an expanded name through the picture cache, counting the
  // caller as one of its holders; none when there is no such picture.
  // Transparent is in and out (LLCorner asks for a see-through lower-left
  // colour). Missing: the host delivers it later (the caller shows a
  // placeholder); FromCache: it was decoded before.
  virtual TPictureRef FetchPicture(const std::u16string& Name, Transparency& Transparent,
                                   bool& Missing, bool& FromCache) {
    (void)Name;
    (void)Transparent;
    Missing = FromCache = false;
    return {};
  }
  // A holder of the named picture lets it go.
  virtual void ReleasePicture(const std::u16string& Name) { (void)Name; }
  // The still picture for an expanded name, for a caller that keeps its own
  // reference and holds no cache entry (backgrounds, list markers); nullptr
  // when there is none. Missing as FetchPicture sets it.
  std::shared_ptr<const platform::Picture> StillPicture(const std::u16string& Name, bool& Missing);
  // Layout progress in percent.
  virtual void Progress(int Percent) { (void)Percent; }
  // The painted page is out of date.
  virtual void Invalidate() {}
  // The page background colour or picture changed.
  virtual void BackgroundChanged() {}
  virtual bool ShowFocusRect() const { return false; }
  virtual bool ShowDummyCaret() const { return false; }

  // --- form controls --------------------------------------------------------------
  // A platform control for a page's form element, on the host's paint surface. A
  // host without one gives a control that is plain state.
  virtual std::unique_ptr<platform::FormControl> CreateFormControl(platform::FormControlKind Kind);
  // The order in which Tab moves through the page's controls.
  virtual void SetTabOrder(const std::vector<platform::FormControl*>& Order) { (void)Order; }
  // A control took the focus: the document band Top..Bottom should be in view.
  virtual void ControlEntered(int Top, int Bottom) {
    (void)Top;
    (void)Bottom;
  }
  // A control's click, focus, blur or change, with the page's handler text for it.
  virtual void FormControlEvent(FormControlEventKind Kind, const TIDObject& Control,
                                const std::u16string& Message) {
    (void)Kind;
    (void)Control;
    (void)Message;
  }
  // Whether forms are submitted at all; a page's submission goes to SubmitForm.
  virtual bool AcceptsSubmissions() const { return false; }
  virtual void SubmitForm(FormSubmission Submission) { (void)Submission; }
  // --- embedded panels ------------------------------------------------------------
  // A panel on the host's paint surface for a panel or object element, hidden
  // at first; plain state from a host without one.
  virtual std::unique_ptr<platform::EmbeddedPanel> CreatePanel();
  // A panel element's panel is made: the program may fill and size it.
  virtual void PanelCreated(const std::u16string& Name, platform::EmbeddedPanel& Panel,
                            const std::u16string& Src, const std::u16string& Type) {
    (void)Name;
    (void)Panel;
    (void)Src;
    (void)Type;
  }
  // The page lets a panel go (the program's last word on it).
  virtual void PanelDestroyed(platform::EmbeddedPanel& Panel) { (void)Panel; }

  // The browse button of a file input: FileName in and out; false when nobody chose.
  virtual bool BrowseForFile(std::u16string& FileName) {
    (void)FileName;
    return false;
  }
};

}  // namespace norlo
