#pragma once
// A fixture that builds a page into the layout's document root and lays it out
// on the headless backend (characters 8 pixels wide at the default size).

#include <gtest/gtest.h>

#include <string>

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::test {

class LaidOutPageTest : public ::testing::Test {
 protected:
  // Builds Html into an emptied root, lays it out Width wide and returns the layout dump.
  std::string Build(const std::string& Html, int Width = 400) {
    root.Clear();
    root.SetFonts(u"Arial", u"Courier New", 12, 0, platform::Rgb(0, 0, 255), 0, 0,
                  platform::Rgb(255, 255, 255), false, true, platform::charset::kDefault, 0, 0);
    ParseHtmlDocument(platform::DecodeUtf8Lenient(Html), root);
    int curs = 0, scrollWidth = 0;
    root.DoLogic(0, Width, 0, 0, scrollWidth, curs);
    return root.Dump();
  }

  platform::headless::HeadlessPlatform platform;
  TDocumentHost host;
  TSectionList root{&host};
};

}  // namespace norlo::test
