// Form controls in the page: input, select with its options, textarea with its body.
#include "html/core/TAttributeList.h"
#include "html/core/TTextAreaSink.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/urls/UrlHelpers.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

// The body of a textarea that got no control is read and dropped, so that it
// never shows as page text.
class DiscardTextArea : public TTextAreaSink {
 public:
  void AddLine(std::u16string_view) override {}
  void Finish() override {}
};

const char16_t* ControlTagOf(Symb S) {
  switch (S) {
    case SelectSy: return u"select";
    case TextAreaSy: return u"textarea";
    default: return u"input";
  }
}

}  // namespace

void THtmlParser::ReadFormControl() {
  // In a flex or grid container a control is an item of its own, apart from the text around it.
  const bool Item = FTarget.FlowMakesItems(FFlow);
  if (Item) CloseSection();
  EnsureSection();
  const bool Select = Sy() == SelectSy;
  ReadFormControlElement();
  if (Item) CloseSection();
  // A select cut short by a cell, row, paragraph or another control leaves that
  // tag to be read: it is not lost with the select.
  if (!Select || Sy() == SelectEndSy) Next();
}

void THtmlParser::ReadFormControlElement() {
  const Symb S = Sy();
  const std::u16string Tag = ControlTagOf(S);
  const bool Pushed = CanOpenElement();
  ControlId Control = ControlId::None;
  if (Pushed) {
    PushElement(Tag);
    if (FSection != SectionId::None) {
      OpenInlineBox();
      Control =
          FTarget.AddFormControl(FSection, S, FFlow, FLexer->CurAttributes, Top(), TagStart());
    }
  }
  if (S == SelectSy) {
    ReadSelectOptions(Control);
  } else if (S == TextAreaSy) {
    DiscardTextArea Discard;
    TTextAreaSink* Sink = FTarget.TextAreaOf(Control);
    FLexer->ReadTextAreaText(Sink ? *Sink : Discard);
  }
  if (Pushed) {
    FTarget.ProcessControlProperties(Control, Top());
    PopElement(Tag);
  }
}

void THtmlParser::ReadSelectOptions(ControlId Control) {
  static const SymbSet Ends{PSy,          EofSy,   TableEndSy,  TDSy,    TDEndSy,
                            TRSy,         TREndSy, THSy,        THEndSy, CaptionSy,
                            CaptionEndSy, InputSy, SelectEndSy, ColSy,   ColGroupSy};
  const bool SavedNoBreak = FNoBreak;
  FNoBreak = false;
  std::u16string Text;
  bool Open = false;
  bool Selected = false;
  std::vector<std::u16string> Attributes;
  const auto AddOpen = [&] {
    if (Open)
      FTarget.AddOption(Control, std::u16string(platform::TrimBlanks(Text)), Selected, Attributes);
  };
  Next();
  while (!Ends.Has(Sy())) {
    const Symb S = Sy();
    if (S == TextSy && Open) {
      Text += FLexer->CurToken.S();
    } else if (S == OptionSy || S == OptionEndSy) {
      AddOpen();
      Text.clear();
      Open = S == OptionSy;
      if (Open) {
        Selected = FLexer->CurAttributes.Find(SelectedSy) != nullptr;
        Attributes = FLexer->CurAttributes.CreateStringList();
      }
    }
    Next();
  }
  AddOpen();
  FTarget.ResetFormControl(Control);
  FNoBreak = SavedNoBreak;
}

}  // namespace norlo
