// Base64 as the SVG confinement reads nested pictures: what it decodes is what it
// writes back, and text that another decoder might read otherwise is refused.

#include <gtest/gtest.h>

#include <string>

#include "html/images/Base64.h"

namespace norlo {
namespace {

TEST(Base64Test, DecodesWhatEncodersWriteAndRefusesTheRest) {
  struct Case {
    std::string Text;
    std::optional<std::string> Bytes;
  };
  const Case Cases[] = {
      {"", std::string()},
      {"Zg==", std::string("f")},
      {"Zm8=", std::string("fo")},
      {"Zm9v", std::string("foo")},
      {"Zm9vYg", std::string("foob")},
      {"Zm9v\nYmE =", std::string("fooba")},
      {"AP8A", std::string("\0\xFF\0", 3)},
      {"Zm9v!", std::nullopt},
      {"Zg=a", std::nullopt},
      {"Z", std::nullopt},
      {"Zg===", std::nullopt},
      {"Zm9=v", std::nullopt},
      {"Zm9v&#65;", std::nullopt},
  };
  for (const Case& C : Cases) EXPECT_EQ(DecodeBase64(C.Text), C.Bytes) << C.Text;
}

TEST(Base64Test, EveryLengthRoundTrips) {
  std::string Bytes;
  for (int I = 0; I < 64; ++I) {
    const std::string Text = EncodeBase64(Bytes);
    EXPECT_EQ(Text.size() % 4, 0u);
    EXPECT_EQ(DecodeBase64(Text), Bytes) << I;
    Bytes.push_back(char(I * 37 + 11));
  }
  EXPECT_EQ(EncodeBase64("foob"), "Zm9vYg==");
}

}  // namespace
}  // namespace norlo
