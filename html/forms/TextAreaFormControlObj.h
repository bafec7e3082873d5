#pragma once
// textarea: a multi-line memo holding the element's body as its initial text.

#include "html/core/TTextAreaSink.h"
#include "html/forms/FormControlObj.h"

namespace norlo {

enum WrapType { wrOff, wrSoft, wrHard };

class TTextAreaFormControlObj : public TFormControlObj, public TTextAreaSink {
 public:
  TTextAreaFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                          TProperties& Prop);

  // Appends to the initial text (the text-area reader); the text is cut at a bound.
  void AddStr(std::u16string_view S);
  void ProcessProperties(TProperties& Prop) override;
  void ResetToValue() override;
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
  void SetHeightWidth() override;
  void RememberEntryValue() override;
  void ReportChange() override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  // TTextAreaSink
  void AddLine(std::u16string_view Line) override { AddStr(Line); }
  void Finish() override { ResetToValue(); }

  std::u16string EnterContents;
  WrapType Wrap = wrSoft;
  int Rows = 5;
  int Cols = 30;
  std::u16string TheText;

 protected:
  bool ControlKeyPress(char16_t Key) override;
};

}  // namespace norlo
