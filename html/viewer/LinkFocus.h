#pragma once
// The link that has the keyboard focus. Tab and Shift+Tab step through the
// page's links in document order (every piece of one link's text is one
// stop); the focused link's runs carry the focus mark their painting shows.

namespace norlo {

class ViewerDocument;

class LinkFocus {
 public:
  // Moves the focus to the next link (Backwards: the previous one). False when
  // there is none that way; no link has the focus then, so that the next step
  // starts over from the other end and the host can move the focus on.
  bool Step(ViewerDocument& Doc, bool Backwards);
  // Takes the focus mark off the focused link.
  void Clear(ViewerDocument& Doc);
  // The document was emptied or replaced: its runs are gone with it.
  void Forget() { FFirst = -1; }
  // The first run of the focused link, -1 when no link has the focus.
  int FocusedRun() const { return FFirst; }

 private:
  // The runs [First, End) of the link that run Index belongs to.
  static void LinkAround(const ViewerDocument& Doc, int Index, int& First, int& End);
  void Mark(ViewerDocument& Doc, bool On);

  int FFirst = -1;
};

}  // namespace norlo
