#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "html/viewer/TPageViewer.h"
#include "platform/Picture.h"
#include "platform/headless/HeadlessViewerSurface.h"

namespace norlo {
class SectionListDocument;
}

namespace norlo::render {

// One page in a viewer of the given width with no scroll bars and no frame, grown to
// the page's full height: what the viewer would paint if its window were that tall.
// The installed platform backend supplies the fonts; Resources, when given, is where
// the page's sheets and pictures come from (it must outlive the renderer).
class PageRenderer {
 public:
  PageRenderer(int Width, std::span<const std::uint8_t> Page, TResourcePolicy* Resources = nullptr);
  ~PageRenderer();

  // The settings the main window gives its panes, and where the page's sheets and
  // pictures come from.
  static void ApplyWindowSettings(TPageViewer& Viewer, TResourcePolicy* Resources);

  int Width() const { return FWidth; }
  const TPageViewer& Viewer() const { return *FViewer; }
  int Height() const;
  // Writes the layout dump of the document root to Out as it is made.
  void Dump(std::ostream& Out);
  // Paints the whole page through the viewer onto a picture of Width x Height (the
  // height capped to what a picture may hold; Truncated tells whether it was).
  std::optional<platform::Picture> Paint(bool& Truncated);

 private:
  int FWidth;
  platform::headless::HeadlessViewerSurface FSurface;
  SectionListDocument* FDocument = nullptr;
  std::unique_ptr<TPageViewer> FViewer;
};

}  // namespace norlo::render
