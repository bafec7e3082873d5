#pragma once

#include <QString>

namespace norlo {

class PagePrinter;

// Writes the printer's page as a PDF at Path: A4 at 300 dots per inch, the page's
// title as the document's. The number of sheets written, 0 when the file could not be
// written. The window's File > Export as PDF and norlo-render --pdf both write this.
int WritePagePdf(PagePrinter& printer, const QString& path, const QString& title);

}  // namespace norlo
