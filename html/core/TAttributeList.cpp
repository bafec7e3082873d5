/*
 * Holds one tag's attributes in the order they were added and answers questions about them by a
 * linear search for the symbol. Id, title, class and style all go through Find, so where an
 * attribute is repeated the first one counts.
 */
#include "html/core/TAttributeList.h"

#include <algorithm>

#include "html/core/TStyleAttributeParser.h"
#include "platform/AsciiCase.h"

namespace norlo {

void TAttributeList::Add(std::unique_ptr<TAttribute> Attribute) {
  // Dropping null here lets the other methods dereference every item unchecked.
  if (Attribute) FItems.push_back(std::move(Attribute));
}

const TAttribute* TAttributeList::Find(Symb Sy) const {
  for (const auto& Item : FItems)
    if (Item->Which == Sy) return Item.get();
  return nullptr;
}

void TAttributeList::Clear() {
  FItems.clear();
  FSaveID.clear();
  FSaveIDValid = false;
}

std::vector<std::u16string> TAttributeList::CreateStringList() const {
  std::vector<std::u16string> Lines;
  Lines.reserve(FItems.size());
  for (const auto& Item : FItems) Lines.push_back(Item->WhichName + u"=" + Item->Name);
  return Lines;
}

std::u16string TAttributeList::AsText() const {
  std::u16string Text;
  for (const auto& Item : FItems) {
    Text += Item->WhichName;
    Text += u'=';
    Text += Item->Name;
    Text += u"\r\n";
  }
  return Text;
}

// Add leaves the cache alone, so ask for the id only once the tag's attributes are complete.
// Asking with the other KeepCase recomputes the text and changes the string behind a reference
// returned earlier.
const std::u16string& TAttributeList::TheID(bool KeepCase) {
  if (!FSaveIDValid || FSaveIDKeepsCase != KeepCase) {
    const TAttribute* ID = Find(IDSy);
    FSaveID = !ID ? std::u16string() : KeepCase ? ID->Name : platform::AsciiLowerCase(ID->Name);
    FSaveIDValid = true;
    FSaveIDKeepsCase = KeepCase;
  }
  return FSaveID;
}

std::u16string TAttributeList::TheTitle() const {
  const TAttribute* Title = Find(TitleSy);
  return Title ? Title->Name : std::u16string();
}

std::u16string TAttributeList::TheClass(bool KeepCase) const {
  const TAttribute* Class = Find(ClassSy);
  if (!Class) return {};
  // Folding comes before the split so that names differing only in case merge: "B a b" gives
  // "a.b", but "B.a.b" with KeepCase.
  const std::u16string Text = KeepCase ? Class->Name : platform::AsciiLowerCase(Class->Name);
  std::vector<std::u16string> Names;
  std::size_t Pos = 0;
  while (Pos < Text.size()) {
    while (Pos < Text.size() && Text[Pos] <= u' ') ++Pos;
    std::size_t End = Pos;
    while (End < Text.size() && Text[End] > u' ') ++End;
    if (End > Pos) Names.push_back(Text.substr(Pos, End - Pos));
    Pos = End;
  }
  // unique removes only neighbouring duplicates, so the names must be sorted first.
  std::sort(Names.begin(), Names.end());
  Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
  std::u16string Result;
  for (const auto& Name : Names) {
    if (!Result.empty()) Result += u'.';
    Result += Name;
  }
  return Result;
}

TProperties* TAttributeList::TheStyle() {
  // Drops the previous result first, so a tag without a style does not keep the last one alive.
  FProp.reset();
  const TAttribute* Style = Find(StyleSy);
  if (!Style || !FStyleParser) return nullptr;
  FProp = FStyleParser->ParseStyleAttribute(Style->Name);
  return FProp.get();
}

}  // namespace norlo
