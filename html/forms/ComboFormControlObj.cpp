#include "html/forms/ComboFormControlObj.h"

#include <algorithm>

#include "html/forms/ControlLook.h"
#include "html/forms/FormLimits.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/styles/TMyFont.h"
#include "platform/AsciiCase.h"

namespace norlo {

TComboFormControlObj::TComboFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                           const TAttributeList& L, TProperties& Prop)
    : TListBoxFormControlObj(Root, Form, L, Prop, platform::FormControlKind::ComboBox) {}

bool TComboFormControlObj::GetSubmission(int Index, std::u16string& S) {
  const int Item = FControl->ItemIndex();
  // Only index 0 can yield a pair, and a negative item index means nothing is selected.
  if (Index != 0 || Item < 0) return false;
  S = forms::SubmissionPair(FName, TheOptions.Value(Item));
  return true;
}

void TComboFormControlObj::SetData(int, const std::u16string& V) {
  // The loop does not stop at a match, so among options with equal values the last is selected;
  // with no match the selection stays as it was.
  for (int I = 0; I < TheOptions.Count(); ++I)
    if (platform::AsciiEqualsIgnoreCase(TheOptions.Value(I), V)) FControl->SetItemIndex(I);
}

void TComboFormControlObj::SetHeightWidth() {
  if (PercentWidth)
    FControlWidth = std::max(FControlWidth, 10);
  else
    FControlWidth =
        FWidth >= 10 ? FWidth : FControl->ScrollBarWidth() + Longest + 10 + FControl->FrameSize();
  FControlHeight =
      FHeight > 9 ? FHeight : std::min(FControl->NaturalHeight(), forms::kMaxControlExtent);
}

void TComboFormControlObj::RememberEntryValue() {
  EnterIndex = FControl->ItemIndex();
}

void TComboFormControlObj::ReportChange() {
  // Leaving with the same item as on entry reports nothing, even if others were selected in
  // between.
  if (FControl->ItemIndex() != EnterIndex) Notify(FormControlEventKind::Change, OnChangeMessage);
}

void TComboFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawField(Canvas, Box, BkColor);
  const int Bar = FControl->ScrollBarWidth();
  forms::DrawDropDownButton(Canvas, Box, Bar);
  const platform::Rect Text{Box.left, Box.top, Box.right - Bar - 2, Box.bottom};
  forms::DrawControlText(Canvas, FFont ? FFont->Handle() : nullptr, Text,
                         TheOptions.Text(FControl->ItemIndex()), false);
}

}  // namespace norlo
