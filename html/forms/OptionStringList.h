#pragma once
// The options of a select element: each option's text with its value, its
// initial selection and its attributes. Indexes outside the list read as empty
// and writes to them are ignored.

#include <string>
#include <vector>

namespace norlo {

struct TOptionObj {
  std::u16string Value;  // the VALUE attribute, else the option's text
  bool Selected = false;
  std::vector<std::u16string> Attributes;  // NAME=value lines
};

class ThtOptionStringList {
 public:
  void Add(std::u16string Text, TOptionObj Option);
  int Count() const { return static_cast<int>(FTexts.size()); }
  const std::u16string& Text(int Index) const;
  const std::u16string& Value(int Index) const;
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Selected);
  // The attribute of that name (ignoring case) of option Index, empty when none.
  std::u16string AttributeValue(int Index, std::u16string_view Name) const;

 private:
  bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
  std::vector<std::u16string> FTexts;
  std::vector<TOptionObj> FOptions;
};

// The value of the line NAME=value whose name equals Name ignoring case; empty when none.
// Found tells whether there was such a line.
std::u16string NamedValue(const std::vector<std::u16string>& Lines, std::u16string_view Name,
                          bool& Found);

}  // namespace norlo
