#include "app/PagePrinter.h"

#include "app/PageBreaks.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace norlo {

using platform::qt::ToQString;

namespace {

constexpr double CssPixelsPerInch = 96.0;
// Rows that must stay the same across a cut: a gap between lines of text is
// rarely narrower, and a stroke of a letter rarely runs this far unchanged.
constexpr int CleanRows = 3;

}  // namespace

PagePrinter::PagePrinter(std::u16string source, std::u16string title,
                         std::function<void(TPageViewer&)> prepare, PrintOptions options)
    : FSource(std::move(source)),
      FTitle(std::move(title)),
      FPrepare(std::move(prepare)),
      FOptions(options) {
  FOptions.scale = std::clamp(FOptions.scale, PrintOptions::MinScale, PrintOptions::MaxScale);
}

PagePrinter::~PagePrinter() {
  // The viewer lets go of its surface before the surface goes.
  FViewer.reset();
}

std::optional<int> PagePrinter::CleanCut(int low, int high) {
  // The band around the search painted as on paper; the lowest row whose
  // neighbours above are the same is where the cut goes.
  const int top = std::max(0, low - CleanRows);
  const int height = high - top + 1;
  if (height <= CleanRows ||
      static_cast<std::int64_t>(FWidth) * height > platform::Picture::kMaxPixels)
    return std::nullopt;
  std::optional<platform::Picture> band = platform::Picture::Create(FWidth, height, 0xFFFFFFFF);
  if (!band) return std::nullopt;
  {
    std::unique_ptr<platform::Canvas> canvas = platform::Current().CreatePictureCanvas(*band);
    FViewer->PaintPrintBand(*canvas, top, height, FOptions.backgrounds);
  }
  const std::size_t rowBytes = static_cast<std::size_t>(FWidth) * sizeof(std::uint32_t);
  const auto alike = [&](int y) {
    return std::memcmp(band->Row(y), band->Row(y - 1), rowBytes) == 0;
  };
  // The lowest run of alike rows long enough, cut in its middle: as far
  // from the ink above and below as it can be.
  for (int y = height - 1; y > 0; --y) {
    if (!alike(y)) continue;
    int first = y;
    while (first > 1 && alike(first - 1)) --first;
    const int rows = y - first + 2;  // rows first-1 .. y are the same
    const int cut = top + (first - 1 + y + 1) / 2;
    if (rows >= CleanRows && cut >= low && cut <= high) return cut;
    y = first;
  }
  return std::nullopt;
}

int PagePrinter::Print(QPagedPaintDevice& device) {
  device.setPageMargins(FOptions.marginsMm, QPageLayout::Millimeter);
  const int dpi = device.logicalDpiY();
  if (dpi <= 0) return 0;
  const QRect area = device.pageLayout().paintRectPixels(dpi);
  const double dotsPerPixel = dpi / CssPixelsPerInch * FOptions.scale;

  QFont bandFont(QStringLiteral("Liberation Sans"));
  bandFont.setPointSizeF(9);
  const QFontMetrics bandMetrics(bandFont, &device);
  const int bandHeight = FOptions.headerAndFooter ? bandMetrics.height() * 2 : 0;
  FWidth = static_cast<int>(area.width() / dotsPerPixel);
  const int sheetHeight = static_cast<int>((area.height() - 2 * bandHeight) / dotsPerPixel);
  if (FWidth < 1 || sheetHeight < 1) return 0;

  // Laid out at paper width, then grown to the page's height so that the
  // viewer has nothing to scroll (it lays out once more at the same width).
  FViewer.reset();
  FSurface = std::make_unique<platform::headless::HeadlessViewerSurface>(FWidth, sheetHeight);
  FViewer = std::make_unique<TPageViewer>(*FSurface, std::make_unique<SectionListDocument>());
  FViewer->SetScrollBars(ssNone);
  FViewer->SetBorderStyle(htNone);
  if (FPrepare) FPrepare(*FViewer);
  // Paper is white and its text black, whatever the screen's theme.
  FViewer->SetDefBackground(platform::Rgb(0xFF, 0xFF, 0xFF));
  FViewer->SetDefFontColor(platform::Rgb(0, 0, 0));
  FViewer->LoadFromString(FSource);
  const int documentHeight = std::max(FViewer->MaxVertical(), 1);
  FSurface->Resize(FWidth, documentHeight);

  FSheetTops = PageBreaks::Choose(
      documentHeight, sheetHeight, [this](int low, int high) { return CleanCut(low, high); },
      FViewer->Document().ForcedPageBreaks());
  const int sheets = static_cast<int>(FSheetTops.size());

  QPainter painter;
  if (!painter.begin(&device)) return 0;
  for (int sheet = 0; sheet < sheets; ++sheet) {
    if (sheet > 0 && !device.newPage()) return sheet;
    const int top = FSheetTops[sheet];
    const int bottom = sheet + 1 < sheets ? FSheetTops[sheet + 1] : documentHeight;
    if (FOptions.headerAndFooter) {
      painter.setFont(bandFont);
      painter.setPen(Qt::black);
      const QString title = bandMetrics.elidedText(ToQString(FTitle), Qt::ElideRight, area.width());
      painter.drawText(QRect(0, 0, area.width(), bandHeight), Qt::AlignLeft | Qt::AlignTop, title);
      painter.drawText(QRect(0, area.height() - bandHeight, area.width(), bandHeight),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("Page %1 of %2").arg(sheet + 1).arg(sheets));
    }
    painter.save();
    painter.translate(0, bandHeight);
    painter.scale(dotsPerPixel, dotsPerPixel);
    {
      platform::qt::QtCanvas canvas(painter, platform::Rect{0, 0, FWidth, bottom - top});
      canvas.SetRunsByMiddle(true);
      FViewer->PaintPrintBand(canvas, top, bottom - top, FOptions.backgrounds);
    }
    painter.restore();
  }
  painter.end();
  return sheets;
}

}  // namespace norlo
