// Printing and PDF export of the page pane in the real window, offscreen:
// the sheets are checked in the PDF with poppler's pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "app/PageOutput.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

constexpr int Paragraphs = 240;
constexpr int Words = 1500;

// Every word has the same length and a closing letter, from "w100000x" to "w101499x", so none is
// part of another and Count finds just the one asked for.
std::string Word(int k) {
  return "w" + std::to_string(100000 + k) + "x";
}

// The title and the h1 hold the same text, which the count of headers in the PDF test allows for.
// The words "ends here." close each paragraph's number, so a search for paragraph 1 does not match
// paragraph 10.
std::string PrintArchive() {
  ZipWriter zip = StartPagesArchive("<p>Contents</p>");
  std::string page =
      "<html><head><title>Printed Reference</title>"
      "<link rel=stylesheet href=\"print.css\"></head><body><h1>Printed Reference</h1>";
  for (int k = 0; k < Paragraphs; ++k)
    page += "<p>Paragraph " + std::to_string(k) + " ends here.</p>";
  // One long paragraph: sheets are cut between its lines too.
  page += "<p>";
  for (int k = 0; k < Words; ++k) page += Word(k) + " ";
  zip.Add("Overview.html", page + "</p></body></html>");
  // A sheet from the archive still applies on paper.
  zip.Add("print.css", "h1 { font-size: 40px }");
  return zip.Build();
}

// Runs a shell command and returns what it writes to standard output. The pointer's deleter closes
// the pipe on return; if the pipe cannot be opened, the result is empty.
std::string Output(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, read);
  return output;
}

// Reads the number after "Pages:" in pdfinfo's output. Without such a line the result is -1, which
// no real sheet count equals.
int PdfPages(const std::string& path) {
  std::smatch match;
  const std::string info = Output("pdfinfo '" + path + "'");
  return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The text looked for must not
// be empty, since the search moves on by its length.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++count;
  return count;
}

class PagePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(900, 600);
    form.show();
    // An export needs the page in the pane, so the tests start once its title has arrived.
    ASSERT_TRUE(WaitUntil(
        [&] { return form.PageViewer()->Viewer().DocumentTitle() == u"Printed Reference"; }));
  }

  std::string Pdf(const std::string& name) const { return window.Folder() + "/" + name; }

  // Declared before the reference that is bound into it.
  OffscreenMainWindow window{PrintArchive()};
  TMainForm& form = window.Form();
};

TEST_F(PagePrintTest, ThePdfHoldsEveryLineOnceWithTitleAndPageNumbers) {
  const std::string path = Pdf("page.pdf");
  const int sheets = form.Output().ExportPdf(*form.PageViewer(), QString::fromStdString(path));
  // Fewer sheets would leave too few breaks for the checks below to mean much.
  ASSERT_GE(sheets, 3);
  EXPECT_EQ(PdfPages(path), sheets);

  // The final dash makes pdftotext write to standard output, where Output picks it up.
  const std::string text = Output("pdftotext -layout '" + path + "' -");
  // No line is cut between two sheets: each shows whole, exactly once.
  for (int k = 0; k < Paragraphs; ++k)
    EXPECT_EQ(Count(text, "Paragraph " + std::to_string(k) + " ends here."), 1u) << k;
  for (int k = 0; k < Words; ++k) EXPECT_EQ(Count(text, Word(k)), 1u) << k;
  // With 5 sheets, for example, the text must occur 6 times.
  EXPECT_EQ(Count(text, "Printed Reference"),
            static_cast<std::size_t>(sheets) + 1);  // a header each, and the h1
  for (int sheet = 1; sheet <= sheets; ++sheet)
    EXPECT_EQ(Count(text, "Page " + std::to_string(sheet) + " of " + std::to_string(sheets)), 1u);
  // The pane on screen keeps its own layout.
  EXPECT_EQ(form.PageViewer()->Viewer().VScrollBarPosition(), 0);
}

TEST_F(PagePrintTest, ScaleAndMarginsChangeHowMuchASheetHolds) {
  // The sheet count with the options untouched, which both later exports are compared with.
  const int plain =
      form.Output().ExportPdf(*form.PageViewer(), QString::fromStdString(Pdf("plain.pdf")));
  // At half size more fits on a sheet, so fewer sheets are needed.
  form.Output().Options().scale = 0.5;
  const int small =
      form.Output().ExportPdf(*form.PageViewer(), QString::fromStdString(Pdf("small.pdf")));
  EXPECT_LT(small, plain);
  // Back to full size, so that the smaller scale does not hide the effect of the margins.
  form.Output().Options().scale = 1;
  // The order is left, top, right, bottom: 160 mm of each sheet's height goes to margins. Dropping
  // the header and footer cannot account for more sheets, so the increase comes from the margins.
  form.Output().Options().marginsMm = QMarginsF(20, 80, 20, 80);
  form.Output().Options().headerAndFooter = false;
  const std::string wide = Pdf("wide.pdf");
  const int tall = form.Output().ExportPdf(*form.PageViewer(), QString::fromStdString(wide));
  EXPECT_GT(tall, plain);
  EXPECT_EQ(Count(Output("pdftotext '" + wide + "' -"), "Page 1 of"), 0u);

  // Page setup comes back at the next start.
  form.close();
  // A second window built from the same options stands in for the next start of the program.
  TMainForm next(window.FormOptions());
  EXPECT_EQ(next.Output().Options().marginsMm, QMarginsF(20, 80, 20, 80));
  EXPECT_FALSE(next.Output().Options().headerAndFooter);
  next.close();
}

TEST_F(PagePrintTest, PreviewShowsTheSheets) {
  // The dialog has to open without blocking, or trigger would not return before it was closed and
  // the lines below could not look for it.
  form.Action(QStringLiteral("Print Preview"))->trigger();
  QPrintPreviewDialog* dialog = form.findChild<QPrintPreviewDialog*>();
  ASSERT_NE(dialog, nullptr);
  QPrintPreviewWidget* sheets = dialog->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(sheets, nullptr);
  // The preview lays out its sheets while the event loop runs, so the count is awaited. Three is
  // the same minimum as for the PDF.
  EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible() && sheets->pageCount() >= 3; }));
  if (const char* png = std::getenv("NORLO_APP_GRAB_PREVIEW"))
    dialog->grab().save(QString::fromLocal8Bit(png));
  dialog->close();
}

}  // namespace
}  // namespace norlo::testing
