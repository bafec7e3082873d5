#include "html/forms/ButtonFormControlObj.h"

#include <algorithm>

#include "html/forms/ControlLook.h"
#include "html/forms/EditFormControlObj.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/styles/TMyFont.h"

namespace norlo {

TButtonFormControlObj::TButtonFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                             const TAttributeList& L, const std::u16string& Typ,
                                             TProperties& Prop)
    : TFormControlObj(Root, Form, L) {
  if (Typ == u"submit") {
    Which = Submit;
    if (Value.empty()) Value = u"Submit";
  } else if (Typ == u"reset") {
    Which = ResetB;
    if (Value.empty()) Value = u"Reset";
  } else if (Typ == u"file") {
    Which = Browse;
    Value.clear();
    FName.clear();
    FID.clear();
  } else {
    Which = Button;
    if (Value.empty()) Value = u"Button";
  }
  MakeControl(platform::FormControlKind::Button);
  TakeFont(Prop);
  FControl->SetText(Caption());
}

std::u16string TButtonFormControlObj::Caption() const {
  return Which == Browse ? u"Browse..." : Value;
}

void TButtonFormControlObj::SetHeightWidth() {
  if (PercentWidth)
    FControlWidth = std::max(FControlWidth, 10);
  else
    FControlWidth = FWidth >= 10 ? FWidth : TextWidth(Caption()) + 20;
  const int A = TextHeight();
  // A height too small for the text is replaced: with text 16 high, 10 becomes 24, while 16 is
  // kept.
  FControlHeight = FHeight < A ? A + 8 : FHeight;
}

void TButtonFormControlObj::ControlClick() {
  FormControlClick();
  if (Detached()) return;  // the click's handler replaced the page
  switch (Which) {
    case ResetB: MyForm.ResetControls(); break;
    case Submit:
      MyForm.SubmitTheForm(FName.empty() ? u"" : forms::SubmissionPair(FName, Value));
      break;
    case Browse:
      if (MyEdit && MasterList.Host) {
        std::u16string FileName = MyEdit->GetTheControl()->Text();
        if (MasterList.Host->BrowseForFile(FileName)) MyEdit->GetTheControl()->SetText(FileName);
      }
      break;
    case Button: break;
  }
}

void TButtonFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawButtonFace(Canvas, Box);
  forms::DrawControlText(Canvas, FFont ? FFont->Handle() : nullptr, Box, Caption(), true);
}

}  // namespace norlo
