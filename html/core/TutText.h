#pragma once

namespace norlo {

// The source range of a link's text; -1 while not known.
struct TutText {
  int Start = -1;
  int Last = -1;
};

}  // namespace norlo
