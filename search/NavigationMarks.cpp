/*
 * Decides from a block's attributes alone whether PageTextExtractor leaves the block out of the
 * page text. The tests run from role through style and class to id, and the first match settles
 * it. Values are lowered before they are compared, so the literals here must be lower case.
 */
#include "search/NavigationMarks.h"

#include <string_view>

#include "platform/AsciiCase.h"

namespace norlo::search {

namespace {

bool NamesNavigation(std::u16string_view Name) {
  return Name.starts_with(u"nav") || Name.ends_with(u"nav");
}

// Whether any blank-separated name of a class or id list names navigation.
bool AnyNamesNavigation(const std::u16string& Names) {
  const std::u16string Lower = platform::AsciiLowerCase(Names);
  std::size_t At = 0;
  while (At < Lower.size()) {
    const std::size_t End = std::min(Lower.find(u' ', At), Lower.size());
    // Two spaces in a row give an empty name, which is skipped: "a  nav" tests "a" and "nav".
    if (End > At && NamesNavigation(std::u16string_view(Lower).substr(At, End - At))) return true;
    At = End + 1;
  }
  return false;
}

bool HidesDisplay(const std::u16string& Style) {
  std::u16string Packed;
  // Without blanks, "Display : None" becomes "display:none", so one search finds each spelling.
  for (const char16_t C : platform::AsciiLowerCase(Style))
    if (C != u' ' && C != u'\t' && C != u'\n' && C != u'\r') Packed += C;
  return Packed.find(u"display:none") != std::u16string::npos;
}

}  // namespace

bool MarksNavigationOrHidden(const TAttributeList& Attributes) {
  for (int K = 0; K < Attributes.Count(); ++K) {
    const TAttribute& A = Attributes[K];
    // The attribute is told by its upper-case WhichName; its value is in Name.
    if (A.Which == OtherAttribute && A.WhichName == u"ROLE" &&
        platform::AsciiLowerCase(A.Name) == u"navigation")
      return true;
  }
  if (const TAttribute* Style = Attributes.Find(StyleSy); Style && HidesDisplay(Style->Name))
    return true;
  if (const TAttribute* Class = Attributes.Find(ClassSy); Class && AnyNamesNavigation(Class->Name))
    return true;
  const TAttribute* Id = Attributes.Find(IDSy);
  return Id && AnyNamesNavigation(Id->Name);
}

}  // namespace norlo::search
