// Painting text through the Qt canvas: a page's worth of lines onto a picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "platform/qt/QtPlatform.h"

namespace {

using namespace norlo::platform;

// Times drawing one justified line over and over onto an offscreen picture. Application selects
// the offscreen plugin before it constructs the single QApplication, since Qt reads that variable
// at construction; argc and argv are static because Qt keeps referring to them. The benchmark
// calls it before creating any other Qt object, and sets up font, picture and canvas outside the
// loop.
QApplication& Application() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "platform_qt_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

void BM_QtTextOut(benchmark::State& state) {
  Application();
  qt::QtPlatform platform;
  FontDescription d;
  d.family = u"Times New Roman";
  d.height = -16;
  const FontPtr font = platform.Fonts().CreateFont(d);
  const std::u16string line =
      u"Entries are written in place: a stream opened for writing replaces the body.";
  auto target = Picture::Create(800, 600, 0xFFFFFFFF);
  auto canvas = platform.CreatePictureCanvas(*target);
  canvas->SetFont(font);
  canvas->SetBackgroundMode(BackgroundMode::Transparent);
  // The vertical position wraps at 580 to stay inside the picture: of 30 lines, number 28 lands at
  // 564 and number 29 is back at 4.
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    canvas->SetTextJustification(40, CountBreakCharacters(line));
    for (int i = 0; i < lines; ++i) canvas->TextOut(4, 4 + (i * 20) % 580, line);
  }
  state.SetItemsProcessed(state.iterations() * lines * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_QtTextOut)->Arg(30);

}  // namespace
