#pragma once

#include "html/core/TAttributeList.h"

namespace norlo::search {

// Whether a block's attributes mark it as hidden from the reader or as the
// page's navigation, which the search leaves out of the page text (so that
// excerpts and hits come from the content): an inline style with
// "display: none", role="navigation", or a class or id that names navigation ("nav",
// "navbar", "navheader", "topNav", "sidenav": a name that starts or ends
// with "nav", so "canvas" is none).
bool MarksNavigationOrHidden(const TAttributeList& Attributes);

}  // namespace norlo::search
