/*
 * Runs a TPageViewer over a headless surface: a test loads HTML bytes through the viewer, then
 * checks what the surface or the document reports.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessViewerSurface.h"

namespace norlo::testing {

// A viewer of 400 x 300 pixels over the real document root and builder on the headless
// backend.
class EngineViewerTest : public ::testing::Test {
 protected:
  EngineViewerTest() {
    auto Doc = std::make_unique<SectionListDocument>();
    // Taken before the move, since the viewer receives ownership; the raw pointer must not be used
    // once Viewer is gone.
    Document = Doc.get();
    Viewer = std::make_unique<TPageViewer>(Surface, std::move(Doc));
  }
  void Load(const std::string& Html) {
    Viewer->LoadFromStream(std::span<const std::uint8_t>(
                               reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()),
                           u"");
  }

  // Members are destroyed in reverse order, so Viewer goes before Surface and Platform.
  platform::headless::HeadlessPlatform Platform;
  platform::headless::HeadlessViewerSurface Surface{400, 300};
  SectionListDocument* Document = nullptr;
  std::unique_ptr<TPageViewer> Viewer;
};

}  // namespace norlo::testing
