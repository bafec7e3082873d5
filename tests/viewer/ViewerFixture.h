#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "html/viewer/TPageViewer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "tests/viewer/FakeDocument.h"

namespace norlo::testing {

// A viewer of 400 x 300 pixels on the headless backend over a FakeDocument. With the
// default focused-border style and no focus there is no frame, and the bars are 16
// pixels thick.
class ViewerTest : public ::testing::Test {
 protected:
  ViewerTest() {
    auto Doc = std::make_unique<FakeDocument>();
    Document = Doc.get();
    Viewer = std::make_unique<TPageViewer>(Surface, std::move(Doc));
  }

  // Loads blocks as a page through the stream path.
  void LoadBlocks(std::vector<FakeBlock> Blocks, const std::u16string& Reference = u"",
                  std::string Source = "<p>page</p>") {
    Document->NextBlocks = std::move(Blocks);
    Viewer->LoadFromStream(std::span<const std::uint8_t>(
                               reinterpret_cast<const std::uint8_t*>(Source.data()), Source.size()),
                           Reference);
  }
  // A page of N blocks, each 100 pixels tall.
  void LoadTallPage(int N) {
    std::vector<FakeBlock> Blocks(static_cast<std::size_t>(N));
    for (FakeBlock& B : Blocks) B.FixedHeight = 100;
    LoadBlocks(Blocks);
  }
  void Click(int X, int Y) {
    Surface.MouseDown(platform::MouseButton::Left, X, Y, platform::kLeftButton);
    Surface.MouseUp(platform::MouseButton::Left, X, Y);
  }

  platform::headless::HeadlessPlatform Platform;
  platform::headless::HeadlessViewerSurface Surface{400, 300};
  FakeDocument* Document = nullptr;
  std::unique_ptr<TPageViewer> Viewer;
};

}  // namespace norlo::testing
