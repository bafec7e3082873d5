#pragma once
// Makes the control of an input, select or textarea element by its kind and
// stands it in the text section that is being built.

#include "html/core/Symb.h"

namespace norlo {

class TAttributeList;
class TCellBasic;
class TFormControlObj;
class TProperties;
class TSection;
class TSectionList;
class ThtmlForm;

// Which is InputSy, SelectSy or TextAreaSy; CurrentForm is the builder's current
// form (an implicit one is made when there is none). Cell is the flow the section
// stands in; Index the tag's source position. Answers the control (a hidden input
// too, which stands nowhere), or nullptr when the page may have no more controls
// or the element shows only a picture.
TFormControlObj* AddFormControl(TSection& Section, Symb Which, TSectionList& Root,
                                ThtmlForm*& CurrentForm, const TAttributeList& L, TCellBasic* Cell,
                                int Index, TProperties& Prop);

}  // namespace norlo
