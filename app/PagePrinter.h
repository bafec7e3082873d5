#pragma once

#include <QMarginsF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace norlo {

class TPageViewer;
namespace platform::headless {
class HeadlessViewerSurface;
}

// How a page goes on paper.
struct PrintOptions {
  // Around the printed area, in millimetres (the panes' print margins of 2 cm).
  QMarginsF marginsMm{20, 20, 20, 20};
  // 1 prints a CSS pixel at 1/96 inch; 0.5 fits twice as much on a line.
  double scale = 1.0;
  // The page's title above and "Page n of N" below each sheet.
  bool headerAndFooter = true;
  // The page's, blocks' and cells' background colours and pictures.
  bool backgrounds = false;

  static constexpr double MinScale = 0.25;
  static constexpr double MaxScale = 4.0;
};

// One page of the archive laid out again for paper and painted sheet by
// sheet through the viewer's print band onto a printer or a PDF writer. The
// page is laid out at the width of the printable area (in CSS pixels at the
// chosen scale) in a viewer of its own, so the pane on screen is untouched;
// sheets end where no line, row or picture is cut through when one is near.
class PagePrinter {
 public:
  // source: the page's text as the pane shows it; title: for the header;
  // prepare: gives the print viewer the pane's fonts and the archive's
  // sheets and pictures before the page is loaded.
  PagePrinter(std::u16string source, std::u16string title,
              std::function<void(TPageViewer&)> prepare, PrintOptions options);
  ~PagePrinter();
  PagePrinter(const PagePrinter&) = delete;
  PagePrinter& operator=(const PagePrinter&) = delete;

  // Sets the device's margins, lays the page out for its paper and paints
  // every sheet; the number of sheets painted (0 when the device could not
  // be painted on).
  int Print(QPagedPaintDevice& device);
  // The document Y of each sheet's top in the last Print.
  const std::vector<int>& SheetTops() const { return FSheetTops; }

 private:
  // A row near the end of a sheet where nothing is cut through.
  std::optional<int> CleanCut(int low, int high);

  std::u16string FSource;
  std::u16string FTitle;
  std::function<void(TPageViewer&)> FPrepare;
  PrintOptions FOptions;
  std::unique_ptr<platform::headless::HeadlessViewerSurface> FSurface;
  std::unique_ptr<TPageViewer> FViewer;
  int FWidth = 0;
  std::vector<int> FSheetTops;
};

}  // namespace norlo
