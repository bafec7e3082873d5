// The picture pass: every kind of picture a page shows is asked for once, before
// layout reads its size, whether the page is loaded with pictures on or they are
// turned on later, and a new layout asks for none again.

#include "platform/headless/RecordingCanvas.h"
#include "tests/viewer/PicturePageFixture.h"

namespace norlo::testing {
namespace {

using platform::headless::CanvasOpKind;
using PicturePassTest = PicturePageTest;

// One picture of each kind, each of a size of its own: a picture, a floating
// one, one inside an inline block and one in a fieldset's legend, and the
// backgrounds of a block, a cell and a row, and a list item's marker.
const char* const kPage =
    "<body style='margin:0'>"
    "<p><img src=inline.gif> <img src=float.gif align=left>"
    "<span style='display:inline-block'><img src=boxed.gif></span></p>"
    "<fieldset><legend><img src=legend.gif></legend>x</fieldset>"
    "<div style='background:url(block.gif) no-repeat;height:60px'>y</div>"
    "<ul style='list-style-image:url(marker.gif)'><li>z</ul>"
    "<table cellspacing=0><tr background=row.gif><td>a</td>"
    "<td background=cell.gif>b</td></tr></table></body>";

struct Kind {
  const char16_t* name;
  int size;
};
const Kind kKinds[] = {{u"inline.gif", 11}, {u"float.gif", 12}, {u"boxed.gif", 13},
                       {u"legend.gif", 14}, {u"block.gif", 60}, {u"marker.gif", 16},
                       {u"row.gif", 70},    {u"cell.gif", 80}};

class PicturesOfEveryKind : public PicturePassTest {
 protected:
  PicturesOfEveryKind() {
    for (const Kind& k : kKinds) Pictures[k.name] = Gif(k.size, k.size);
  }
  void ExpectEachAskedOnceAndShown() {
    const auto canvas = Surface.Paint();
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(std::string(k.name, k.name + std::char_traits<char16_t>::length(k.name)));
      EXPECT_EQ(Requests[k.name], 1);
      bool shown = false;
      for (const auto& op : canvas->OpsOfKind(CanvasOpKind::Picture))
        shown = shown || op.pictureSize == platform::Size{k.size, k.size};
      EXPECT_TRUE(shown);
    }
  }
};

TEST_F(PicturesOfEveryKind, AreAskedForOnceAndShownOnTheFirstLayout) {
  Load(kPage);
  ExpectEachAskedOnceAndShown();
  // Laying the page out again asks for nothing more.
  Surface.Resize(300, 300);
  ExpectEachAskedOnceAndShown();
}

TEST_F(PicturesOfEveryKind, AreAskedForWhenPicturesAreTurnedOn) {
  Viewer->SetViewImages(false);
  Load(kPage);
  for (const Kind& k : kKinds) EXPECT_EQ(Requests[k.name], 0);
  Viewer->SetViewImages(true);
  ExpectEachAskedOnceAndShown();
}

}  // namespace
}  // namespace norlo::testing
