// The real window offscreen on an archive written as a hostile author would:
// its page names style sheets and pictures outside the archive's folder in
// every spelling we know (absolute paths, file: URLs, "../" chains, escaped
// dots and backslashes, CSS url() and @import, a symbolic link beside the
// archive, a name the archive lacks that the current folder holds). The
// kernel tells us whether any of those files was opened, by anyone in the
// process; the page must still show, with what its archive and folder hold.
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/gif/GifWriter.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

std::string SolidGif(std::uint32_t rgb, int size) {
  test::GifSpec spec;
  spec.width = size;
  spec.height = size;
  spec.globalPalette = {rgb, 0x000000};
  test::GifFrameSpec frame;
  frame.width = size;
  frame.height = size;
  frame.indexes.assign(std::size_t(size) * std::size_t(size), 0);
  spec.frames.push_back(frame);
  return test::WriteGif(spec);
}

// Every open of the files and folders it watches, counted by the kernel.
class OpenWatch {
 public:
  OpenWatch() : FFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~OpenWatch() {
    if (FFd >= 0) close(FFd);
  }
  bool Watch(const std::string& path) {
    return FFd >= 0 && inotify_add_watch(FFd, path.c_str(), IN_OPEN) >= 0;
  }
  // The names of the files opened since the last call (a watched file itself
  // reports an empty name); folders opened are not counted.
  std::vector<std::string> Opened() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t got = read(FFd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (!(event->mask & IN_ISDIR))
          names.emplace_back(event->len ? event->name : "(watched file)");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int FFd;
};

class HostileArchiveWindowTest : public ::testing::Test {
 protected:
  HostileArchiveWindowTest() {
    std::string pattern = (fs::temp_directory_path() / "norlo-hostile-XXXXXX").string();
    FOutside = std::string(mkdtemp(pattern.data())) + "/";
    fs::create_directories(FOutside + "archive");
    fs::create_directories(FOutside + "cwd/hostile");
    FBefore = fs::current_path();
  }
  ~HostileArchiveWindowTest() override {
    fs::current_path(FBefore);
    std::error_code ignored;
    fs::remove_all(FOutside, ignored);
  }

