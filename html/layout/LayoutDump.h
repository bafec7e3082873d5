#pragma once
// A stable text form of a laid-out tree, for tests and diagnosis: one line per
// item with its class and box geometry, one line per text line with its
// geometry and characters, and under each line its fragments (text runs,
// objects, floats, controls) and inline border pieces where the page shows them.
// Written line by line to a stream, or kept as text.

#include <iosfwd>
#include <string>

namespace norlo {

class TSectionBase;
class TSection;
class TSectionList;
struct LineRec;

class LayoutDump {
 public:
  // Keeps the dump as text (Text()).
  LayoutDump() = default;
  // Writes each line to Out as it is made, so a dump of any size needs only
  // the memory of its longest line.
  explicit LayoutDump(std::ostream& Out) : out_(&Out) {}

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
  // The dump so far, when it is kept as text.
  const std::string& Text() const { return text_; }

 private:
  void Begin();
  // Hands a finished line to the stream, when there is one.
  void End();
  void Fragments(const TSection& Section, const LineRec& Line);
  std::ostream* out_ = nullptr;
  std::string text_;
  int depth_ = 0;
  int boxes_ = 0;
};

}  // namespace norlo
