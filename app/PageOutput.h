#pragma once

#include "app/PagePrinter.h"

#include <QString>
#include <memory>

class QPrintPreviewDialog;
class QWidget;

namespace norlo {

class ViewerPageView;

// File > Print, Print Preview, Export as PDF and Page Setup for the page a
// pane shows: each lays the page out anew for the paper in a PagePrinter
// with the options set here.
class PageOutput {
 public:
  PrintOptions& Options() { return FOptions; }
  const PrintOptions& Options() const { return FOptions; }

  // The desktop's print dialog, then the printer it names.
  void Print(ViewerPageView& pane, QWidget* parent) const;
  // A preview of the sheets, from which the reader may also print; shown
  // without waiting (it closes and frees itself).
  QPrintPreviewDialog* Preview(ViewerPageView& pane, QWidget* parent) const;
  // The page as a PDF file at `path`; the number of sheets written, 0 when
  // the file could not be written.
  int ExportPdf(ViewerPageView& pane, const QString& path) const;
  // Margins, scale, header and footer, backgrounds; true when changed.
  bool PageSetup(QWidget* parent);

 private:
  std::unique_ptr<PagePrinter> PrinterFor(ViewerPageView& pane) const;

  PrintOptions FOptions;
};

}  // namespace norlo
