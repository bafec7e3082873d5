#pragma once
// What the viewer benchmarks share: one Qt application and backend for the run,
// documents built and laid out the way the viewer's load path does it, and the
// first screen painted the way the viewer's paint panel paints it.

#include <QImage>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Canvas.h"
#include "platform/headless/HeadlessViewerSurface.h"

namespace norlo::bench {

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kViewFontSize = 10;

// Makes the application and our Qt backend once; later calls do nothing.
void EnsureQt();

std::span<const std::uint8_t> BytesOf(const std::string& Html);

// The defaults a viewer rebuilds its default style sheet from.
ViewerFontDefaults ViewerDefaults();

// Page bytes decoded and built into a document, not laid out, with the viewer's
// handlers given. A page the builder cut at one of its budgets is noted under Name
// (see CutPages).
std::unique_ptr<SectionListDocument> BuildDocument(const std::string& Name, const std::string& Html,
                                                   const ViewerFontDefaults& Defaults,
                                                   const BuildHandlers& Handlers = {});

// Prints a line for each page that BuildDocument found cut at a page budget:
// the peer reads every page whole, so a cut page's figures cover only part of it.
void PrintCutPages();

// One layout at the view's width; returns the document's height.
int LayOut(SectionListDocument& Doc, platform::Canvas& Canvas);

// A viewer on a headless surface of the view's size.
struct LoadedViewer {
  platform::headless::HeadlessViewerSurface Surface{kViewWidth, kViewHeight};
  TPageViewer Viewer{Surface, std::make_unique<SectionListDocument>()};
  // Loads the page as the viewer's LoadFromStream does, font size as the
  // benchmarks set it.
  void Load(const std::string& Html);
};

// The window's kind of image, the view's size.
QImage PaintTarget();

// The first screen painted by the viewer's paint handler into Target.
void PaintFirstScreen(platform::headless::HeadlessViewerSurface& Surface, QImage& Target);

}  // namespace norlo::bench
