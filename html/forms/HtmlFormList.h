#pragma once
// The forms of one page, owned by its document root: the forms in document
// order, every control that stands in the page and the tab order the page asks
// for. The root sizes the controls before each layout through it, and the
// viewer saves and restores their values through it.

#include <memory>
#include <vector>

#include "html/layout/DocumentForms.h"

namespace norlo {

class TAttributeList;
class TFormControlObj;
class TSectionList;
class ThtmlForm;

class THtmlFormList : public TDocumentForms {
 public:
  explicit THtmlFormList(TSectionList& Root) : FRoot(Root) {}
  ~THtmlFormList() override;

  ThtmlForm& NewForm(const TAttributeList* L);
  // A page gets no more controls than a bound.
  bool MayAddControl() const;
  // A control made for the page joins the lists (and the tab order when it asks).
  void AddControl(TFormControlObj& Control);
  // Forgets the controls made so far (the forms keep them).
  void ForgetControls();

  // TDocumentForms
  void SetSizes() override;
  void HideControls() override;
  void HideUnplaced() override;
  std::vector<std::vector<std::u16string>> GetFormcontrolData() const override;
  void SetFormcontrolData(const std::vector<std::vector<std::u16string>>& Data) override;
  bool HasControls() const override { return !FormControlList.empty(); }
  bool ClickImageControl(const TIDObject* Control) override;
  void Detach() override;

  std::vector<std::unique_ptr<ThtmlForm>> htmlFormList;
  std::vector<TFormControlObj*> FormControlList;

 private:
  void ApplyTabOrder();

  TSectionList& FRoot;
  int FMade = 0;  // controls made for the page, ever
  bool FTabOrderChanged = false;
};

// The root's form list, made when the page's first form or control needs it.
THtmlFormList& FormListOf(TSectionList& Root);

}  // namespace norlo
