#pragma once
// One control of a page's form: the element's attributes and style, the space
// it takes in its line, and the platform control it owns on the viewer's paint
// surface. The classes below it give each kind its value, its size, its share
// in a submission and its reset.

#include <memory>
#include <string>
#include <vector>

#include "html/core/FormSubmission.h"
#include "html/layout/InlineControl.h"
#include "platform/Color.h"
#include "platform/FormControl.h"

namespace norlo {

class TAttributeList;
class TMyFont;
using SharedFont = std::shared_ptr<const TMyFont>;
class TProperties;
class TSectionList;
class ThtmlForm;

class TFormControlObj : public TInlineControl, protected platform::FormControlListener {
 public:
  // Joins Form (which then owns it) and the root's lists; the platform control is
  // made by the class that knows its kind.
  TFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L);
  ~TFormControlObj() override;
  TFormControlObj(const TFormControlObj&) = delete;
  TFormControlObj& operator=(const TFormControlObj&) = delete;

  virtual platform::FormControl* GetTheControl() const { return FControl.get(); }
  // Compares the state with the one remembered on entry and reports a change.
  virtual void ReportChange() {}
  virtual void RememberEntryValue() {}
  virtual void ProcessProperties(TProperties& Prop);
  virtual void ResetToValue() {}
  // The Index-th name=value string (encoded); false when there is none at Index.
  virtual bool GetSubmission(int Index, std::u16string& S);
  virtual void SetData(int Index, const std::u16string& V);
  virtual void SetDataInit() {}
  // Size for the coming layout.
  virtual void SetHeightWidth() {}
  virtual bool IsHidden() const { return false; }

  // TInlineControl
  int ControlWidth() const override { return FControlWidth; }
  int ControlHeight() const override { return FControlHeight; }
  void TakeShareOf(int AvailableWidth) override;
  void Place(platform::Canvas& Canvas, int X, int Top) override;

  // The page is going: the window hides and no longer reports; whatever runs
  // on after a handler sees Detached and stops.
  void Detach();
  bool Detached() const { return FDetached; }
  // Moves the control off screen when the last paint did not place it.
  void HideIfUnplaced();
  // Paints the control's look where a platform control does not show itself.
  virtual void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const;

  TSectionList& MasterList;
  ThtmlForm& MyForm;
  bool Active = false;
  std::vector<std::u16string> AttributeList;  // NAME=value lines
  std::u16string FTitle;
  int CodePage = 0;
  std::u16string Value;
  std::u16string FName;
  std::u16string FID;
  int BordT = 0, BordB = 0;
  int FHeight = 0, FWidth = 0;  // from style; 0 when not given
  bool Disabled = false;
  bool Readonly = false;
  platform::Color BkColor = platform::kColorNone;
  std::u16string OnClickMessage, OnFocusMessage, OnBlurMessage, OnChangeMessage;
  int TabIndex = 0;  // 1 or more: the page's tab order

 protected:
  // Makes the platform control through the root's host, off screen, with this
  // object listening to it.
  void MakeControl(platform::FormControlKind Kind);
  // The font of the element's properties, applied to the control.
  void TakeFont(TProperties& Prop);
  // Raises one of the page's control events when its handler text is given.
  void Notify(FormControlEventKind Kind, const std::u16string& Message);
  void FormControlClick() { Notify(FormControlEventKind::Click, OnClickMessage); }
  // Height of "A" in the control's font (at least 1).
  int TextHeight() const;
  int TextWidth(std::u16string_view Text) const;

  // FormControlListener
  void ControlEnter() override;
  void ControlExit() override;
  void ControlClick() override { FormControlClick(); }
  bool ControlKeyPress(char16_t Key) override;
  bool ControlKeyDown(platform::ViewerKey Key, platform::ShiftState Shift) override;

  std::unique_ptr<platform::FormControl> FControl;
  SharedFont FFont;
  int FControlWidth = 0, FControlHeight = 0;
  bool FDetached = false;
};

}  // namespace norlo
