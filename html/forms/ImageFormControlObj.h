#pragma once
// input type=image: a picture in the text that submits its form when clicked,
// sending the point clicked as NAME.x and NAME.y. It has no window of its own;
// the picture is an ordinary image of the section, linked to this control.

#include "html/forms/FormControlObj.h"
#include "html/layout/ImageClickTarget.h"

namespace norlo {

class TImageObj;

class TImageFormControlObj : public TFormControlObj, public TImageClickTarget {
 public:
  TImageFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                       TImageObj& Image);
  ~TImageFormControlObj() override;

  // Standing in no line as a control: the picture does.
  bool IsHidden() const override { return true; }
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int, const std::u16string&) override {}
  void ProcessProperties(TProperties& Prop) override;

  // The viewer's mouse-up over the picture: the click is reported and, unless
  // the control is disabled, the form goes with the point last hit.
  void ImageClick();

  // TImageClickTarget
  const TIDObject& ClickObject() const override { return *this; }
  void RecordHit(int IX, int IY) override;
  void PictureGone() override { MyImage = nullptr; }

  TImageObj* MyImage;        // nullptr once the picture is freed
  int XPos = -1, YPos = -1;  // the point sent with the next submission; -1: none
  int XTmp = 0, YTmp = 0;    // the point hit last
};

}  // namespace norlo
