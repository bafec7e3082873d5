// Pictures in pages on the headless backend: where images stand and how big
// they are, pictures the host hands over or delivers late, the cache across
// pages, and animations stepping on the manual clock.

#include "html/images/Placeholders.h"
#include "html/images/TGIFImage.h"
#include "html/layout/Section.h"
#include "platform/CodePages.h"
#include "tests/viewer/PicturePageFixture.h"

namespace norlo::testing {
namespace {

using ViewerPicturesTest = PicturePageTest;

// Three showings of one 20 x 10 picture are checked for what the tag leaves open: no size, one
// side, or both sides.
TEST_F(ViewerPicturesTest, InlinePictureTakesItsNaturalOrGivenSize) {
  Pictures[u"a.gif"] = Gif(20, 10);
  Load(
      "<p>ab<img id=nat src=a.gif>cd <img id=wide src=a.gif width=40> <img id=given src=a.gif "
      "width=7 height=9 hspace=-60 vspace=2></p>");
  Surface.Paint();
  TImageObj& nat = Image(u"nat");
  EXPECT_EQ(nat.ImageWidth, 20);
  EXPECT_EQ(nat.ImageHeight, 10);
  EXPECT_TRUE(nat.ImageKnown);
  TImageObj& wide = Image(u"wide");
  // The width is given as twice the natural 20, so the height doubles from 10 to 20 as well.
  EXPECT_EQ(wide.ImageWidth, 40);
  EXPECT_EQ(wide.ImageHeight, 20);  // one given side keeps the aspect ratio
  TImageObj& given = Image(u"given");
  EXPECT_EQ(given.ImageWidth, 7);
  EXPECT_EQ(given.ImageHeight, 9);
  // The hspace of -60 ends up as 40 on both sides, so neither its sign nor its full size is taken
  // over, while the small vspace of 2 stays as written.
  EXPECT_EQ(given.HSpaceL, 40);
  EXPECT_EQ(given.HSpaceR, 40);
  EXPECT_EQ(given.VSpaceT, 2);
  // Bottom-aligned on the text line: "ab" stands before it.
  EXPECT_GT(nat.DrawXX, 0);
  // The same name is decoded once for all three.
  EXPECT_EQ(Requests[u"a.gif"], 1);
  // The lookup spells the name in capitals to show that the cache ignores case. The count is 3
  // because each img element on the page holds the one entry.
  EXPECT_EQ(Document->PictureCache().Find(u"A.GIF")->UsageCount, 3);
}

TEST_F(ViewerPicturesTest, FloatingPictureMakesTextFlowBesideIt) {
  Pictures[u"f.gif"] = Gif(100, 60);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "word ";
  Load("<img id=fl src=f.gif align=left><p>" + text + "</p>");
  Surface.Paint();
  TImageObj& fl = Image(u"fl");
  EXPECT_TRUE(fl.Floats());
  EXPECT_EQ(fl.HSpaceL, 3);  // floats get 3 pixels on each side without hspace
  // The text's first line starts right of the float and its space.
  int FirstTextX = 0;
  // The paragraph's section is known by its text starting with "word". If none were found,
  // FirstTextX would stay 0 and the check after the loop would fail.
  for (const TSectionBase* s : Document->Root().PositionList) {
    if (const auto* section = dynamic_cast<const TSection*>(s);
        section && !section->Lines.empty() && section->BuffS.find(u"word") == 0) {
      FirstTextX = section->PlacedLeftOf(section->Lines.front());
      break;
    }
  }
  // The picture is 100 wide and keeps 3 pixels free on its right, so text may start no further
  // left than 103 pixels from the picture's left edge.
  EXPECT_GE(FirstTextX, fl.DrawXX + 100 + 3);
}

TEST_F(ViewerPicturesTest, PercentageWidthFollowsTheColumn) {
  Pictures[u"p.gif"] = Gif(200, 100);
  Load("<body style='margin:0'><img id=pc src=p.gif width=50% border=0></body>");
  Surface.Paint();
  TImageObj& pc = Image(u"pc");
  // A range is checked because the exact column width is not fixed here. Whatever width comes out,
  // the height must be half of it, as 200 x 100 asks: 190 would give 95.
  EXPECT_GT(pc.ImageWidth, 150);
  EXPECT_LE(pc.ImageWidth, 200);
  EXPECT_EQ(pc.ImageHeight, pc.ImageWidth / 2);
}

TEST_F(ViewerPicturesTest, AltTextSizesThePlaceholderOfAPictureThatCannotBeRead) {
  // These bytes do arrive but cannot be decoded, whereas none.gif has no entry in Pictures at all.
  // Both ways of failing are laid out on the same page.
  Pictures[u"bad.gif"] = "this is not a picture of any kind";
  Load(
      "<p><img id=alt src=bad.gif alt='Diagram of the parts'><img id=none src=none.gif>"
      "<a href=x.html><img id=linked src=none.gif></a></p>");
  Surface.Paint();
  TImageObj& alt = Image(u"alt");
  EXPECT_TRUE(alt.ShowsBroken());
  // The alt text must widen the placeholder beyond 26, the width a bare one reaches with a border
  // on both sides.
  EXPECT_GT(alt.ImageWidth, 26);
  EXPECT_GE(alt.ImageHeight, 24);
  TImageObj& none = Image(u"none");
  EXPECT_EQ(none.ImageWidth, 24);
  EXPECT_EQ(none.ImageHeight, 24);
  TImageObj& linked = Image(u"linked");
  EXPECT_EQ(linked.BorderSize, 1);  // inside a link without border=0
  // The bare placeholder is 24 wide, and the link's border adds 1 on each side: 24 + 2 * 1 = 26.
  EXPECT_EQ(linked.ImageWidth, 26);
}

TEST_F(ViewerPicturesTest, DeferredPictureShowsAPlaceholderUntilItArrives) {
  Deferred = {u"late.gif", u"never.gif"};
  Load(
      "<p><img id=late src=late.gif> <img id=sized src=late.gif width=30 height=30> "
      "<img id=never src=never.gif></p>");
  Surface.Paint();
  EXPECT_TRUE(Image(u"late").ShowsPlaceholder());
  EXPECT_TRUE(Image(u"late").Missing);
  // A size given in the tag holds before the picture is there, so its arrival need not move the
  // text around it.
  EXPECT_EQ(Image(u"sized").ImageWidth, 30);
  EXPECT_EQ(Requests[u"late.gif"], 1);  // asked once, awaited by both

  Deferred.clear();
  EXPECT_TRUE(Viewer->InsertImage(u"late.gif", Span(Gif(50, 20))));
  EXPECT_FALSE(Image(u"late").ShowsPlaceholder());
  EXPECT_EQ(Image(u"late").ImageWidth, 50);  // laid out again with the picture's size
  EXPECT_EQ(Image(u"sized").ImageWidth, 30);
  // Both waiting images now hold the delivered entry, so one delivery counts as two uses.
  EXPECT_EQ(Document->PictureCache().Find(u"late.gif")->UsageCount, 2);

  // InsertImage returns true even for data that cannot be decoded; the failure shows only in the
  // image, which turns from waiting to broken.
  EXPECT_TRUE(Viewer->InsertImage(u"never.gif", Span(std::string("garbage, not a picture"))));
  EXPECT_TRUE(Image(u"never").ShowsBroken());
  // Nothing waits for it any more.
  EXPECT_TRUE(Viewer->InsertImage(u"unknown.gif", Span(Gif(1, 1))));
  // A delivery that no image waits for is accepted but not kept.
  EXPECT_FALSE(Document->PictureCache().Contains(u"unknown.gif"));
}

TEST_F(ViewerPicturesTest, UnusedPicturesLeaveTheCacheAfterCacheCountPages) {
  Pictures[u"a.gif"] = Gif(2, 2);
  Pictures[u"b.gif"] = Gif(2, 2);
  // With a count of 0 a picture goes as soon as a page is loaded that does not use it: a.gif is
  // still there on its own page and gone after the next.
  Viewer->SetImageCacheCount(0);
  Load("<img src=a.gif>");
  EXPECT_TRUE(Document->PictureCache().Contains(u"a.gif"));
  Load("<img src=b.gif>");
  EXPECT_FALSE(Document->PictureCache().Contains(u"a.gif"));
  EXPECT_TRUE(Document->PictureCache().Contains(u"b.gif"));
  // With a count of 5 a.gif, fetched again by the next page, outlives a page without pictures.
  Viewer->SetImageCacheCount(5);
  Load("<img src=b.gif><img src=a.gif>");
  Load("<p>no pictures</p>");
  EXPECT_TRUE(Document->PictureCache().Contains(u"a.gif"));
  // Two pages show b.gif but it is asked for once, since the second of them finds it still in the
  // cache.
  EXPECT_EQ(Requests[u"b.gif"], 1);
}

TEST_F(ViewerPicturesTest, TwoShowingsOfOneAnimationStepOnTheirOwn) {
  Pictures[u"anim.gif"] = Gif(4, 4, 3, 10);
  Load("<p><img id=one src=anim.gif><img id=two src=anim.gif></p>");
  Surface.Paint();
  TGIFImage* one = Image(u"one").Animation();
  TGIFImage* two = Image(u"two").Animation();
  ASSERT_TRUE(one && two);
  // Each image element has its own animation object, though both name the same file. Without that,
  // stopping one would stop the other.
  EXPECT_NE(one, two);
  EXPECT_TRUE(Document->Root().AnimationTimerActive());
  Platform.Events().Advance(150);
  EXPECT_GT(one->CurrentFrame(), 1);
  two->SetCurrentFrame(1);
  // This one is set back and stopped, so the next 100 ms must leave it on frame 1.
  two->SetAnimate(false, 0);
  Surface.Paint();
  Platform.Events().Advance(100);
  EXPECT_EQ(two->CurrentFrame(), 1);
  // Pictures scrolled out of the last paint do not step.
  one->ShowIt = false;
  // The frame is read after ShowIt is cleared and before the clock moves, so the 200 ms that
  // follow are the only chance for it to change.
  const int frame = one->CurrentFrame();
  Platform.Events().Advance(200);
  EXPECT_EQ(one->CurrentFrame(), frame);
}

TEST_F(ViewerPicturesTest, ImageUnderThePointerIsReportedRelativeToIt) {
  Pictures[u"h.gif"] = Gif(30, 30);
  Load("<body style='margin:0'><img id=h src=h.gif border=0></body>");
  Surface.Paint();
  const TImageObj& h = Image(u"h");
  const TIDObject* hit = nullptr;
  int ix = -1, iy = -1;
  ASSERT_TRUE(Document->PtInObject(h.DrawXX + 5, h.DrawYY + 7, hit, ix, iy));
  EXPECT_EQ(hit, &h);
  EXPECT_EQ(ix, 5);
  EXPECT_EQ(iy, 7);
  // The right edge is exclusive: a picture 30 wide covers the offsets 0 to 29, so offset 30 is
  // already outside.
  EXPECT_FALSE(Document->PtInObject(h.DrawXX + 30, h.DrawYY, hit, ix, iy));
}

TEST_F(ViewerPicturesTest, ReplaceImageSwapsThePictureOfANamedImage) {
  Pictures[u"a.gif"] = Gif(10, 10);
  Load("<p><img name=swap src=a.gif></p>");
  // The new picture has the same size as the old one, so only the Swapped flag and the animation
  // can tell them apart.
  Viewer->ReplaceImage(u"swap", Span(Gif(10, 10, 2)));
  EXPECT_TRUE(Image(u"swap").Swapped);
  EXPECT_TRUE(Image(u"swap").Animation());
}

// An object counts as a picture by its data name, even with a query behind it, or by its type when
// the name has no extension. Otherwise its content is shown.
TEST_F(ViewerPicturesTest, ObjectsNamingAPictureShowItInPlaceOfTheirFallback) {
  Pictures[u"d.gif"] = Gif(30, 20);
  Pictures[u"d.gif?v=2"] = Gif(30, 20);
  Pictures[u"typed"] = Gif(12, 12);
  Load(
      "<p><object id=plain data=d.gif>fallback one</object>"
      "<object id=sized data='d.gif?v=2' width=60 align=left><p>fallback two</p></object>"
      "<object id=typed data=typed type='image/gif'><object data=inner.gif>nested</object>"
      "fallback three</object>"
      "<object data=page.html type='text/html'>shown instead</object>"
      "<object data=movie.swf>shown as well</object></p>");
  Surface.Paint();
  struct Case {
    const char16_t* Id;
    int W, H;
    bool Floats;
  };
  // The second object is given only a width of 60 for a 30 x 20 picture, so its height follows to
  // 40, and align=left makes it float.
  for (const Case& C : {Case{u"plain", 30, 20, false}, Case{u"sized", 60, 40, true},
                        Case{u"typed", 12, 12, false}}) {
    const TImageObj& I = Image(C.Id);
    EXPECT_FALSE(I.ShowsBroken()) << platform::EncodeUtf8(C.Id);
    EXPECT_EQ(I.ImageWidth, C.W) << platform::EncodeUtf8(C.Id);
    EXPECT_EQ(I.ImageHeight, C.H) << platform::EncodeUtf8(C.Id);
    EXPECT_EQ(I.Floats(), C.Floats) << platform::EncodeUtf8(C.Id);
  }
  // Fallback content that was laid out would turn up in the page's text, so searching that text
  // tells which objects were replaced. The nested object must vanish with the content around it.
  const std::u16string Text = Document->TextBetween(0, Document->Root().Len);
  for (const char16_t* Hidden : {u"fallback", u"nested"})
    EXPECT_EQ(Text.find(Hidden), std::u16string::npos) << platform::EncodeUtf8(Hidden);
  for (const char16_t* Shown : {u"shown instead", u"shown as well"})
    EXPECT_NE(Text.find(Shown), std::u16string::npos) << platform::EncodeUtf8(Shown);
}

}  // namespace
}  // namespace norlo::testing
