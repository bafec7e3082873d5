/*
 * Runs the stack of open elements during a parse: a new element is derived from the top entry and
 * then combined with the style list. Reset must come first, since it lays down the base entry that
 * the pops leave in place. Closing an element below the top makes those above it derive their
 * values again.
 */
#include "html/styles/THtmlPropStack.h"

#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"

namespace norlo {

THtmlPropStack::THtmlPropStack() : FNoStyles(std::make_unique<THtmlStyleList>()) {}

THtmlPropStack::~THtmlPropStack() = default;

THtmlStyleList& THtmlPropStack::Styles() {
  return MasterList ? MasterList->Styles() : *FNoStyles;
}

void THtmlPropStack::Reset() {
  // Clear also drops the structure source, so SetStructureSource has to be called after Reset.
  Clear();
  FractionalFontSizes = Styles().SheetMode() == DefaultSheetMode::Standards;
  auto Base = std::make_unique<TProperties>(this);
  if (const TProperties* Def = Styles().DefProp) Base->CopyDefault(*Def);
  Add(std::move(Base));
  SIndex = -1;
}

TProperties& THtmlPropStack::PushNewProp(const std::u16string& Tag, const std::u16string& AClass,
                                         const std::u16string& AnID, const std::u16string& APseudo,
                                         const std::u16string& ATitle,
                                         std::shared_ptr<TProperties> AProps,
                                         ElementRecord Record) {
  KeepsClosedRecords = Styles().HasSiblingPartsRules();
  TProperties& Props =
      Add(Count() > 0 ? MakeChild(Tag, Last()) : std::make_unique<TProperties>(this),
          std::move(Record));
  // The new entry is already on the stack, so Count() - 2 is its parent, or -1 for a first entry.
  Props.Combine(Styles(), Tag, AClass, AnID, APseudo, ATitle, std::move(AProps), Count() - 2);
  return Props;
}

void THtmlPropStack::PopProp() {
  if (Count() >= 2) Close(Count() - 1);
}

void THtmlPropStack::PopAProp(std::u16string_view Tag) {
  int Found = -1;
  for (int I = Count() - 1; I >= 1; --I)
    if (GetProp(I).PropTag == Tag) {
      Found = I;
      break;
    }
  if (Found < 0) return;
  TProperties& Entry = GetProp(Found);
  // Must run before Close, which destroys Entry.
  if (Entry.GetBorderStyle() != bssNone && MasterList)
    MasterList->ProcessInlines(SIndex, Entry, false);
  Close(Found);
  // Bottom up, because each entry reads the one below it after that one was updated.
  if (Found >= 2)
    for (int I = Found; I < Count(); ++I) GetProp(I).Update(GetProp(I - 1), Styles(), I);
}

}  // namespace norlo
