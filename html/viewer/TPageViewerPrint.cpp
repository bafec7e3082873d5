/*
 * Paints one band of the page for printing with the section list that also serves the screen. The
 * list's offset and print mode are changed only for the drawing, and a local guard puts them back
 * on leaving, even by an exception.
 */
#include "html/viewer/TPageViewer.h"
#include "platform/Canvas.h"

namespace norlo {

void TPageViewer::PaintPrintBand(platform::Canvas& Canvas, int Top, int Height, bool Backgrounds) {
  if ((FViewerState & vsDontDraw) || FPainting || Height <= 0) return;
  FPainting = true;
  const int ShownTop = FSectionList->YOff();
  struct Restore {
    TPageViewer& Viewer;
    int Top;
    ~Restore() {
      Viewer.FSectionList->SetPrinting(false, false);
      Viewer.FSectionList->SetYOffset(Top);
      Viewer.FPainting = false;
    }
  } Restored{*this, ShownTop};
  const platform::Rect Band{0, 0, PanelWidth(), Height};
  Canvas.IntersectClip(Band);
  Canvas.FillRect(Band, Backgrounds ? FSectionList->Background() : platform::Rgb(0xFF, 0xFF, 0xFF));
  FSectionList->SetPrinting(true, Backgrounds);
  FSectionList->SetYOffset(Top);
  FSectionList->Draw(Canvas, Band, kMaxScrollWidth, 0, 0, 0, 0);
}

}  // namespace norlo
