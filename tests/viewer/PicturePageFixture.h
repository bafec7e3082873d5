#pragma once
// Pages with pictures in a viewer on the headless backend: the test hands out
// GIFs made with the test encoder through the viewer's picture request, can
// hold some back to deliver them late, and counts the requests.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include "html/core/TIDNameList.h"
#include "html/layout/ImageObj.h"
#include "html/layout/SectionList.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "tests/support/gif/GifWriter.h"

namespace norlo::testing {

// A GIF of W x H whose frame I is filled with colour I % 4 of red, green, blue
// and white.
inline std::string Gif(int W, int H, int Frames = 1, int Delay = 10) {
  test::GifSpec spec;
  spec.width = W;
  spec.height = H;
  spec.globalPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  spec.loopCount = 0;
  for (int i = 0; i < Frames; ++i) {
    test::GifFrameSpec f;
    f.width = W;
    f.height = H;
    f.indexes.assign(std::size_t(W) * std::size_t(H), std::uint8_t(i % 4));
    f.graphicControl = true;
    f.delay = Delay;
    spec.frames.push_back(f);
  }
  return test::WriteGif(spec);
}

inline std::span<const std::uint8_t> Span(const std::string& S) {
  return {reinterpret_cast<const std::uint8_t*>(S.data()), S.size()};
}

class PicturePageTest : public ::testing::Test {
 protected:
  PicturePageTest() {
    auto Doc = std::make_unique<SectionListDocument>();
    Document = Doc.get();
    Viewer = std::make_unique<TPageViewer>(Surface, std::move(Doc));
    Viewer->OnImageRequest = [this](const std::u16string& Src, TImageStream& Stream) {
      ++Requests[Src];
      if (Deferred.count(Src)) {
        Stream.Defer();
        return;
      }
      if (auto it = Pictures.find(Src); it != Pictures.end()) Stream.Assign(it->second);
    };
  }
  void Load(const std::string& Html) { Viewer->LoadFromStream(Span(Html), u""); }
  TImageObj& Image(const std::u16string& Id) {
    auto* image = dynamic_cast<TImageObj*>(Document->Root().IDNameList.Find(Id));
    if (!image) throw std::runtime_error("no image");
    return *image;
  }

  platform::headless::HeadlessPlatform Platform;
  platform::headless::HeadlessViewerSurface Surface{400, 300};
  SectionListDocument* Document = nullptr;
  std::unique_ptr<TPageViewer> Viewer;
  std::map<std::u16string, std::string> Pictures;
  std::set<std::u16string> Deferred;
  std::map<std::u16string, int> Requests;
};

}  // namespace norlo::testing
