#include "html/forms/EditFormControlObj.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/forms/ControlLook.h"
#include "html/forms/FormLimits.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"

namespace norlo {

namespace {

// SIZE: its number when 1 or more; else, in a text like "20, 1", the number before
// the comma or blank that comes first (20 when there is none).
int EditSizeOf(const TAttribute& Size) {
  if (Size.Value >= 1) return Size.Value;
  const std::u16string& T = Size.Name;
  const std::size_t Comma = T.find(u','), Blank = T.find(u' ');
  if (Comma == std::u16string::npos || Blank == std::u16string::npos) return 15;
  int N = 0;
  bool Digits = false;
  for (std::size_t I = 0; I < std::min(Comma, Blank); ++I) {
    if (T[I] < u'0' || T[I] > u'9') return 20;
    // Capped at every digit, so a long run of digits cannot overflow: the largest value before the
    // cap is 500 * 10 + 9.
    N = std::min(N * 10 + (T[I] - u'0'), forms::kMaxEditSize);
    Digits = true;
  }
  return Digits && N >= 1 ? N : 20;
}

}  // namespace

TEditFormControlObj::TEditFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                         const TAttributeList& L, const std::u16string& Typ,
                                         TProperties& Prop)
    : TFormControlObj(Root, Form, L) {
  if (const TAttribute* Size = L.Find(SizeSy))
    EditSize = std::clamp(EditSizeOf(*Size), 1, forms::kMaxEditSize);
  MakeControl(platform::FormControlKind::Edit);
  TakeFont(Prop);
  FHeight = FControl->NaturalHeight();
  tmAveCharWidth = FFont && FFont->Handle() ? FFont->Handle()->Metrics().aveCharWidth : 8;
  if (const TAttribute* Max = L.Find(MaxLengthSy))
    FControl->SetMaxLength(std::clamp(Max->Value, 0, forms::kMaxLength));
  FControl->SetText(Value);
  Password = Typ == u"password";
  FControl->SetPasswordMode(Password);
  if (Prop.BorderStyleNotBlank()) FControl->SetFrameless(true);
  FControl->SetReadOnly(Readonly);
}

void TEditFormControlObj::ProcessProperties(TProperties& Prop) {
  // The base has to run first, since it reads BkColor from the properties.
  TFormControlObj::ProcessProperties(Prop);
  if (BkColor != platform::kColorNone) FControl->SetBackground(BkColor);
}

void TEditFormControlObj::ResetToValue() {
  FControl->SetText(Value);
}

bool TEditFormControlObj::GetSubmission(int Index, std::u16string& S) {
  // There is a single pair, at index 0; false at index 1 ends the form's collecting loop.
  if (Index != 0) return false;
  S = forms::SubmissionPair(FName, FControl->Text());
  return true;
}

void TEditFormControlObj::SetData(int, const std::u16string& V) {
  FControl->SetText(V);
}

void TEditFormControlObj::SetHeightWidth() {
  if (PercentWidth) {
    // TakeShareOf sets a percentage width during layout, so only a minimum is ensured here.
    FControlWidth = std::max(FControlWidth, 10);
  } else {
    // SIZE 20 with characters 7 wide gives 20 * 7 + 23 = 163. A style width under 10 is passed
    // over in favour of this.
    FControlWidth = FWidth >= 10 ? FWidth : tmAveCharWidth * EditSize + 23;
  }
  FControlHeight = std::max(FHeight, std::max(TextHeight(), 10));
}

void TEditFormControlObj::RememberEntryValue() {
  EnterContents = FControl->Text();
}

void TEditFormControlObj::ReportChange() {
  // Compares with the text held on entry, so an edit that is undone before leaving raises nothing.
  if (FControl->Text() != EnterContents) Notify(FormControlEventKind::Change, OnChangeMessage);
}

bool TEditFormControlObj::ControlKeyPress(char16_t Key) {
  return MyForm.ControlKeyPress(*this, Key);
}

void TEditFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawField(Canvas, Box, BkColor);
  const std::u16string Text = FControl->Text();
  // One star per UTF-16 unit, so the page's own painting does not show the password.
  const std::u16string Shown = Password ? std::u16string(Text.size(), u'*') : Text;
  forms::DrawControlText(Canvas, FFont ? FFont->Handle() : nullptr, Box, Shown, false);
}

}  // namespace norlo
