#pragma once
// A stable text form of a laid-out tree, for tests and diagnosis: one line per
// item with its class and box geometry, one line per text line with its
// geometry and characters.

#include <string>

namespace norlo {

class TSectionBase;
class TSection;
class TSectionList;
struct LineRec;

class LayoutDump {
 public:
  void Root(const TSectionList& Root);
  void Item(const TSectionBase& Item);
  void Line(const TSection& Section, const LineRec& Line);
  // A line of its own, such as a table's rows and cells.
  void Note(const std::string& Text);
  void Indent() { ++depth_; }
  void Outdent() { --depth_; }
  // The lines of a box standing in a line are written as "box line": the
  // line that holds the box shows their text in its place, so that the lines
  // read in order give the page's text once.
  void EnterBox() { ++boxes_; }
  void LeaveBox() { --boxes_; }
  const std::string& Text() const { return text_; }

 private:
  void Begin();
  std::string text_;
  int depth_ = 0;
  int boxes_ = 0;
};

}  // namespace norlo
