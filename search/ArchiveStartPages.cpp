/*
 * Folds the member name and both start page names to ASCII lower case and looks for an exact
 * match.
 */
#include "search/ArchiveStartPages.h"

#include "platform/AsciiCase.h"

namespace norlo::search {

bool IsArchiveStartPage(std::string_view MemberName) {
  const std::string Lower = platform::AsciiLowerCase(MemberName);
  return Lower == platform::AsciiLowerCase(IndexPageName) ||
         Lower == platform::AsciiLowerCase(NavigationPageName);
}

}  // namespace norlo::search
