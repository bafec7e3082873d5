/*
 * Keeps a select's options as the page gave them in TheOptions, and the user's present choice in
 * FControl. AddStr fills only TheOptions; RebuildItems, run by ResetToValue, copies the texts to
 * the control in the same order, so an item and its option share one index. Submission and drawing
 * then take the selection from the control and the values or texts from TheOptions.
 * RememberEntryValue takes the snapshot of the selection that ReportChange compares with.
 */
#include "html/forms/ListBoxFormControlObj.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/forms/ControlLook.h"
#include "html/forms/FormLimits.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"
#include "platform/Canvas.h"

namespace norlo {

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                               const TAttributeList& L, TProperties& Prop)
    : TListBoxFormControlObj(Root, Form, L, Prop, platform::FormControlKind::ListBox) {}

// MakeControl has to run before the first use of FControl. MULTIPLE counts only for the ListBox
// kind, so a control of another kind stays single-choice whatever the page says.
TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                               const TAttributeList& L, TProperties& Prop,
                                               platform::FormControlKind Kind)
    : TFormControlObj(Root, Form, L) {
  CodePage = Prop.CodePage;
  if (const TAttribute* Size = L.Find(SizeSy))
    LBSize = std::clamp(Size->Value, 1, forms::kMaxListRows);
  Multi = Kind == platform::FormControlKind::ListBox && L.Find(MultipleSy) != nullptr;
  MakeControl(Kind);
  FControl->SetMultiSelect(Multi);
  if (Prop.BorderStyleNotBlank()) FControl->SetFrameless(true);
  TakeFont(Prop);
}

bool TListBoxFormControlObj::AddStr(const std::u16string& Text, bool Selected,
                                    const std::vector<std::u16string>& Attr, int) {
  if (TheOptions.Count() >= forms::kMaxOptionsPerSelect) return false;
  const std::u16string Shown = Text.empty() ? u" " : Text;
  TOptionObj Option;
  bool HasValue = false;
  Option.Value = NamedValue(Attr, u"Value", HasValue);
  // Only an absent VALUE falls back to the text; an empty one stays empty. An option with neither
  // text nor VALUE gets a single space as its value.
  if (!HasValue) Option.Value = Shown;
  Option.Selected = Selected;
  Option.Attributes = Attr;
  TheOptions.Add(Shown, std::move(Option));
  Longest = std::min(std::max(Longest, TextWidth(Shown)), forms::kMaxControlExtent);
  return true;
}

void TListBoxFormControlObj::ProcessProperties(TProperties& Prop) {
  TFormControlObj::ProcessProperties(Prop);
  if (BkColor != platform::kColorNone) FControl->SetBackground(BkColor);
}

void TListBoxFormControlObj::RebuildItems() {
  FControl->ClearItems();
  int Last = -1;
  for (int I = 0; I < TheOptions.Count(); ++I) {
    FControl->AddItem(TheOptions.Text(I));
    if (TheOptions.Selected(I)) Last = I;
  }
  if (Multi) {
    for (int I = 0; I < TheOptions.Count(); ++I)
      if (TheOptions.Selected(I)) FControl->SetItemSelected(I, true);
  }
  // A single-choice list takes the last marked option: with options 1 and 3 marked, item 3 becomes
  // current. With none marked, either sort of list gets item 0.
  if (!Multi || Last < 0) FControl->SetItemIndex(Last >= 0 ? Last : 0);
  FControl->ScrollToTop();
}

void TListBoxFormControlObj::ResetToValue() {
  RebuildItems();
}

bool TListBoxFormControlObj::GetSubmission(int Index, std::u16string& S) {
  if (Index < 0 || Index >= FControl->ItemCount()) return false;
  S.clear();
  const bool Chosen = Multi ? FControl->ItemSelected(Index) : Index == FControl->ItemIndex();
  // An unchosen item leaves S empty but still returns true; false means only that Index is outside
  // the items.
  if (Chosen) S = forms::SubmissionPair(FName, TheOptions.Value(Index));
  return true;
}

