/*
 * Sets up a PDF writer as the paint device before the page printer measures it for layout, then
 * returns the sheet count.
 */
#include "app/PagePdf.h"

#include <QPageSize>
#include <QPdfWriter>

#include "app/PagePrinter.h"

namespace norlo {

int WritePagePdf(PagePrinter& printer, const QString& path, const QString& title) {
  QPdfWriter writer(path);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("NORLO API Loader"));
  writer.setResolution(300);
  writer.setPageSize(QPageSize(QPageSize::A4));
  return printer.Print(writer);
}

}  // namespace norlo
