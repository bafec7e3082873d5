#pragma once
// Pages whose rules colour some of their one-letter texts blue: which came
// out blue tells which rules won.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "html/styles/PropIndices.h"
#include "html/styles/TProperties.h"
#include "tests/builder/BuildPage.h"

namespace norlo::test {

inline constexpr int Blue = 0xFF0000;  // red in the low byte

// The one-letter texts of the page whose colour is blue, in page order.
inline std::string BlueTexts(const std::string& Html) {
  const BuiltPage Page = BuildPage(Html, nullptr, false, [](TProperties& P) {
    return P[PropIndices::Color].IsInt() && P[PropIndices::Color].Int() == Blue ? "B" : "-";
  });
  const std::string Dump = Page.Dump();
  std::string Out;
  bool InQuote = false, InMarker = false, IsBlue = false;
  std::string Marker;
  for (const char C : Dump) {
    if (C == '"') {
      InQuote = !InQuote;
    } else if (InQuote && C == '{') {
      InMarker = true;
      Marker.clear();
    } else if (InMarker && C == '}') {
      InMarker = false;
      IsBlue = Marker == "B";
    } else if (InMarker) {
      Marker += C;
    } else if (InQuote && IsBlue && C >= 'a' && C <= 'z') {
      Out += C;
    }
  }
  return Out;
}

struct BlueCase {
  const char* Sheet;
  const char* Body;
  const char* Blue;  // the texts it colours
};

// Each case's sheet, followed by After, in a style element before its body.
template <std::size_t N>
void ExpectBlueTexts(const BlueCase (&Cases)[N], const char* After = "") {
  for (const BlueCase& C : Cases)
    EXPECT_EQ(BlueTexts(std::string("<style>") + C.Sheet + After + "</style>" + C.Body), C.Blue)
        << C.Sheet << " on " << C.Body;
}

}  // namespace norlo::test
