#include "html/forms/ImageFormControlObj.h"

#include <string>

#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/layout/ImageObj.h"

namespace norlo {

namespace {

std::u16string Decimal(int Value) {
  const std::string Digits = std::to_string(Value);
  return std::u16string(Digits.begin(), Digits.end());
}

}  // namespace

TImageFormControlObj::TImageFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                           const TAttributeList& L, TImageObj& Image)
    : TFormControlObj(Root, Form, L), MyImage(&Image) {
  Image.MyFormControl = this;
}

TImageFormControlObj::~TImageFormControlObj() {
  // Sections and forms go in either order as a page is cleared.
  if (MyImage) MyImage->MyFormControl = nullptr;
}

void TImageFormControlObj::ProcessProperties(TProperties& Prop) {
  TFormControlObj::ProcessProperties(Prop);
  if (MyImage) MyImage->ProcessProperties(Prop);
}

bool TImageFormControlObj::GetSubmission(int Index, std::u16string& S) {
  if (XPos < 0 || Index > 1) return false;
  // Named NAME.x and NAME.y, or x and y for an image input without a name.
  const std::u16string Prefix = FName.empty() ? std::u16string() : FName + u".";
  if (Index == 0) {
    S = forms::SubmissionPair(Prefix + u"x", Decimal(XPos));
  } else {
    S = forms::SubmissionPair(Prefix + u"y", Decimal(YPos));
    XPos = YPos = -1;  // a click is sent once
  }
  return true;
}

void TImageFormControlObj::RecordHit(int IX, int IY) {
  XTmp = IX;
  YTmp = IY;
}

void TImageFormControlObj::ImageClick() {
  if (Detached()) return;
  FormControlClick();
  if (Detached()) return;  // the page's click handler replaced the page
  XPos = XTmp;
  YPos = YTmp;
  if (!Disabled) MyForm.SubmitTheForm(u"");
}

}  // namespace norlo
