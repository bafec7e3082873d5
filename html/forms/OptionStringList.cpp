/*
 * Stores option texts and option data in two parallel vectors, and checks each index before
 * reading or writing them. NamedValue searches attribute lines for AttributeValue and for callers
 * that must tell an empty value from an absent one.
 */
#include "html/forms/OptionStringList.h"

#include "platform/AsciiCase.h"

namespace norlo {

namespace {
// Text and Value return references, so an index outside the list needs a string that outlives the
// call.
const std::u16string kEmpty;
}  // namespace

void ThtOptionStringList::Add(std::u16string Text, TOptionObj Option) {
  FTexts.push_back(std::move(Text));
  FOptions.push_back(std::move(Option));
}

const std::u16string& ThtOptionStringList::Text(int Index) const {
  return Valid(Index) ? FTexts[static_cast<std::size_t>(Index)] : kEmpty;
}

const std::u16string& ThtOptionStringList::Value(int Index) const {
  return Valid(Index) ? FOptions[static_cast<std::size_t>(Index)].Value : kEmpty;
}

bool ThtOptionStringList::Selected(int Index) const {
  return Valid(Index) && FOptions[static_cast<std::size_t>(Index)].Selected;
}

void ThtOptionStringList::SetSelected(int Index, bool Selected) {
  if (Valid(Index)) FOptions[static_cast<std::size_t>(Index)].Selected = Selected;
}

std::u16string ThtOptionStringList::AttributeValue(int Index, std::u16string_view Name) const {
  if (!Valid(Index)) return {};
  bool Found = false;
  return NamedValue(FOptions[static_cast<std::size_t>(Index)].Attributes, Name, Found);
}

std::u16string NamedValue(const std::vector<std::u16string>& Lines, std::u16string_view Name,
                          bool& Found) {
  Found = false;
  for (const std::u16string& Line : Lines) {
    const std::size_t Eq = Line.find(u'=');
    if (Eq == std::u16string::npos) continue;
    if (!platform::AsciiEqualsIgnoreCase(std::u16string_view(Line).substr(0, Eq), Name)) continue;
    Found = true;
    // The first matching line wins, and only its first "=" separates: "VALUE=a=b" gives "a=b".
    return Line.substr(Eq + 1);
  }
  return {};
}

}  // namespace norlo