void TListBoxFormControlObj::SetData(int Index, const std::u16string& V) {
  // Index 0 starts a new restore and drops the old selection; later indexes add to it. In a
  // multiple list the clearing follows SetItemIndex, so item 0 does not stay selected by it.
  if (Index == 0) {
    FControl->SetItemIndex(0);
    if (Multi)
      for (int I = 0; I < FControl->ItemCount(); ++I) FControl->SetItemSelected(I, false);
  }
  for (int I = 0; I < TheOptions.Count(); ++I) {
    if (!platform::AsciiEqualsIgnoreCase(TheOptions.Value(I), V)) continue;
    if (Multi)
      FControl->SetItemSelected(I, true);
    else
      FControl->SetItemIndex(I);
  }
  FControl->ScrollToTop();
}

void TListBoxFormControlObj::SetHeightWidth() {
  const int Frame = FControl->FrameSize();
  if (PercentWidth)
    FControlWidth = std::max(FControlWidth, 10);
  else
    FControlWidth = FWidth >= 10 ? FWidth : FControl->ScrollBarWidth() + Longest + 10 + Frame;
  // Without SIZE the row count is fixed at the first sizing, from 1 to 8. Three options with a
  // text height of 16 and a frame of 4 give 3 * 16 + 4 = 52. The product is 64-bit so that it
  // cannot overflow before the cap.
  if (LBSize < 0) LBSize = std::clamp(TheOptions.Count(), 1, 8);
  const int64_t Client = FHeight >= 10 ? FHeight : int64_t{TextHeight()} * LBSize;
  FControlHeight = static_cast<int>(std::min<int64_t>(Client + Frame, forms::kMaxControlExtent));
}

void TListBoxFormControlObj::RememberEntryValue() {
  EnterItems = FControl->ItemCount();
  EnterSelected.assign(static_cast<std::size_t>(EnterItems), false);
  for (int I = 0; I < EnterItems; ++I)
    EnterSelected[static_cast<std::size_t>(I)] = FControl->ItemSelected(I);
}

void TListBoxFormControlObj::ReportChange() {
  // A differing item count is a change by itself and skips the loop, so EnterSelected is read only
  // within its size.
  bool Changed = FControl->ItemCount() != EnterItems;
  // Every item counts, however long the list.
  for (int I = 0; !Changed && I < EnterItems; ++I)
    Changed = FControl->ItemSelected(I) != EnterSelected[static_cast<std::size_t>(I)];
  if (Changed) Notify(FormControlEventKind::Change, OnChangeMessage);
}

void TListBoxFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawField(Canvas, Box, BkColor);
  const int Bar = FControl->ScrollBarWidth();
  forms::DrawScrollTrack(Canvas, Box, Bar);
  const int Row = TextHeight();
  const platform::Rect Inner{Box.left + 2, Box.top + 2, Box.right - 2 - Bar, Box.bottom - 2};
  Canvas.SaveClip();
  Canvas.IntersectClip(Inner);
  // A last row that fits only in part is still drawn and is cut by the clip.
  for (int I = 0, Y = Inner.top; I < FControl->ItemCount() && Y < Inner.bottom; ++I, Y += Row) {
    const platform::Rect Line{Inner.left, Y, Inner.right, Y + Row};
    const bool Selected = FControl->ItemSelected(I);
    if (Selected)
      Canvas.FillRect(Line, platform::SystemColorValue(platform::SystemColor::Highlight));
    forms::DrawControlText(
        Canvas, FFont ? FFont->Handle() : nullptr, Line.Inflate(2, 0), TheOptions.Text(I), false,
        platform::SystemColorValue(Selected ? platform::SystemColor::HighlightText
                                            : platform::SystemColor::WindowText));
  }
  Canvas.RestoreClip();
}

}  // namespace norlo