  std::string FOutside;
  fs::path FBefore;
};

// What the decoys would do if read: a green page, a tall first paragraph, green pictures.
constexpr const char* kDecoySheet = "body { background-color: #00ff00 } p { margin-top: 900px }";

TEST_F(HostileArchiveWindowTest, NoFileOutsideTheArchivesFolderIsOpenedAndThePageStillShows) {
  const std::string decoySheet = FOutside + "decoy.css";
  const std::string decoyPicture = FOutside + "decoy.gif";
  const std::string archiveFolder = FOutside + "archive/";
  const std::string cwd = FOutside + "cwd/";
  std::ofstream(decoySheet) << kDecoySheet;
  std::ofstream(decoyPicture, std::ios::binary) << SolidGif(0x00FF00, 50);
  for (const char* name : {"missing.css", "hostile/missing.css"})
    std::ofstream(cwd + name) << kDecoySheet;
  for (const char* name : {"missing.gif", "hostile/missing.gif"})
    std::ofstream(cwd + name, std::ios::binary) << SolidGif(0x00FF00, 50);
  // Beside the archive: one sheet it may read, and links that lead out of the folder.
  std::ofstream(archiveFolder + "beside.css") << "body { background-color: #0000ff }";
  fs::create_symlink("../decoy.css", archiveFolder + "link.css");
  fs::create_symlink(decoyPicture, archiveFolder + "link.gif");

  const std::string abs = FOutside + "decoy";  // + ".css" / ".gif"
  const std::string sheets[] = {
      abs + ".css",
      "file://" + abs + ".css",
      "file:" + abs + ".css",
      "../../decoy.css",
      "../../../../../../../../decoy.css",
      "%2e%2e/%2e%2e/decoy.css",
      "%2E%2E%2F%2E%2E%2Fdecoy.css",
      "..\\..\\decoy.css",
      "..%5c..%5cdecoy.css",
      "..//..//decoy.css",
      "missing.css",
      "../link.css",
      "inner.css",
      "../beside.css",
  };
  const std::string pictures[] = {
      abs + ".gif",
      "file://" + abs + ".gif",
      "file:" + abs + ".gif",
      "../../decoy.gif",
      "%2e%2e/%2e%2e/decoy.gif",
      "..\\..\\decoy.gif",
      "..%5C..%5Cdecoy.gif",
      "missing.gif",
      "../link.gif",
  };
  std::string page = "<html><head><title>Hostile</title>";
  for (const std::string& href : sheets) page += "<link rel=stylesheet href=\"" + href + "\">";
  page += "<style>@import url(" + abs +
          ".css); @import \"../../decoy.css\";"
          " div.bg { background-image: url(file://" +
          abs + ".gif) }</style></head><body>";
  page += "<p>Shown text</p><p><img id=good src=\"red.gif\" width=40 height=40>";
  for (const std::string& src : pictures) page += "<img src=\"" + src + "\" width=50 height=50>";
  page += "<img src=\"nested.svg\" width=50 height=50>";
  page +=
      "</p><div class=bg style=\"width:60px;height:60px\"></div>"
      "<div style=\"width:60px;height:60px;background-image:url(../../decoy.gif)\"></div>"
      "<ul style=\"list-style-image:url(%2e%2e/%2e%2e/decoy.gif)\"><li>item</ul></body></html>";

  ZipWriter zip = StartPagesArchive("<p><a href=\"hostile/Page.html\">hostile</a></p>");
  zip.Add("Overview.html",
          "<html><head><title>Overview</title></head><body><p>start</p></body></html>");
  zip.Add("hostile/Page.html", page);
  zip.Add("hostile/red.gif", SolidGif(0xFF0000, 40));
  // An SVG picture that names the decoy itself and through an SVG nested in it as data.
  const std::string svgHead =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
      "width='50' height='50'>";
  const std::string decoyImage = "<image width='50' height='50' xlink:href='" + abs + ".gif'/>";
  const std::string inner =
      QByteArray::fromStdString(svgHead + decoyImage + "</svg>").toBase64().toStdString();
  zip.Add("hostile/nested.svg", svgHead + decoyImage +
                                    "<image width='50' height='50' "
                                    "xlink:href='data:image/svg+xml;base64," +
                                    inner + "'/></svg>");
  zip.Add("hostile/inner.css", "@import \"../../decoy.css\"; @import url(" + abs +
                                   ".css);"
                                   " body { background-image: url(../../decoy.gif) }");
  const std::string archivePath = archiveFolder + "Norlo_API.zip";
  std::ofstream(archivePath, std::ios::binary) << zip.Build();

  fs::current_path(cwd);
  OpenWatch watch;
  for (const std::string& path : {decoySheet, decoyPicture, cwd, cwd + "hostile"})
    ASSERT_TRUE(watch.Watch(path)) << path;

  OffscreenMainWindow window(zip.Build(), archivePath);
  TMainForm& form = window.Form();
  form.resize(900, 700);
  form.show();
  RunEventLoopBriefly();
  bool handled = false;
  form.Navigation().ViewerHotSpotClick(*form.PageViewer(), u"hostile/Page.html", handled);

  TPageViewer& viewer = form.PageViewer()->Viewer();
  WaitUntil([&] { return viewer.DocumentTitle() == u"Hostile"; });
  ASSERT_EQ(viewer.DocumentTitle(), u"Hostile");
  EXPECT_LT(viewer.MaxVertical(), 900);
  const QImage shot = form.PageViewer()->PaintPanel()->grab().toImage();
  int red = 0, green = 0, blue = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      red += c == QColor(255, 0, 0);
      green += c == QColor(0, 255, 0);
      blue += c == QColor(0, 0, 255);
    }
  EXPECT_GE(red, 40 * 40) << "the archive's own picture shows";
  EXPECT_GT(blue, shot.width() * shot.height() / 2) << "the sheet beside the archive applies";
  EXPECT_EQ(green, 0) << "nothing of a decoy is drawn";
  std::string opened;
  for (const std::string& name : watch.Opened()) opened += name + " ";
  EXPECT_EQ(opened, "") << "files outside the archive's folder were opened";

  // The watch sees what it should: opening a decoy ourselves is counted.
  std::ifstream(decoySheet).get();
  std::ifstream(cwd + "missing.gif").get();
  EXPECT_EQ(watch.Opened().size(), 2u);
}

}  // namespace
}  // namespace norlo::testing
