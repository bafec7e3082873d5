// The bundled documentation must hang together: the pages the browser opens by name
// exist, every link lands on a page and anchor that exist, and every picture and style
// sheet a page names is shipped beside the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace norlo::platform {
namespace {

namespace fs = std::filesystem;

fs::path SamplesDir() {
  return fs::path(NORLO_SAMPLES_DIR);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> LoadPages() {
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(SamplesDir() / "pages")) {
    if (entry.path().extension() == ".html") {
      pages[entry.path().filename().string()] = ReadAll(entry.path());
    }
  }
  return pages;
}

std::set<std::string> Anchors(const std::string& html) {
  std::set<std::string> names;
  static const std::regex anchor(R"re(\b(?:name|id)="([^"]+)")re", std::regex::icase);
  for (std::sregex_iterator it(html.begin(), html.end(), anchor), end; it != end; ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

TEST(SamplePagesTest, StartPagesExistAndTheIndexHasATitle) {
  const auto pages = LoadPages();
  EXPECT_GE(pages.size(), 12u);
  for (const char* name : {"NorloAPI_Index.html", "NavigationFrame.html", "Overview.html"}) {
    EXPECT_EQ(pages.count(name), 1u) << name;
  }
  const std::string& index = pages.at("NorloAPI_Index.html");
  const auto start = index.find("<title>");
  const auto end = index.find("</title>");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_GT(end, start + 7);
}

TEST(SamplePagesTest, EveryLinkLandsOnAPageAndAnchor) {
  const auto pages = LoadPages();
  static const std::regex link(R"re(href="([^"]+)")re", std::regex::icase);
  for (const auto& [name, html] : pages) {
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
      // A version query names no other file ("theme.css?v=2" is theme.css).
      const std::string whole = (*it)[1];
      const std::string target = whole.substr(0, whole.find('?'));
      if (target.ends_with(".css")) continue;  // checked with the pictures
      const auto hash = target.find('#');
      const std::string page = hash == 0 ? name : target.substr(0, hash);
      ASSERT_EQ(pages.count(page), 1u) << name << " links to missing " << target;
      if (hash != std::string::npos) {
        EXPECT_EQ(Anchors(pages.at(page)).count(target.substr(hash + 1)), 1u)
            << name << " links to missing anchor " << target;
      }
    }
  }
}

TEST(SamplePagesTest, PicturesAndStyleSheetsAreShipped) {
  const auto pages = LoadPages();
  static const std::regex file(
      R"re((?:src|href)="([^"#?]+\.(?:gif|png|bmp|jpg|css))(?:[?#][^"]*)?")re", std::regex::icase);
  std::set<std::string> named;
  for (const auto& [name, html] : pages) {
    for (std::sregex_iterator it(html.begin(), html.end(), file), end; it != end; ++it) {
      named.insert((*it)[1]);
    }
  }
  EXPECT_EQ(named.count("norlo_busy.gif"), 1u) << "the animated picture is used";
  for (const std::string& name : named) {
    EXPECT_TRUE(fs::exists(SamplesDir() / "pictures" / name) || fs::exists(SamplesDir() / name))
        << name;
  }
  // The animated GIF really has several frames: count image descriptors after the
  // graphic control blocks the script writes.
  const std::string gif = ReadAll(SamplesDir() / "pictures" / "norlo_busy.gif");
  ASSERT_TRUE(gif.starts_with("GIF89a"));
  EXPECT_NE(gif.find("NETSCAPE2.0"), std::string::npos);
  std::size_t frames = 0;
  for (std::size_t at = gif.find("\x21\xF9\x04"); at != std::string::npos;
       at = gif.find("\x21\xF9\x04", at + 1)) {
    if (at + 8 < gif.size() && gif[at + 8] == '\x2C') ++frames;
  }
  EXPECT_EQ(frames, 8u);
}

}  // namespace
}  // namespace norlo::platform
