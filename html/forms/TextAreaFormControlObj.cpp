/*
 * Collects a textarea's body in TheText and edits it in a memo control. The reader appends through
 * AddLine, and Finish puts the collected text into the control; a later reset does the same again.
 * Submission, change detection and drawing read the control, not TheText. The wrap mode decides
 * both how the memo breaks lines and whether those breaks are sent.
 */
#include "html/forms/TextAreaFormControlObj.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/forms/ControlLook.h"
#include "html/forms/FormLimits.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"
#include "platform/Canvas.h"

namespace norlo {

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                                 const TAttributeList& L, TProperties& Prop)
    : TFormControlObj(Root, Form, L) {
  CodePage = Prop.CodePage;
  if (const TAttribute* A = L.Find(RowsSy)) Rows = std::clamp(A->Value, 1, forms::kMaxTextAreaRows);
  if (const TAttribute* A = L.Find(ColsSy)) Cols = std::clamp(A->Value, 1, forms::kMaxTextAreaCols);
  if (const TAttribute* A = L.Find(WrapSy)) {
    // The word given for WRAP is taken from the attribute's Name. Any word other than "off" or
    // "hard" means soft wrapping.
    const std::u16string W = platform::AsciiLowerCase(A->Name);
    Wrap = W == u"off" ? wrOff : W == u"hard" ? wrHard : wrSoft;
  }
  MakeControl(platform::FormControlKind::Memo);
  FControl->SetWordWrap(Wrap != wrOff);
  FControl->SetReadOnly(Readonly);
  TakeFont(Prop);
  if (Prop.BorderStyleNotBlank()) FControl->SetFrameless(true);
}

void TTextAreaFormControlObj::AddStr(std::u16string_view S) {
  // The subtraction cannot wrap around, because each append is cut to the room left. With room for
  // 10 more, a piece of 25 gives its first 10 and later pieces add nothing.
  const std::size_t Room = static_cast<std::size_t>(forms::kMaxTextAreaText) - TheText.size();
  TheText.append(S.substr(0, std::min(S.size(), Room)));
}

void TTextAreaFormControlObj::ProcessProperties(TProperties& Prop) {
  TFormControlObj::ProcessProperties(Prop);
  if (BkColor != platform::kColorNone) FControl->SetBackground(BkColor);
}

void TTextAreaFormControlObj::ResetToValue() {
  FControl->SetText(TheText);
  FControl->MoveCaretToStart();
}

bool TTextAreaFormControlObj::GetSubmission(int Index, std::u16string& S) {
  if (Index != 0) return false;
  std::u16string Text;
  if (Wrap == wrHard) {
    const std::vector<std::u16string> Lines = FControl->DisplayedLines();
    // Hard wrapping sends the lines as displayed, with a break between them but none after the
    // last: "ab" and "cd" become "ab\r\ncd". The other modes send the text without the breaks made
    // by wrapping.
    for (std::size_t I = 0; I < Lines.size(); ++I) {
      if (I > 0) Text += u"\r\n";
      Text += Lines[I];
    }
  } else {
    Text = FControl->Text();
  }
  S = forms::SubmissionPair(FName, Text);
  return true;
}

void TTextAreaFormControlObj::SetData(int, const std::u16string& V) {
  // TheText is left alone, so a reset after a restore still brings back the page's own text.
  FControl->SetText(V);
}

void TTextAreaFormControlObj::SetHeightWidth() {
  const int Frame = FControl->FrameSize();
  const int Bar = FControl->ScrollBarWidth();
  if (PercentWidth) {
    FControlWidth = std::max(FControlWidth, 50);
  } else if (FWidth >= 10) {
    FControlWidth = FWidth;
  } else {
    // With an "s" 8 wide and 30 columns the client is 245; a bar of 16 and a frame of 4 make it
    // 265.
    const int64_t Client = int64_t{TextWidth(u"s")} * Cols + 5;
    FControlWidth =
        static_cast<int>(std::min<int64_t>(Client + Bar + Frame, forms::kMaxControlExtent));
  }
  if (FHeight >= 10) {
    FControlHeight = FHeight;
  } else {
    // Unwrapped text gets extra height for a horizontal scroll bar. Five rows of 16 give 85, or
    // 101 with a bar of 16, before the frame is added.
    const int64_t Client = int64_t{TextHeight()} * Rows + 5 + (Wrap == wrOff ? Bar : 0);
    FControlHeight = static_cast<int>(std::min<int64_t>(Client + Frame, forms::kMaxControlExtent));
  }
}

void TTextAreaFormControlObj::RememberEntryValue() {
  EnterContents = FControl->Text();
}

void TTextAreaFormControlObj::ReportChange() {
  if (FControl->Text() != EnterContents) Notify(FormControlEventKind::Change, OnChangeMessage);
}

bool TTextAreaFormControlObj::ControlKeyPress(char16_t Key) {
  return MyForm.ControlKeyPress(*this, Key);
}

void TTextAreaFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawField(Canvas, Box, BkColor);
  const int Bar = FControl->ScrollBarWidth();
  forms::DrawScrollTrack(Canvas, Box, Bar);
  const int Row = TextHeight();
  const platform::Rect Inner{Box.left + 2, Box.top + 2, Box.right - 2 - Bar, Box.bottom - 2};
  const std::vector<std::u16string> Lines = FControl->DisplayedLines();
  int Y = Inner.top;
  for (const std::u16string& Line : Lines) {
    // Lines below the field are not drawn, and the last visible one is cut at the inner edge.
    if (Y >= Inner.bottom) break;
    forms::DrawControlText(
        Canvas, FFont ? FFont->Handle() : nullptr,
        platform::Rect{Inner.left - 2, Y, Inner.right, std::min(Y + Row, Inner.bottom)}, Line,
        false);
    Y += Row;
  }
}

}  // namespace norlo
