#pragma once

#include <string_view>

namespace norlo::search {

// The members a documentation archive opens with: its index page (the
// window's first page) and its navigation page (the left pane). They name
// every other page, so they are no hits of their own.
inline constexpr std::string_view IndexPageName = "NorloAPI_Index.html";
inline constexpr std::string_view NavigationPageName = "NavigationFrame.html";

// Whether a member name (as links write it) is one of them; member names
// compare without regard to case, as the archive looks them up.
bool IsArchiveStartPage(std::string_view MemberName);

}  // namespace norlo::search
