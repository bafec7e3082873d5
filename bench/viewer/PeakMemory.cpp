// Peak resident memory of one page loaded (built and laid out once at the view's width)
// by one engine, in a process of its own, so that nothing another page or engine left
// behind counts:
//   norlo_peak_memory ENGINE PAGE     ENGINE: norlo | qt | litehtml (when built in)
//                                     PAGE:   paragraphs10k | table40k
// Prints the peak resident size of the process, the resident size just before the load
// (Qt started, the engine ready, the page's HTML in memory) and the difference, per
// paragraph or per table cell. Run it under valgrind --tool=massif to see where our bytes go.

#include <QTextDocument>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/viewer/GeneratedPages.h"
#include "bench/viewer/ViewerBenchSupport.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#ifdef NORLO_HAVE_LITEHTML
#include "bench/viewer/LitehtmlPeer.h"
#endif

namespace {

// A field of /proc/self/status in kilobytes (VmRSS now, VmHWM the peak so far).
long StatusKb(const std::string& Field) {
  std::ifstream In("/proc/self/status");
  std::string Line;
  while (std::getline(In, Line))
    if (Line.rfind(Field + ":", 0) == 0) return std::stol(Line.substr(Field.size() + 1));
  return -1;
}

struct Page {
  std::string Html;
  long Elements;  // paragraphs or table cells
  const char* ElementName;
};

// An engine made ready to load (what a viewer holds before any page: for ours the
// settings and the canvas layout measures on), and its load of a page.
using Loader = std::function<int(const std::string&)>;

Loader ReadyNorlo() {
  auto Defaults = std::make_shared<const norlo::ViewerFontDefaults>(norlo::bench::ViewerDefaults());
  auto Picture = std::make_shared<std::optional<norlo::platform::Picture>>(
      norlo::platform::Picture::Create(norlo::bench::kViewWidth, norlo::bench::kViewHeight));
  std::shared_ptr<norlo::platform::Canvas> Canvas =
      norlo::platform::Current().CreatePictureCanvas(**Picture);
  return [Defaults, Picture, Canvas](const std::string& Html) {
    auto Doc = norlo::bench::BuildDocument("page", Html, *Defaults);
    return norlo::bench::LayOut(*Doc, *Canvas);
  };
}

int LoadQt(const std::string& Html) {
  QTextDocument Doc;
  Doc.setHtml(QString::fromUtf8(Html.data(), static_cast<qsizetype>(Html.size())));
  Doc.setTextWidth(norlo::bench::kViewWidth);
  return static_cast<int>(Doc.size().height());
}

#ifdef NORLO_HAVE_LITEHTML
int LoadLitehtml(const std::string& Html) {
  norlo::bench::LitehtmlPage Doc(Html, std::string(), std::string());
  Doc.Render(norlo::bench::kViewWidth);
  return Doc.Height();
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::function<Loader()>> Engines = {
      {"norlo", ReadyNorlo},
      {"qt", [] { return Loader(LoadQt); }},
#ifdef NORLO_HAVE_LITEHTML
      {"litehtml", [] { return Loader(LoadLitehtml); }},
#endif
  };
  const std::map<std::string, std::function<Page()>> Pages = {
      {"paragraphs10k",
       [] {
         return Page{norlo::bench::ParagraphsPage(10000), 10000, "paragraph"};
       }},
      // Three cells a row, and the heading row.
      {"table40k",
       [] {
         return Page{norlo::bench::TablePage(40000), 3 * 40001, "cell"};
       }},
  };
  if (argc != 3 || !Engines.count(argv[1]) || !Pages.count(argv[2])) {
    std::fprintf(stderr, "usage: %s norlo|qt|litehtml paragraphs10k|table40k\n", argv[0]);
    return 2;
  }
  norlo::bench::EnsureQt();
  const Page P = Pages.at(argv[2])();
  const Loader Load = Engines.at(argv[1])();
  const long Before = StatusKb("VmRSS");
  const int Height = Load(P.Html);
  const long Peak = StatusKb("VmHWM");
  std::printf(
      "%-9s %-14s height %8d  peak RSS %8ld KB  before load %7ld KB  load %8ld KB  %6.0f bytes a "
      "%s\n",
      argv[1], argv[2], Height, Peak, Before, Peak - Before,
      static_cast<double>(Peak - Before) * 1024.0 / static_cast<double>(P.Elements), P.ElementName);
  return 0;
}
