// norlo-render: lays out one page at a given width and writes a PNG of the whole page,
// or prints its layout dump. Runs without a display.
//
//   norlo-render [--width N] [--dump [--metrics=synthetic|qt]] [--root DIR] INPUT [-o OUT.png]
//   norlo-render [--root DIR] INPUT --pdf OUT.pdf
//   INPUT is an HTML file or ARCHIVE.zip:MEMBER. The page's sheets and pictures come from
//   the archive and its folder, or from under the page file's folder (or DIR).

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/PagePdf.h"
#include "app/PagePrinter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/qt/QtPlatform.h"
#include "tools/norlo-render/PageRenderer.h"
#include "tools/norlo-render/PageSource.h"
#include "tools/norlo-render/RenderOptions.h"

namespace {

// The folder a page file's resources may come from: --root, else what a script that renders
// a whole tree of pages names in NORLO_RENDER_ROOT, else (empty) the page's own folder.
std::string RootOf(const norlo::render::RenderOptions& Options) {
  if (!Options.Root.empty()) return Options.Root;
  const char* Named = std::getenv("NORLO_RENDER_ROOT");
  return Named ? Named : "";
}

int Fail(const std::string& Message) {
  std::cerr << "norlo-render: " << Message << "\n";
  return 1;
}

const char* kUsage =
    "usage: norlo-render [--width N] [--dump [--metrics=synthetic|qt]] [--root DIR] INPUT "
    "[-o OUT.png]\n"
    "       norlo-render [--root DIR] INPUT --pdf OUT.pdf\n";

int WriteDump(const norlo::render::RenderOptions& O, norlo::render::PageSource& Source) {
  norlo::render::PageRenderer Renderer(O.Width, Source.Page(), &Source);
  Renderer.Dump(std::cout);
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the dump");
}

void UseOffscreenQt() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// By default the dump is made on the headless backend: synthetic metrics, the same on
// every machine, so dumps can be compared. With --metrics=qt it is laid out as the
// picture is, with the installed fonts' real metrics, so that it can be compared with a
// browser's geometry.
int RunDump(int argc, char** argv, const norlo::render::RenderOptions& O,
            norlo::render::PageSource& Source) {
  if (O.DumpMetrics == norlo::render::RenderOptions::Metrics::Synthetic) {
    norlo::platform::headless::HeadlessPlatform Platform;
    return WriteDump(O, Source);
  }
  UseOffscreenQt();
  QApplication App(argc, argv);
  norlo::platform::qt::QtPlatform Platform;
  return WriteDump(O, Source);
}

// The picture is painted by the Qt backend on the offscreen platform.
int RunPicture(int argc, char** argv, const norlo::render::RenderOptions& O,
               norlo::render::PageSource& Source) {
  UseOffscreenQt();
  QApplication App(argc, argv);
  norlo::platform::qt::QtPlatform Platform;
  norlo::render::PageRenderer Renderer(O.Width, Source.Page(), &Source);
  bool Truncated = false;
  std::optional<norlo::platform::Picture> Picture = Renderer.Paint(Truncated);
  if (!Picture) return Fail("the page is too large to paint");
  if (Truncated)
    std::cerr << "norlo-render: the page is " << Renderer.Height()
              << " pixels tall; only the first " << Picture->Height() << " are written\n";
  // Pixels hold red in the low byte, as RGBA bytes on this little-endian machine.
  const QImage Image(reinterpret_cast<const uchar*>(Picture->Pixels().data()), Picture->Width(),
                     Picture->Height(), Picture->Width() * 4, QImage::Format_RGBA8888);
  if (!Image.save(QString::fromStdString(O.Output), "PNG")) return Fail("cannot write " + O.Output);
  return 0;
}

// The page paginated for A4 as the window's File > Export as PDF does, with the page
// setup's defaults.
int RunPdf(int argc, char** argv, const norlo::render::RenderOptions& O,
           norlo::render::PageSource& Source) {
  UseOffscreenQt();
  QApplication App(argc, argv);
  norlo::platform::qt::QtPlatform Platform;
  const norlo::render::PageRenderer Shown(O.Width, Source.Page(), &Source);
  const std::u16string Title = Shown.Viewer().DocumentTitle();
  norlo::PagePrinter Printer(
      Shown.Viewer().DocumentSource(), Title,
      [&Source](norlo::TPageViewer& Copy) {
        norlo::render::PageRenderer::ApplyWindowSettings(Copy, &Source);
      },
      norlo::PrintOptions{});
  if (norlo::WritePagePdf(Printer, QString::fromStdString(O.Pdf),
                          QString::fromStdU16String(Title)) <= 0)
    return Fail("cannot write " + O.Pdf);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  std::string Error;
  const auto Options = norlo::render::ParseRenderOptions(Args, Error);
  if (!Options) {
    std::cerr << "norlo-render: " << Error << "\n" << kUsage;
    return 2;
  }
  try {
    std::unique_ptr<norlo::render::PageSource> Source;
    {
      // The archive component needs a backend for its event processing.
      norlo::platform::headless::HeadlessPlatform Reading;
      Source = std::make_unique<norlo::render::PageSource>(Options->Input, RootOf(*Options));
    }
    if (!Options->Pdf.empty()) return RunPdf(argc, argv, *Options, *Source);
    return Options->Dump ? RunDump(argc, argv, *Options, *Source)
                         : RunPicture(argc, argv, *Options, *Source);
  } catch (const std::exception& E) {
    return Fail(E.what());
  }
}
