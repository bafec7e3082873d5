/*
 * Holds what the kinds of form control share: reading the common attributes, turning style into
 * spacing and size, placing the platform window, and passing events to the host. MakeControl has
 * to run before TakeFont, because the font is applied only to a window that exists. The window
 * waits off screen until Place gives it a position, and HideIfUnplaced sends it back there. A
 * control without a window is allowed, so the methods that use FControl outside MakeControl test
 * it first.
 */
#include "html/forms/FormControlObj.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/forms/FormLimits.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/LengthMarkers.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"
#include "platform/Canvas.h"
#include "platform/EventLoop.h"
#include "platform/Platform.h"
#include "platform/TextMeasure.h"

namespace norlo {

namespace {

std::u16string AttributeText(const TAttributeList& L, Symb Sy) {
  const TAttribute* A = L.Find(Sy);
  return A ? A->Name : std::u16string();
}

}  // namespace

TFormControlObj::TFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L)
    : MasterList(Root), MyForm(Form) {
  FTitle = L.TheTitle();
  FName = AttributeText(L, NameSy);
  Value = AttributeText(L, ValueSy);
  OnClickMessage = AttributeText(L, OnClickSy);
  OnFocusMessage = AttributeText(L, OnFocusSy);
  OnBlurMessage = AttributeText(L, OnBlurSy);
  OnChangeMessage = AttributeText(L, OnChangeSy);
  FID = AttributeText(L, IDSy);
  // A zero or negative number leaves TabIndex at 0, which means the control asks for no place in
  // the tab order.
  if (const TAttribute* T = L.Find(TabIndexSy); T && T->Value >= 1) TabIndex = T->Value;
  // DISABLED counts with any value except "no" and "0", so an empty value disables too.
  if (const TAttribute* D = L.Find(DisabledSy))
    Disabled = !(platform::AsciiEqualsIgnoreCase(D->Name, u"no") || D->Name == u"0");
  Readonly = L.Find(ReadonlySy) != nullptr;
  if (!FID.empty()) MasterList.IDNameList.AddObject(FID, this);
  AttributeList = L.CreateStringList();
}

TFormControlObj::~TFormControlObj() {
  if (!FControl) return;
  // The listener goes first, so that an event raised by hiding the window cannot reach an object
  // that is being destroyed.
  FControl->SetListener(nullptr);
  FControl->SetVisible(false);
  // A page may be replaced from inside one of this control's own events (a click
  // handler that loads another page): the window goes once that event is over.
  if (platform::Platform* Backend = platform::TryCurrent()) {
    // The posted task does nothing; its capture keeps the window alive until the loop drops the
    // task. A shared_ptr is used because it leaves the lambda copyable. With no platform running,
    // FControl frees the window at once.
    std::shared_ptr<platform::FormControl> Later(std::move(FControl));
    Backend->Events().Post([Later] {});
  }
}

// Unlike the destructor this keeps the window, so code still running in a handler can go on using
// the object.
void TFormControlObj::Detach() {
  FDetached = true;
  if (!FControl) return;
  FControl->SetListener(nullptr);
  FControl->SetVisible(false);
}

// Without a host, a temporary default one makes the window. Disabled must already be set, as the
// constructor does, because it is applied here.
void TFormControlObj::MakeControl(platform::FormControlKind Kind) {
  FControl = MasterList.Host ? MasterList.Host->CreateFormControl(Kind)
                             : TDocumentHost().CreateFormControl(Kind);
  FControl->SetBounds(platform::Rect::FromSize(forms::kOffScreenLeft, 0, 10, 10));
  FControl->SetEnabled(!Disabled);
  FControl->SetListener(this);
}

void TFormControlObj::TakeFont(TProperties& Prop) {
  FFont = Prop.GetFont();
  CodePage = Prop.CodePage;
  if (FControl) FControl->SetFont(FFont->Description());
}

int TFormControlObj::TextHeight() const {
  if (!FFont || !FFont->Handle()) return 16;
  return std::max(1, FFont->Handle()->Metrics().height);
}

// With no usable font, 8 pixels are counted for each UTF-16 unit, so five letters give 40.
int TFormControlObj::TextWidth(std::u16string_view Text) const {
  if (!FFont || !FFont->Handle()) return static_cast<int>(Text.size()) * 8;
  return platform::TextExtent(*FFont->Handle(), Text, platform::TextSpacing{});
}

