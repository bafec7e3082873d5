#pragma once
// litehtml as a peer of the viewer benchmarks: a page parsed into litehtml's document
// (its reader, cascade and element tree) and rendered at a width. The container it needs
// is the smallest that lets it lay out: fixed font metrics (advance half the pixel size
// per character, height 1.2 times it), no pictures, no painting. Its timings are
// therefore of its parse, cascade and layout with text measured for free, which
// favours it over a side that measures text with real fonts.

#include <memory>
#include <string>

namespace norlo::bench {

class LitehtmlPage {
 public:
  // Html parsed as litehtml's document; SheetName and Sheet are the style sheet the page
  // links, handed to the document when it asks for that name.
  LitehtmlPage(const std::string& Html, const std::string& SheetName, const std::string& Sheet);
  ~LitehtmlPage();
  LitehtmlPage(const LitehtmlPage&) = delete;
  LitehtmlPage& operator=(const LitehtmlPage&) = delete;

  // One layout at Width pixels; returns the width the document took.
  int Render(int Width);
  // The document's height after Render.
  int Height() const;

 private:
  struct State;
  std::unique_ptr<State> State_;
};

}  // namespace norlo::bench
