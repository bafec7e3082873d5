#pragma once
// select with MULTIPLE or a SIZE above 1: a list box of the select's options.

#include <vector>

#include "html/forms/FormControlObj.h"
#include "html/forms/OptionStringList.h"

namespace norlo {

class TListBoxFormControlObj : public TFormControlObj {
 public:
  TListBoxFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                         TProperties& Prop);

  // One more option (the option reader); false when the select holds as many as it may.
  bool AddStr(const std::u16string& Text, bool Selected, const std::vector<std::u16string>& Attr,
              int CodePage);
  void ProcessProperties(TProperties& Prop) override;
  void ResetToValue() override;
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
  void SetHeightWidth() override;
  void RememberEntryValue() override;
  void ReportChange() override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  int LBSize = -1;  // visible rows; -1 until sized
  int Longest = 3;  // pixel width of the widest option
  ThtOptionStringList TheOptions;
  int EnterItems = 0;
  std::vector<bool> EnterSelected;

 protected:
  // The combo box is made as a list box of another kind.
  TListBoxFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                         TProperties& Prop, platform::FormControlKind Kind);
  // The options shown again, with the last selected one as the current item.
  void RebuildItems();
  bool Multi = false;
};

}  // namespace norlo
