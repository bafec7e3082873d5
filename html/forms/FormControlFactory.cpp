/*
 * Turns one input, select or textarea tag into a control that its form owns and, when the element
 * is displayed, into an item of the text section. The type word is lower-cased, the control limit
 * is checked, and an implicit form is made if none is current. The control then goes into the form
 * first, and into the page's list and the section after that. An image input takes a shorter path
 * of its own, and a file input ends up as two controls.
 */
#include "html/forms/FormControlFactory.h"

#include "html/core/TAttributeList.h"
#include "html/forms/ButtonFormControlObj.h"
#include "html/forms/CheckBoxFormControlObj.h"
#include "html/forms/ComboFormControlObj.h"
#include "html/forms/EditFormControlObj.h"
#include "html/forms/HiddenFormControlObj.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/HtmlFormList.h"
#include "html/forms/ImageFormControlObj.h"
#include "html/forms/RadioButtonFormControlObj.h"
#include "html/forms/TextAreaFormControlObj.h"
#include "html/layout/ImageObj.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

std::unique_ptr<TFormControlObj> MakeInput(TSectionList& Root, ThtmlForm& Form,
                                           const TAttributeList& L, const std::u16string& Typ,
                                           TCellBasic* Cell, TProperties& Prop) {
  if (Typ == u"submit" || Typ == u"reset" || Typ == u"button")
    return std::make_unique<TButtonFormControlObj>(Root, Form, L, Typ, Prop);
  if (Typ == u"radio")
    return std::make_unique<TRadioButtonFormControlObj>(Root, Form, L, Prop, Cell);
  if (Typ == u"checkbox") return std::make_unique<TCheckBoxFormControlObj>(Root, Form, L, Prop);
  if (Typ == u"hidden") return std::make_unique<THiddenFormControlObj>(Root, Form, L);
  // An input without TYPE comes here with an empty Typ. So does file, and AddFormControl relies on
  // that when it casts the result to an edit box.
  return std::make_unique<TEditFormControlObj>(Root, Form, L, Typ, Prop);
}

// MULTIPLE gives a list box whatever SIZE says. Without it SIZE must be above 1, so size=4 gives a
// list box and size=1 a combo.
bool IsMultiRowSelect(const TAttributeList& L) {
  if (L.Find(MultipleSy)) return true;
  const TAttribute* Size = L.Find(SizeSy);
  return Size && Size->Value > 1;
}

}  // namespace

TFormControlObj* AddFormControl(TSection& Section, Symb Which, TSectionList& Root,
                                ThtmlForm*& CurrentForm, const TAttributeList& L, TCellBasic* Cell,
                                int Index, TProperties& Prop) {
  std::u16string Typ;
  if (const TAttribute* T = L.Find(TypeSy)) Typ = platform::AsciiLowerCase(T->Name);
  THtmlFormList& Forms = FormListOf(Root);
  if (Which == InputSy && Typ == u"image") {
    // The picture stands in the text; the control behind it sends its clicks.
    auto* Image = static_cast<TImageObj*>(
        Section.AddFloatingObj(std::make_unique<TImageObj>(&Root, 0, &L), Index));
    if (!Image) return nullptr;
    // Past the limit the picture still gets its style and shows, but no control stands behind it
    // to take clicks.
    if (!Forms.MayAddControl()) {
      Image->ProcessProperties(Prop);
      return nullptr;
    }
    if (!CurrentForm) CurrentForm = &Forms.NewForm(nullptr);
    return CurrentForm->InsertControl(
        std::make_unique<TImageFormControlObj>(Root, *CurrentForm, L, *Image));
  }
  if (!Forms.MayAddControl()) return nullptr;
  // CurrentForm is the builder's own pointer, so the form made here also takes the controls that
  // follow while it stays current.
  if (!CurrentForm) CurrentForm = &Forms.NewForm(nullptr);
  ThtmlForm& Form = *CurrentForm;
  std::unique_ptr<TFormControlObj> Made;
  if (Which == SelectSy) {
    if (IsMultiRowSelect(L))
      Made = std::make_unique<TListBoxFormControlObj>(Root, Form, L, Prop);
    else
      Made = std::make_unique<TComboFormControlObj>(Root, Form, L, Prop);
  } else if (Which == TextAreaSy) {
    Made = std::make_unique<TTextAreaFormControlObj>(Root, Form, L, Prop);
  } else {
    Made = MakeInput(Root, Form, L, Typ, Cell, Prop);
  }
  // Made is empty after this call. The plain pointer used from here on is good for as long as the
  // form keeps the control.
  TFormControlObj* Control = Form.InsertControl(std::move(Made));
  // A control of an element that is not displayed still belongs to its form.
  if (Control->IsHidden() || Prop.GetDisplay() == pdNone) return Control;
  Forms.AddControl(*Control);
  if (Which == InputSy && Typ == u"file") {
    // The file's name and a browse button beside it, kept together on one line.
    Section.AddFormControl(Control, Index, true);
    auto* Edit = static_cast<TEditFormControlObj*>(Control);
    auto* Browse = static_cast<TButtonFormControlObj*>(
        Form.InsertControl(std::make_unique<TButtonFormControlObj>(Root, Form, L, Typ, Prop)));
    Browse->MyEdit = Edit;
    Forms.AddControl(*Browse);
    Section.AddFormControl(Browse, Index, true);
    // A VALUE given in the tag is dropped from both the object and its window, so the file box
    // starts empty.
    Edit->Value.clear();
    Edit->GetTheControl()->SetText(u"");
    return Control;
  }
  Section.AddFormControl(Control, Index, false);
  return Control;
}

}  // namespace norlo