void TFormControlObj::ProcessProperties(TProperties& Prop) {
  TVMarginArray VM;
  Prop.GetVMarginArray(VM);
  TMarginArray M;
  // The base of 100 makes a percentage width come out as its own number, 50% as 50, which
  // TakeShareOf later divides by 100.
  ConvertInlineBoxValues(VM, 100, M, Prop.EmSize, Prop.ExSize);
  const PropValue& W = VM[PropIndices::Width];
  PercentWidth = W.IsString() && W.Str().find(u'%') != std::u16string::npos;
  const auto Given = [](int V) { return V != UnsetLength && V != AutoLength; };
  // Negative margins become 0, and huge ones stop at the largest control extent.
  const auto Spacing = [](int V) { return std::clamp(V, 0, forms::kMaxControlExtent); };
  VSpaceT = VSpaceB = 1;
  if (Given(M[PropIndices::MarginLeft])) HSpaceL = Spacing(M[PropIndices::MarginLeft]);
  if (Given(M[PropIndices::MarginRight])) HSpaceR = Spacing(M[PropIndices::MarginRight]);
  if (Given(M[PropIndices::MarginTop])) VSpaceT = Spacing(M[PropIndices::MarginTop]);
  if (Given(M[PropIndices::MarginBottom])) VSpaceB = Spacing(M[PropIndices::MarginBottom]);
  // Borders are counted as space around the control. With 2-pixel borders above and below, VSpaceT
  // and VSpaceB grow by 2 each, and a styled height of 30 leaves FHeight at 26.
  if (Prop.BorderStyleNotBlank()) {
    const auto Border = [&](PropIndices P) { return Given(M[P]) ? Spacing(M[P]) : 0; };
    HSpaceL += Border(PropIndices::BorderLeftWidth);
    HSpaceR += Border(PropIndices::BorderRightWidth);
    BordT = Border(PropIndices::BorderTopWidth);
    BordB = Border(PropIndices::BorderBottomWidth);
    VSpaceT += BordT;
    VSpaceB += BordB;
  }
  const int Width = M[PropIndices::Width];
  if (Given(Width) && Width > 0) {
    if (PercentWidth && Width > 100)
      PercentWidth = false;  // more than the whole line: the natural width stays
    else
      FWidth = std::min(Width, forms::kMaxControlExtent);
  } else {
    // The flag must go when there is no usable width: TakeShareOf would otherwise take a share of
    // 0 and shrink the control to 10 pixels.
    PercentWidth = false;
  }
  const int Height = M[PropIndices::Height];
  if (Given(Height) && Height > 0)
    FHeight = std::clamp(Height - BordT - BordB, 0, forms::kMaxControlExtent);
  AlignmentType Align = ANone;
  if (Prop.GetVertAlign(Align)) FormAlign = Align;
  BkColor = Prop.GetBackgroundColor();
}

bool TFormControlObj::GetSubmission(int, std::u16string&) {
  return false;
}

void TFormControlObj::SetData(int, const std::u16string&) {}

void TFormControlObj::TakeShareOf(int AvailableWidth) {
  if (!PercentWidth) return;
  // For 50% of a 600-pixel line with 5 pixels of space on either side this gives 300 - 10 = 290.
  // The product is formed in 64 bits so that it cannot overflow, and the result is then held
  // between 10 and the largest extent.
  const int64_t Share = int64_t{std::max(0, AvailableWidth)} * FWidth / 100 - HSpaceL - HSpaceR;
  FControlWidth = std::clamp<int64_t>(Share, 10, forms::kMaxControlExtent);
}

void TFormControlObj::Place(platform::Canvas& Canvas, int X, int Top) {
  if (!FControl) return;
  const platform::Rect Box = platform::Rect::FromSize(X, Top, FControlWidth, FControlHeight);
  FControl->SetBounds(Box);
  FControl->SetVisible(true);
  if (!FControl->PaintsItself()) Draw(Canvas, Box);
}

// ShowIt is cleared through the form list before a paint, so a control that still lacks it was not
// placed. Its top and size are kept, and one already waiting off screen is not moved again.
void TFormControlObj::HideIfUnplaced() {
  if (!FControl || ShowIt) return;
  const platform::Rect B = FControl->Bounds();
  if (B.left == forms::kOffScreenLeft) return;
  FControl->SetBounds(
      platform::Rect::FromSize(forms::kOffScreenLeft, B.top, B.Width(), B.Height()));
}

void TFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  (void)Canvas;
  (void)Box;
}

void TFormControlObj::Notify(FormControlEventKind Kind, const std::u16string& Message) {
  if (FDetached || Message.empty() || !MasterList.Host) return;
  MasterList.Host->FormControlEvent(Kind, *this, Message);
}

void TFormControlObj::ControlEnter() {
  Active = true;
  if (TDocumentHost* Host = MasterList.Host) {
    Host->Invalidate();
    // The host gets the top and bottom of the control with its spacing: at 100, with height 20 and
    // 1 pixel above and below, that is 100 and 122.
    Host->ControlEntered(FYValue, AddCoord(FYValue, int64_t{FControlHeight} + VSpaceT + VSpaceB));
  }
  Notify(FormControlEventKind::Focus, OnFocusMessage);
  // The value is remembered after the focus handler has run, so what that handler changes belongs
  // to the starting state and is not reported on exit.
  if (!OnChangeMessage.empty()) RememberEntryValue();
}

void TFormControlObj::ControlExit() {
  Active = false;
  // The change is reported before the blur event, while the value remembered on entry is compared
  // only if the page has a change handler.
  if (!OnChangeMessage.empty()) ReportChange();
  Notify(FormControlEventKind::Blur, OnBlurMessage);
  if (MasterList.Host) MasterList.Host->Invalidate();
}

bool TFormControlObj::ControlKeyPress(char16_t) {
  return false;
}

bool TFormControlObj::ControlKeyDown(platform::ViewerKey, platform::ShiftState) {
  return false;
}

}  // namespace norlo
