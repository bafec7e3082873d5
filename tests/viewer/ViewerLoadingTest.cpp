// Loading paths of the viewer: decoding, anchors on load, reload, files that cannot be
// read, the meta refresh, re-entrancy and properties that clamp.

#include <fstream>
#include <string>

#include "tests/viewer/ViewerFixture.h"

#include "platform/CodePages.h"
#include "platform/SafeFile.h"

namespace norlo::testing {
namespace {

using platform::headless::HeadlessPlatform;

// The result can be joined directly with a file name, because a missing final slash is added. An
// empty result stays empty, which makes the names relative to the working directory instead of the
// root.
std::string TempDir() {
  std::string Dir = ::testing::TempDir();
  if (!Dir.empty() && Dir.back() != '/') Dir += '/';
  return Dir;
}

// Paths are built as byte strings for std::ofstream, while the viewer takes and returns UTF-16, so
// each path passes through here before it is loaded or compared.
std::u16string U16(const std::string& S) {
  return platform::DecodeUtf8Lenient(S);
}

TEST_F(ViewerTest, StreamBytesAreDecodedBeforeTheBuilderSeesThem) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::u16string Expected;
  };
  // Two details of these literals matter. The UTF-16 samples give their length of 6, since the
  // zero bytes in them would otherwise end the string early. The marks before "caf" and "A" are
  // separate literals because c and A are hex digits and would be read as part of the escape
  // before them.
  const Case Cases[] = {
      {"empty", "", u""},
      {"utf-8 mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       u"caf\u00E9"},
      {"utf-16 LE mark",
       std::string("\xFF\xFE"
                   "A\0\xE9\0",
                   6),
       u"A\u00E9"},
      {"utf-16 BE mark", std::string("\xFE\xFF\0A\0\xE9", 6), u"A\u00E9"},
      {"plain utf-8", "na\xC3\xAFve", u"na\u00EFve"},
      {"not utf-8: Windows-1252", "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
  };
  for (const Case& C : Cases) {
    LoadBlocks({}, u"", C.Bytes);
    // The builder and DocumentSource both get decoded text without the byte order mark. In the
    // last case E9 followed by a space is not valid UTF-8, so the bytes are read as Windows-1252,
    // where 80 is the euro sign.
    EXPECT_EQ(Document->BuiltSources.back(), C.Expected) << C.Name;
    EXPECT_EQ(Viewer->DocumentSource(), C.Expected) << C.Name;
  }
}

TEST_F(ViewerTest, EmptyStreamShowsAnEmptyPageAtTheTop) {
  LoadTallPage(10);
  // Scrolling the old page first makes the check meaningful: the position has to be reset by the
  // empty load, not just start at 0.
  Viewer->SetVScrollBarPosition(250);
  LoadBlocks({}, u"", "");
  EXPECT_EQ(Viewer->MaxVertical(), 0);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  EXPECT_FALSE(Surface.VerticalBar().IsVisible());
}

TEST_F(ViewerTest, ReferenceWithAnchorScrollsToItOrStaysAtTheTop) {
  std::vector<FakeBlock> Blocks(8);
  for (FakeBlock& B : Blocks) B.FixedHeight = 100;
  Blocks[3].Anchor = u"MIDDLE";
  // The anchor matches in any case. Block 3 starts at 300, well short of the limit of 800 - 300 =
  // 500, so the position comes from the anchor and not from the end of the page.
  LoadBlocks(Blocks, u"page.html#middle");
  EXPECT_EQ(Viewer->VScrollBarPosition(), 300);
  EXPECT_EQ(Document->YOff(), 300);

  // The view stands at 300 here, so an unknown anchor has to bring it back to the top, not merely
  // leave it alone.
  LoadBlocks(Blocks, u"other.html#nowhere");
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerTest, EmptyReferenceAlwaysStartsAtTheTop) {
  LoadTallPage(10);
  Viewer->SetVScrollBarPosition(400);
  // The page is the same, but an empty reference names no file, so this does not count as a reload
  // that keeps the position.
  LoadTallPage(10);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerTest, ReloadingTheSameFileKeepsThePosition) {
  const std::string Path = TempDir() + "viewer_reload.html";
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the viewer opens it.
  std::ofstream(Path) << "<p>reload me</p>";
  std::vector<FakeBlock> Blocks(10);
  for (FakeBlock& B : Blocks) B.FixedHeight = 100;
  // Blocks 0 and 1 end at 200, so block 2 covers 200..329 and the position 240 used below falls
  // inside it. The page is 1030 pixels tall and scrolls to 730, so 240 is never cut short.
  Blocks[2].FixedHeight = 130;
  Document->NextBlocks = Blocks;
  Viewer->LoadFromFile(U16(Path));
  EXPECT_EQ(Viewer->CurrentFile(), U16(Path));
  EXPECT_EQ(Document->BuiltSources.back(), u"<p>reload me</p>");
  Viewer->SetVScrollBarPosition(240);  // 10 pixels into block 2

  Viewer->Reload();
  EXPECT_EQ(Viewer->VScrollBarPosition(), 240);
  // The same file named again keeps its place too.
  Viewer->LoadFromFile(U16(Path));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 240);
}

TEST_F(ViewerTest, FileThatCannotBeReadRaisesAndLeavesThePageAlone) {
  Document->NextResult.Title = u"First";
  LoadTallPage(10);
  Viewer->SetVScrollBarPosition(320);
  // The count is taken after the first load, so it can differ later only if a failed load clears
  // the page.
  const int Clears = Document->Clears;

  const std::string Missing = TempDir() + "no_such_page.html";
  try {
    Viewer->LoadFromFile(U16(Missing));
    FAIL() << "no error raised";
  } catch (const EViewerFileError& E) {
    EXPECT_EQ(std::string(E.what()), "Can't locate file: " + Missing);
  }
  // A folder exists but cannot be read as a page, so it must fail in the same way as a missing
  // file.
  EXPECT_THROW(Viewer->LoadFromFile(U16(TempDir())), EViewerFileError);  // a folder

  EXPECT_EQ(Document->Clears, Clears);
  EXPECT_EQ(Viewer->DocumentTitle(), u"First");
  EXPECT_EQ(Viewer->VScrollBarPosition(), 320);
  // The error must not leave the viewer marked as busy with a load.
  EXPECT_EQ(Viewer->ViewerState() & vsProcessing, 0);
}

TEST_F(ViewerTest, MetaRefreshIsRaisedAfterTheLoad) {
  struct Case {
    std::u16string Content;
    int Delay;  // -1: no event
    std::u16string Url;
  };
  // A delay of 0 is raised to 1, a number alone gives an empty address, and content that does not
  // start with a number raises no event, so Delay keeps its -1.
  const Case Cases[] = {
      {u"0; URL=next.html", 1, u"next.html"},
      {u"5", 5, u""},
      {u"soon; url=x.html", -1, u""},
  };
  for (const Case& C : Cases) {
    int Delay = -1;
    std::u16string Url;
    bool RaisedDuringBuild = false;
    // Both handlers capture variables of this round by reference, so each round has to replace
    // them before it loads.
    Viewer->OnMetaRefresh = [&](int D, const std::u16string& U) {
      Delay = D;
      Url = U;
    };
    Document->DuringBuild = [&](const BuildHandlers& H) {
      H.OnMeta(u"Refresh", u"", C.Content);
      // This is read right after the builder reports the tag. A delay already set here would mean
      // the event came in the middle of the build instead of after it.
      RaisedDuringBuild = Delay != -1;
    };
    LoadTallPage(1);
    EXPECT_FALSE(RaisedDuringBuild);
    EXPECT_EQ(Delay, C.Delay);
    EXPECT_EQ(Url, C.Url);
  }
}

TEST_F(ViewerTest, LoadsAndClearAreRefusedWhileALoadRuns) {
  int Builds = 0;
  Document->DuringBuild = [&](const BuildHandlers&) { ++Builds; };
  // OnParseEnd arrives while the load is still running, so both calls inside it must be ignored.
  // Otherwise there would be a second build, or the title and the 3 * 100 = 300 pixel height would
  // be lost.
  Viewer->OnParseEnd = [&] {
    Viewer->Clear();
    Viewer->LoadFromString(u"<p>second</p>");
  };
  Document->NextResult.Title = u"Kept";
  LoadTallPage(3);
  EXPECT_EQ(Builds, 1);
  EXPECT_EQ(Viewer->DocumentTitle(), u"Kept");
  EXPECT_EQ(Viewer->MaxVertical(), 300);
}

TEST_F(ViewerTest, PlainTextGoesToTheTextBuilder) {
  Viewer->LoadTextFromString(u"a < b");
  // The text builder gets the "<" untouched. The TEXT: prefix comes from the fake document and
  // shows which of its builders ran.
  EXPECT_EQ(Document->BuiltSources.back(), u"TEXT:a < b");
  EXPECT_EQ(Viewer->CurrentFileType(), TextType);
}

TEST_F(ViewerTest, ClearKeepsTheCurrentFileAndStopsSound) {
  const std::string Path = TempDir() + "viewer_clear.html";
  std::ofstream(Path) << "x";
  Viewer->LoadFromFile(U16(Path));
  int Stops = 0;
  // The handler is set after the load, so only requests made by Clear are counted. A stop is an
  // empty source with loop 0 and Terminate set.
  Viewer->OnSoundRequest = [&](const std::u16string& Src, int Loop, bool Terminate) {
    if (Src.empty() && Loop == 0 && Terminate) ++Stops;
  };
  Viewer->Clear();
  EXPECT_EQ(Stops, 1);
  EXPECT_EQ(Viewer->CurrentFile(), U16(Path));
  EXPECT_TRUE(Viewer->DocumentTitle().empty());
  EXPECT_FALSE(Surface.VerticalBar().IsVisible());
}

TEST_F(ViewerTest, PropertiesClampAndHistoryStaysEmptyWithoutRoom) {
  Viewer->SetImageCacheCount(50);
  // The count is held within 0..20, so 50 becomes 20 and -3 becomes 0.
  EXPECT_EQ(Viewer->ImageCacheCount(), 20);
  Viewer->SetImageCacheCount(-3);
  EXPECT_EQ(Viewer->ImageCacheCount(), 0);

  const std::string A = TempDir() + "viewer_h1.html", B = TempDir() + "viewer_h2.html";
  std::ofstream(A) << "a";
  std::ofstream(B) << "b";
  Viewer->LoadFromFile(U16(A));
  Viewer->LoadFromFile(U16(B));
  // Until a maximum is set the history has no room, so even two different files leave no entry.
  EXPECT_TRUE(Viewer->History().empty());

  Viewer->SetHistoryMaxCount(5);
  int Changes = 0;
  Viewer->OnHistoryChange = [&] { ++Changes; };
  Viewer->LoadFromFile(U16(A));
  Viewer->LoadFromFile(U16(B));
  ASSERT_EQ(Viewer->History().size(), 2u);
  // The newest file comes first, so index 1 is the page before the current one, and choosing it
  // loads that file.
  EXPECT_EQ(Viewer->History()[0], U16(B));
  EXPECT_EQ(Viewer->History()[1], U16(A));
  Viewer->SetHistoryIndex(1);
  EXPECT_EQ(Viewer->CurrentFile(), U16(A));
  EXPECT_EQ(Viewer->HistoryIndex(), 1);
  // Two loads and one step through the history make three changes.
  EXPECT_EQ(Changes, 3);
}

TEST_F(ViewerTest, AnErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn) {
  std::vector<FakeBlock> Blocks(1);
  Blocks[0].FixedHeight = 100;
  Blocks[0].Link = u"page.html";
  LoadBlocks(Blocks);
  Viewer->OnHotSpotClick = [](const std::u16string&, bool&) {
    throw std::runtime_error("handler failed");
  };
  Click(10, 10);
  // The exception stops at the viewer, so Click returns normally and the user sees the exception's
  // own message in a dialog box.
  ASSERT_EQ(Platform.DialogBoxes().Shown().size(), 1u);
  EXPECT_EQ(Platform.DialogBoxes().Shown()[0].text, u"handler failed");
  // The button state has to be cleared even though the handler threw, or the viewer would go on as
  // if the button were still held.
  EXPECT_EQ(Viewer->ViewerState() & vsLeftButtonDown, 0);
}

}  // namespace
}  // namespace norlo::testing
