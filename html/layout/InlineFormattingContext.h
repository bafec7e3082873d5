#pragma once
// The inline formatting context of a text section: its characters, pictures
// and controls broken into lines inside the room the flow's floats leave at
// each line's height. Completing a line sets its height, indent and
// justification and emits its fragments; floats met on a line take their
// place beside it or below it. The section keeps the lines, the fragments
// and its geometry; nothing here outlives one layout.

#include <vector>

namespace norlo {

class TFloatingObj;
class TIndentManager;
class TSection;
struct LineRec;

class InlineFormattingContext {
 public:
  // IMgr holds the floats of the flow the section stands in.
  InlineFormattingContext(TSection& Section, TIndentManager& IMgr) : Sec(Section), IMgr(IMgr) {}

  // Lays the section's lines out from X, Y in at most AWidth (the room beside
  // the floats narrows it further); AHeight, or else BlHt, is what
  // percentage heights of pictures refer to. MaxWidth receives the width the
  // section needs, Curs moves past its characters. Returns its height.
  int LayOut(int X, int Y, int AWidth, int AHeight, int BlHt, int& MaxWidth, int& Curs);

 private:
  // How many characters from Start (of Max) fit a line at Y beside the
  // floats; floats met on the way are placed now (ImgHt: the tallest) or,
  // when the line has no room left for them, kept in NxImages for below it.
  int CountThatFits(int Start, int Max, int Y, int& ImgHt, std::vector<TFloatingObj*>& NxImages);
  void CompleteLine(LineRec& Line, int LineStart, int Count, int X, int& Y, int ImgHt,
                    bool FirstLine, bool Done, int& MaxY, std::vector<TFloatingObj*>& NxImages);

  TSection& Sec;
  TIndentManager& IMgr;
};

}  // namespace norlo
