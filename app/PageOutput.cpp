/*
 * Turns the page in a pane into paper, a preview or a PDF. Each route builds a fresh PagePrinter
 * from the pane's source and title and a copy of the current options, then gives it a device to
 * paint on. Page Setup edits the options kept here, so its changes reach the next output but not a
 * preview already open.
 */
#include "app/PageOutput.h"

#include "app/PagePdf.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>

namespace norlo {

using platform::qt::ToQString;

namespace {}  // namespace

// The printer calls back into the pane each time it lays the page out, so the pane must live as
// long as the printer does.
std::unique_ptr<PagePrinter> PageOutput::PrinterFor(ViewerPageView& pane) const {
  TPageViewer& shown = pane.Viewer();
  return std::make_unique<PagePrinter>(
      shown.DocumentSource(), shown.DocumentTitle(),
      [&pane](TPageViewer& copy) { pane.PrepareCopy(copy); }, FOptions);
}

void PageOutput::Print(ViewerPageView& pane, QWidget* parent) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(ToQString(pane.Viewer().DocumentTitle()));
  QPrintDialog dialog(&printer, parent);
  // Cancel ends here, before any page is laid out.
  if (dialog.exec() != QDialog::Accepted) return;
  PrinterFor(pane)->Print(printer);
}

QPrintPreviewDialog* PageOutput::Preview(ViewerPageView& pane, QWidget* parent) const {
  auto* dialog = new QPrintPreviewDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Print Preview - ") +
                         ToQString(pane.Viewer().DocumentTitle()));
  // The preview asks again whenever its printer's paper or orientation
  // changes; the page is laid out for each.
  std::shared_ptr<PagePrinter> printer = PrinterFor(pane);
  // The shared pointer held by the connection keeps the printer alive after this method returns,
  // until the dialog is destroyed.
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                   [printer](QPrinter* target) { printer->Print(*target); });
  dialog->open();
  return dialog;
}

int PageOutput::ExportPdf(ViewerPageView& pane, const QString& path) const {
  return WritePagePdf(*PrinterFor(pane), path, ToQString(pane.Viewer().DocumentTitle()));
}

// The dialog's fields hold copies: Cancel leaves the options alone, and OK returns true even when
// no value differs.
bool PageOutput::PageSetup(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Page Setup"));
  auto* form = new QFormLayout(&dialog);
  const auto marginBox = [&dialog](double value) {
    auto* box = new QDoubleSpinBox(&dialog);
    box->setRange(0, 100);
    // Whole millimetres only: a margin of 12.7 shows as 13, and OK then stores 13.
    box->setDecimals(0);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
  };
  QDoubleSpinBox* left = marginBox(FOptions.marginsMm.left());
  QDoubleSpinBox* top = marginBox(FOptions.marginsMm.top());
  QDoubleSpinBox* right = marginBox(FOptions.marginsMm.right());
  QDoubleSpinBox* bottom = marginBox(FOptions.marginsMm.bottom());
  auto* scale = new QSpinBox(&dialog);
  // Gives 25 to 400. The range is set before the value because a spin box starts out with 0 to 99
  // and would cut 100 down to 99.
  scale->setRange(static_cast<int>(PrintOptions::MinScale * 100),
                  static_cast<int>(PrintOptions::MaxScale * 100));
  scale->setSuffix(QStringLiteral(" %"));
  // Rounds to the nearest percent: 0.29 * 100 falls just below 29 in floating point and would
  // otherwise be truncated to 28.
  scale->setValue(static_cast<int>(FOptions.scale * 100 + 0.5));
  auto* bands = new QCheckBox(QStringLiteral("Title and page numbers"), &dialog);
  bands->setChecked(FOptions.headerAndFooter);
  auto* backgrounds = new QCheckBox(QStringLiteral("Background colours and pictures"), &dialog);
  backgrounds->setChecked(FOptions.backgrounds);
  form->addRow(QStringLiteral("Left margin:"), left);
  form->addRow(QStringLiteral("Top margin:"), top);
  form->addRow(QStringLiteral("Right margin:"), right);
  form->addRow(QStringLiteral("Bottom margin:"), bottom);
  form->addRow(QStringLiteral("Scale:"), scale);
  form->addRow(bands);
  form->addRow(backgrounds);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  FOptions.marginsMm = QMarginsF(left->value(), top->value(), right->value(), bottom->value());
  FOptions.scale = scale->value() / 100.0;
  FOptions.headerAndFooter = bands->isChecked();
  FOptions.backgrounds = backgrounds->isChecked();
  return true;
}

}  // namespace norlo
