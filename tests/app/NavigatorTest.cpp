/*
 * Drives a real Navigator with a fake archive, two fake panes and a fake form, and checks both the
 * state it ends in and, through the one log the fakes share, the order of the calls it makes. A
 * fixture test starts with a navigator that has not run FormCreate: it either calls FormCreate
 * itself to see the start-up calls, or goes through Start, which drops them from the log. Clicks
 * enter through a pane's link event and show up as extract, clear and load lines; pending anchor
 * jumps and the Back and Forward states are looked at after an idle pass. The link helpers need no
 * window or archive and are tested from plain tables.
 */
#include "app/MailLink.h"
#include "app/Navigator.h"
#include "platform/IniFile.h"
#include "tests/app/NavigationFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace norlo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// A fresh folder standing in for the executable's folder.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "norlo-app-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place and creates the folder, so it needs a
    // writable string. The unique name keeps the INI file of one test out of the next.
    FPath = mkdtemp(pattern.data());
    // Tests append file names directly, as in Path() + "none.zip", so the delimiter has to be part
    // of the path.
    FPath += '/';
  }
  ~TempFolder() {
    // With an error_code, remove_all reports file system errors there instead of throwing them,
    // and an exception leaving a destructor would end the whole test run.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
  }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// A byte-order mark and the text in UTF-16 of the given byte order.
std::string Utf16WithMark(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    // U+20AC gives 0x20 and 0xAC, written as 20 AC in big-endian and AC 20 in little-endian order.
    // U+1F600 arrives as the two units D83D and DE00; each is split by itself, so the pair keeps
    // its order.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Binary mode keeps "\r\n" as it is on disk, which the tests for an untouched INI file compare. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NavigatorTest : public ::testing::Test {
 protected:
  // The page texts double as log text: loading Page2.html is logged as "page load page2". Of these
  // pages the index alone has a title, so by default history entries fall back to the member name.
  // Tests change the map before the extraction they are interested in.
  NavigatorTest() {
    archive.members[u"NorloAPI_Index.html"] =
        Bytes("<html><head><title>Norlo Help</title></head></html>");
    archive.members[u"NavigationFrame.html"] = Bytes("nav");
    archive.members[u"Overview.html"] = Bytes("overview");
    archive.members[u"Page2.html"] = Bytes("page2");
    archive.members[u"Page3.html"] = Bytes("page3");
    archive.members[u"Page4.html"] = Bytes("page4");
  }

  // Runs the whole start-up, then empties the log, so that a later exact match on the log covers
  // just the step under test.
  void Start() {
    navigator.FormCreate();
    log.clear();
  }

  // AppIdle answers through its reference argument; this turns that into a return value. One call
  // stands for one idle pass of the message loop, which is when a pending anchor jump is carried
  // out.
  bool Idle() {
    bool done = false;
    navigator.AppIdle(done);
    return done;
  }

  // The order of these members matters. The fakes keep a reference to the log and the navigator is
  // built from all of them and the folder's path, so each must be constructed before what uses it.
  // Destruction runs the other way round, the navigator first.
  TempFolder folder;
  Log log;
  FakeArchive archive{log};
  FakePageView navViewer{log, "nav"};
  FakePageView pageViewer{log, "page"};
  FakeForm form{log};
  Navigator navigator{archive, navViewer, pageViewer, form, folder.Path()};
};

TEST_F(NavigatorTest, FirstStartCreatesTheIniFileAndLooksBesideTheExecutable) {
  const std::string iniPath = folder.Path() + "NORLOAPILoader.ini";
  ASSERT_FALSE(fs::exists(iniPath));

  navigator.FormCreate();

  // The INI file is read back through IniFile instead of compared as text, so the test depends on
  // the stored value and not on the layout of the file.
  EXPECT_EQ(platform::IniFile(iniPath).ReadString("APIPath", "APIPath", "missing"), folder.Path());
  EXPECT_EQ(navigator.APIPath(), folder.Path());
  EXPECT_EQ(archive.zipFileName, folder.Path() + "Norlo_API.zip");
  // Closed first, named, then opened once for the caption; the start pages
  // find it open.
  EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
              ElementsAre("archive off", "archive name " + folder.Path() + "Norlo_API.zip",
                          "archive on", "extract NorloAPI_Index.html"));
  // Counted over the whole log: loading the two start pages must not switch the archive on a
  // second time.
  EXPECT_EQ(std::count(log.begin(), log.end(), "archive on"), 1);
}

TEST_F(NavigatorTest, ExistingIniFileIsReadAndLeftAsItIs) {
  struct Case {
    std::string value;
    std::string apiPath;
  };
  const Case cases[] = {
      {"/srv/help/", "/srv/help/"},
      {"/srv/help", "/srv/help/"},  // the delimiter the concatenation needs
      {"", ""},                     // empty stays empty: the current folder
  };
  const std::string iniPath = folder.Path() + "NORLOAPILoader.ini";
  // ReadAPIPath is called on the same navigator for each case and has to follow the changed file,
  // so a value kept from an earlier call would fail here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The leading comment and the "\r\n" line ends are there to be noticed: rewriting the file
    // would be likely to alter them, and the byte comparison below would show it.
    const std::string content = "; kept\r\n[APIPath]\r\nAPIPath=" + c.value + "\r\n";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before ReadAPIPath opens the file.
    std::ofstream(iniPath, std::ios::binary) << content;
    EXPECT_EQ(navigator.ReadAPIPath(), c.apiPath);
    EXPECT_EQ(ReadFile(iniPath), content);
  }
}

// Unlike a missing file, which is created with the folder in it, an existing file without the key
// just yields the default and stays byte for byte the same.
TEST_F(NavigatorTest, IniFileWithoutTheKeyGivesTheExecutableFolderWithoutRewriting) {
  const std::string iniPath = folder.Path() + "NORLOAPILoader.ini";
  std::ofstream(iniPath) << "[Other]\nx=1\n";
  EXPECT_EQ(navigator.ReadAPIPath(), folder.Path());
  EXPECT_EQ(ReadFile(iniPath), "[Other]\nx=1\n");
}

TEST_F(NavigatorTest, CaptionIsTheTitleOfTheIndexPage) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string caption;
  };
  // 494 spaces plus the seven characters of "<title>" make 501, so the first 500 bytes end in
  // "<title" and hold no complete marker. The expected caption is therefore empty.
  const std::string padding(494, ' ');
  // The encodings are told apart by a byte-order mark or, without one, by whether the bytes read
  // as UTF-8: a lone E9 does not, so "Caf\xE9 \x80" is taken as Windows-1252, where 80 is the euro
  // sign. In the case without a start marker the caption begins after the six characters of
  // "<head>".
  const Case cases[] = {
      {"UTF-8", "<title>Norlo \xC3\xA9t\xC3\xA9</title>", u"Norlo \u00E9t\u00E9"},
      {"UTF-8 with mark", "\xEF\xBB\xBF<title>Mark \xE2\x82\xAC</title>", u"Mark \u20AC"},
      {"UTF-16 LE", Utf16WithMark(u"<title>A\u20AC\U0001F600</title>", false),
       u"A\u20AC\U0001F600"},
      {"UTF-16 BE", Utf16WithMark(u"<title>B</title>", true), u"B"},
      {"Windows-1252", "<title>Caf\xE9 \x80</title>", u"Caf\u00E9 \u20AC"},
      {"case-sensitive markers", "<TITLE>x</TITLE>", u""},
      {"no start marker", "<head>Heading</title>", u"Heading"},
      {"no end marker", "<title>open", u""},
      {"end before start", "</title><title>x", u""},
      {"title beyond the first 500 bytes", padding + "<title>late</title>", u""},
      // The cut at 500 bytes splits the euro sign: it is dropped, and the page
      // still reads as the UTF-8 it is.
      {"UTF-8 cut inside a character",
       "<title>\xC3\xA9</title>" + std::string(474, ' ') + "\xE2\x82\xAC tail", u"\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    archive.members[u"NorloAPI_Index.html"] = Bytes(c.bytes);
    // FormCreate has not run, and the fake refuses to extract while it is off, so a right caption
    // also shows that LoadTitleCaption opens the archive itself. With no page shown yet the
    // caption is the bare title. An index page that is read but has no title replaces the previous
    // case's caption with an empty one.
    navigator.LoadTitleCaption();
    EXPECT_EQ(navigator.Caption(), c.caption);
    EXPECT_EQ(form.caption, c.caption);
  }
}

TEST_F(NavigatorTest, UnreadableIndexPageLeavesTheDesignCaptionUntilAPageShows) {
  // Two ways of being unreadable are tried in turn: here the index page exists with no bytes, and
  // further down it is gone from the archive.
  archive.members[u"NorloAPI_Index.html"] = {};
  // Without this the overview would load during FormCreate and set the caption to its own name,
  // and the count of caption changes would not be zero.
  archive.members.erase(u"Overview.html");
  navigator.FormCreate();
  archive.members.erase(u"NorloAPI_Index.html");
  navigator.LoadTitleCaption();
  EXPECT_EQ(form.captionChanges, 0);
  EXPECT_EQ(form.caption, u"NORLO API Loader");
  EXPECT_THAT(navigator.Caption(), IsEmpty());

  // Without a title the caption is the page's name alone.
  pageViewer.Click(u"Page2.html");
  EXPECT_EQ(form.caption, u"Page2.html");
}

TEST_F(NavigatorTest, StartUpLoadsBothPanesAndRecordsTheOverview) {
  // The title shows that the history list takes its text from the document, while the caption is
  // still built from the index title and the member name.
  archive.members[u"Overview.html"] = Bytes("<title>Start here</title>overview");
  navigator.FormCreate();

  // The first page is loaded without a "page clear" before it, unlike a page reached by a link or
  // through the history. The index page is extracted for its title and loaded into neither pane.
  EXPECT_THAT(
      log,
      ElementsAre("archive off", "archive name " + folder.Path() + "Norlo_API.zip", "archive on",
                  "extract NorloAPI_Index.html", "extract NavigationFrame.html", "nav load nav",
                  "extract Overview.html", "page load <title>Start here</title>overview"));
  EXPECT_EQ(form.caption, u"Norlo Help - Overview.html");
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html"));
  EXPECT_THAT(form.historyItems, ElementsAre(u"Overview.html"));
  EXPECT_THAT(form.historyTitles, ElementsAre(u"Start here"));
  EXPECT_EQ(navigator.HistoryIndex(), 0);
  EXPECT_EQ(form.selected, 0);
  // A width of 1 is the collapsed history panel.
  EXPECT_EQ(form.panelWidth, 1);
  EXPECT_THAT(form.errors, IsEmpty());

  EXPECT_TRUE(Idle());
  EXPECT_FALSE(form.backEnabled);
  EXPECT_FALSE(form.forwardEnabled);
}

TEST_F(NavigatorTest, StartUpWithoutTheStartPagesSaysWhichIsMissing) {
  // The archive itself opens here, it is just empty, so this ends in a status line and not in the
  // error report of an archive that failed to open.
  archive.members.clear();
  navigator.FormCreate();
  EXPECT_THAT(navigator.History(), IsEmpty());
  EXPECT_THAT(form.historyItems, IsEmpty());
  EXPECT_EQ(form.caption, u"NORLO API Loader");
  EXPECT_TRUE(navViewer.shown.empty());
  // The navigation frame is missing as well, but the status line names the overview, the page the
  // right pane was to show.
  EXPECT_EQ(form.status, u"Not in this archive: Overview.html");
  Idle();
  EXPECT_FALSE(form.backEnabled);
  EXPECT_FALSE(form.forwardEnabled);
}

TEST_F(NavigatorTest, ArchiveThatCannotBeOpenedIsReportedOnceAndNothingIsExtracted) {
  archive.directoryLoads = false;
  // The override has to be set before FormCreate, which opens the archive. The file really is
  // absent from the folder; the fake alone only says that no directory was loaded.
  navigator.SetArchiveOverride(folder.Path() + "Missing.zip");
  navigator.FormCreate();

  ASSERT_EQ(form.errors.size(), 1u);
  const std::u16string expectedPath = platform::DecodeUtf8Lenient(folder.Path()) + u"Missing.zip";
  EXPECT_NE(form.errors[0].find(u"There is no help archive at \u201C" + expectedPath + u"\u201D"),
            std::u16string::npos)
      << Utf8(form.errors[0]);
  EXPECT_NE(form.errors[0].find(u"File > Open (Ctrl+O)"), std::u16string::npos);
  EXPECT_EQ(std::count(log.begin(), log.end(), "archive on"), 1);
  // The prefix also matches the fake's "extract refused" lines, so even an attempt on a closed
  // archive would be counted.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.starts_with("extract"); }),
            0);
  // The right pane says the same in a page of its own.
  EXPECT_NE(pageViewer.shown.find("There is no help archive at"), std::string::npos);
  EXPECT_NE(pageViewer.shown.find("Missing.zip"), std::string::npos);
  EXPECT_TRUE(navigator.ArchiveFailed());

  // Links, Back and Forward try nothing more, and say nothing more.
  log.clear();
  pageViewer.Click(u"Page2.html");
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  navigator.Reload();
  // Neither an extraction, nor a second activation, nor a change to a pane may follow once the
  // archive has failed.
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(form.errors.size(), 1u);
}

TEST_F(NavigatorTest, ArchiveFailureNamesTheReason) {
  struct Case {
    const char* what;
    std::function<std::string()> make;  // returns the path
    std::u16string says;
  };
  // The paths are made by functions so that text.zip is written when its case runs. The fake fails
  // in the same way for all of them, so the different wording has to come from what is on disk at
  // the path; "no directory" is the fake's own error text.
  const Case cases[] = {
      {"missing", [&] { return folder.Path() + "none.zip"; }, u"There is no help archive at"},
      {"a folder", [&] { return folder.Path(); }, u"is a folder, not a zip archive"},
      {"not a zip",
       [&] {
         std::ofstream(folder.Path() + "text.zip") << "hello";
         return folder.Path() + "text.zip";
       },
       u"is not a zip archive (no directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log caseLog;
    // Each case needs a new navigator and form, because a failure is reported once and the test
    // expects exactly one error per case.
    FakeArchive failing{caseLog};
    failing.directoryLoads = false;
    FakePageView nav{caseLog, "nav"}, page{caseLog, "page"};
    FakeForm caseForm{caseLog};
    Navigator caseNavigator{failing, nav, page, caseForm, folder.Path()};
    caseNavigator.SetArchiveOverride(c.make());
    caseNavigator.FormCreate();
    ASSERT_EQ(caseForm.errors.size(), 1u);
    EXPECT_NE(caseForm.errors[0].find(c.says), std::u16string::npos) << Utf8(caseForm.errors[0]);
  }
}

TEST_F(NavigatorTest, MissingCompressionLibraryIsReportedOnceNamingWhereItWasLooked) {
  // The fake reveals this text only after an extraction has been tried, so the navigator cannot
  // know of it beforehand. That is why one extract line, for the index page, is expected below and
  // no more.
  archive.libraryFailure =
      u"The compression library libNorloZip190.so could not be loaded. Looked in: /opt/x/, "
      u"and the system's library folders.";
  navigator.FormCreate();

  ASSERT_EQ(form.errors.size(), 1u);
  EXPECT_NE(form.errors[0].find(u"Looked in: /opt/x/"), std::u16string::npos);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.starts_with("extract"); }),
            1);
  EXPECT_NE(pageViewer.shown.find("libNorloZip190.so"), std::string::npos);
  EXPECT_TRUE(navViewer.shown.empty());
  EXPECT_EQ(form.caption, u"NORLO API Loader");
}

TEST_F(NavigatorTest, OpeningAnotherArchiveStartsOver) {
  Start();
  // Gives the history a second entry, so that the single Overview.html found after the switch
  // proves that the old list was dropped.
  pageViewer.Click(u"Page2.html");
  // A new title makes it visible that the index page is read again for the second archive and the
  // first caption is not reused.
  archive.members[u"NorloAPI_Index.html"] = Bytes("<title>Other Help</title>");

  EXPECT_EQ(pageViewer.forgotten, 0);
  navigator.OpenArchiveFile("/srv/other.zip");

  EXPECT_EQ(archive.zipFileName, "/srv/other.zip");
  // Nothing either pane kept of the first archive's sheets is used for the other's pages.
  EXPECT_EQ(pageViewer.forgotten, 1);
  EXPECT_EQ(navViewer.forgotten, 1);
  // One activation from Start and one from opening the other file.
  EXPECT_EQ(archive.activations, 2);
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html"));
  EXPECT_THAT(form.historyItems, ElementsAre(u"Overview.html"));
  EXPECT_EQ(form.caption, u"Other Help - Overview.html");
  // The INI keeps its folder: the other archive is for this run only.
  EXPECT_EQ(
      platform::IniFile(folder.Path() + "NORLOAPILoader.ini").ReadString("APIPath", "APIPath", ""),
      folder.Path());
}

TEST_F(NavigatorTest, LinkWithFragmentLoadsThePageAndJumpsOnTheNextIdlePass) {
  Start();
  EXPECT_TRUE(pageViewer.Click(u"Page2.html#usage"));

  // The fragment is cut off before the archive is asked. The page is extracted before the pane is
  // cleared, so a failed extraction can leave the old page standing.
  EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2"));
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Page2.html"));
  EXPECT_THAT(form.historyItems, ElementsAre(u"Overview.html", u"Page2.html"));
  EXPECT_EQ(navigator.HistoryIndex(), 1);
  EXPECT_EQ(form.selected, 1);
  EXPECT_EQ(form.caption, u"Norlo Help - Page2.html");

  log.clear();
  Idle();
  EXPECT_THAT(log, ElementsAre("page position #usage"));
  EXPECT_TRUE(form.backEnabled);
  EXPECT_FALSE(form.forwardEnabled);
  log.clear();
  // The second pass finds nothing to do: a jump is carried out once, or each idle pass would pull
  // the reader back to the anchor.
  Idle();
  EXPECT_THAT(log, IsEmpty());

  // The same link again reloads the page but adds nothing.
  EXPECT_TRUE(navViewer.Click(u"Page2.html#usage"));
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Page2.html"));
  EXPECT_EQ(form.historyItems.size(), 2u);
  EXPECT_EQ(form.caption, u"Norlo Help - Page2.html");
  EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2"));
}

TEST_F(NavigatorTest, FragmentOnlyLinkScrollsThePaneThatWasClicked) {
  for (FakePageView* pane : {&navViewer, &pageViewer}) {
    Start();
    const std::string name = pane == &navViewer ? "nav" : "page";
    SCOPED_TRACE(name);

    // False means that the navigator leaves the scrolling to the viewer, which the fake shows by
    // logging its own jump.
    EXPECT_FALSE(pane->Click(u"#top"));

    EXPECT_THAT(log, ElementsAre(name + " scrolls itself to #top"));
    EXPECT_THAT(navigator.PageJumpPending(), IsEmpty());
    EXPECT_EQ(pageViewer.shown, "overview");
    EXPECT_EQ(form.caption, u"Norlo Help - Overview.html");
  }
  // Only the page pane's jumps are the reader's way through the pages.
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Overview.html"));
  // Fragments are stored without the "#", which is put back for the title in the list and for the
  // jump.
  EXPECT_EQ(navigator.History()[1].Fragment, u"top");
  EXPECT_EQ(navigator.HistoryIndex(), 1);
  EXPECT_EQ(form.historyTitles.back(), u"Overview.html #top");
}

TEST_F(NavigatorTest, BackFromAnAnchorJumpReturnsToTheEarlierPlaceWithoutReadingThePageAgain) {
  Start();
  // The fake does not move by itself on a jump, so the test sets each position by hand. The click
  // records 75 with the entry being left, and the Back press later records 900 with the second
  // one.
  pageViewer.scroll = 75;
  pageViewer.Click(u"#details");
  pageViewer.scroll = 900;        // where the viewer's jump took it
  pageViewer.Click(u"#details");  // the same anchor again adds nothing
  ASSERT_EQ(navigator.History().size(), 2u);
  log.clear();

  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  // Both entries name the same page, so just the position changes: no extract, clear or load line
  // may appear.
  EXPECT_THAT(log, ElementsAre("page scroll 75"));
  EXPECT_EQ(navigator.HistoryIndex(), 0);
  EXPECT_EQ(form.selected, 0);

  navigator.BackForwardButtonClick(Navigator::HistoryButton::Forward);
  EXPECT_EQ(pageViewer.scroll, 900);

  // A link to the same page at another anchor is an entry too.
  pageViewer.Click(u"Overview.html#intro");
  EXPECT_THAT(navigator.HistoryPages(),
              ElementsAre(u"Overview.html", u"Overview.html", u"Overview.html"));
  EXPECT_EQ(navigator.HistoryIndex(), 2);
}

TEST_F(NavigatorTest, HistoryKeepsTheNewestThousandEntries) {
  Start();
  // With a limit of 1000 this makes 1005 visits, P0 to P1004. Together with the overview that is
  // 1006 entries, so six are dropped, the overview and P0 to P4, and P5 comes first.
  const int visits = static_cast<int>(Navigator::MaxHistoryEntries) + 5;
  for (int i = 0; i < visits; ++i) {
    const std::u16string page = u"P" + platform::DecodeUtf8Lenient(std::to_string(i)) + u".html";
    archive.members[page] = Bytes("p");
    pageViewer.Click(page);
  }
  ASSERT_EQ(navigator.History().size(), Navigator::MaxHistoryEntries);
  EXPECT_EQ(navigator.HistoryIndex(), static_cast<int>(Navigator::MaxHistoryEntries) - 1);
  // The overview and the first visits are gone from the list and the list box alike.
  EXPECT_EQ(navigator.History().front().Page, u"P5.html");
  EXPECT_EQ(navigator.History().back().Page, u"P1004.html");
  ASSERT_EQ(form.historyItems.size(), Navigator::MaxHistoryEntries);
  EXPECT_EQ(form.historyItems.front(), u"P5.html");
  EXPECT_EQ(form.selected, navigator.HistoryIndex());

  // Going back and then on keeps the index on the entry it named.
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  pageViewer.Click(u"Page2.html");
  EXPECT_EQ(navigator.History().size(), Navigator::MaxHistoryEntries);
  EXPECT_EQ(navigator.History().back().Page, u"Page2.html");
  EXPECT_EQ(navigator.HistoryIndex(), static_cast<int>(Navigator::MaxHistoryEntries) - 1);
}

TEST_F(NavigatorTest, CaptionAndSelectionNameThePageShownWhileSteppingThroughTheHistory) {
  Start();
  pageViewer.Click(u"Page2.html");
  pageViewer.Click(u"Page3.html");
  log.clear();

  // Already at the newest entry, so Forward loads nothing and the selection stays where it is.
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Forward);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(form.selected, 2);

  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_EQ(pageViewer.shown, "page2");
  EXPECT_EQ(form.caption, u"Norlo Help - Page2.html");
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_EQ(pageViewer.shown, "overview");
  EXPECT_EQ(form.caption, u"Norlo Help - Overview.html");
  EXPECT_EQ(navigator.HistoryIndex(), 0);
  EXPECT_EQ(form.selected, 0);
  Idle();
  EXPECT_FALSE(form.backEnabled);
  EXPECT_TRUE(form.forwardEnabled);

  log.clear();
  // Simulates a list that lost its selection. Back at the first entry has no page to load but must
  // still select the current entry again.
  form.selected = -1;
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(form.selected, 0);

  navigator.BackForwardButtonClick(Navigator::HistoryButton::Forward);
  EXPECT_EQ(navigator.HistoryIndex(), 1);
  EXPECT_EQ(pageViewer.shown, "page2");
  EXPECT_EQ(form.caption, u"Norlo Help - Page2.html");
  Idle();
  EXPECT_TRUE(form.backEnabled);
  EXPECT_TRUE(form.forwardEnabled);

  form.selected = 2;
  navigator.HistoryListBoxDblClick();
  EXPECT_EQ(pageViewer.shown, "page3");
  EXPECT_EQ(form.caption, u"Norlo Help - Page3.html");
  EXPECT_EQ(navigator.HistoryIndex(), 2);
}

TEST_F(NavigatorTest, BackAndForwardReturnToThePlaceEachPageWasLeftAt) {
  Start();
  // The position is stored with an entry when the reader leaves it, so it has to be set before the
  // click.
  pageViewer.scroll = 120;  // the reader scrolled the overview
  pageViewer.Click(u"Page2.html#usage");
  Idle();
  pageViewer.scroll = 340;  // the anchor jump and some reading later
  pageViewer.Click(u"Page3.html");
  log.clear();

  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_THAT(
      log, ElementsAre("extract Page2.html", "page clear", "page load page2", "page scroll 340"));
  // The entry still carries the fragment "usage". Returning through the history uses the stored
  // position instead, and a jump left pending here would override it.
  Idle();
  EXPECT_EQ(pageViewer.scroll, 340);  // no stale anchor jump on top of it

  // Leaving the entry a second time replaces the 340 stored with it, which the double-click below
  // checks.
  pageViewer.scroll = 360;
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_EQ(pageViewer.scroll, 120);
  form.selected = 1;
  navigator.HistoryListBoxDblClick();
  EXPECT_EQ(pageViewer.scroll, 360);
  EXPECT_EQ(navigator.History()[1].Fragment, u"usage");  // the anchor stays with its entry
}

TEST_F(NavigatorTest, TypedFormValuesComeBackWithBackForwardAndReloadButNotWithANewVisit) {
  Start();
  pageViewer.Click(u"Page2.html");
  // Loading a page empties the fake's forms, so values seen after a load must have been put back
  // by the navigator. They are taken from the pane when the click leaves the page.
  pageViewer.forms = {{u"q=typed+words"}};
  pageViewer.Click(u"Page3.html");
  log.clear();

  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  // Put back after the page is built and before it scrolls to its place.
  EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2",
                               "page forms q=typed+words", "page scroll 0"));
  // Differs from the value stored earlier, so Reload passes only if it takes what is in the
  // controls now.
  pageViewer.forms = {{u"q=changed"}};
  navigator.Reload();
  EXPECT_EQ(pageViewer.forms, (PageView::FormValues{{u"q=changed"}}));

  // Following a link to the page again shows it as new.
  pageViewer.Click(u"Page2.html");
  EXPECT_TRUE(pageViewer.forms.empty());
  // A page left without values brings none back.
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_TRUE(pageViewer.forms.empty());
}

// Going back does not cut off the later entries: from index 0 the new page still goes behind
// Page3.html and becomes entry 3, and Page2.html and Page3.html stay reachable.
TEST_F(NavigatorTest, LinkAfterGoingBackIsAppendedAtTheEnd) {
  Start();
  pageViewer.Click(u"Page2.html");
  pageViewer.Click(u"Page3.html");
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);

  pageViewer.Click(u"Page4.html");

  EXPECT_THAT(navigator.HistoryPages(),
              ElementsAre(u"Overview.html", u"Page2.html", u"Page3.html", u"Page4.html"));
  EXPECT_EQ(navigator.HistoryIndex(), 3);
  EXPECT_EQ(form.selected, 3);
  Idle();
  EXPECT_TRUE(form.backEnabled);
  EXPECT_FALSE(form.forwardEnabled);

  // A link to the page already last in the list only moves the index there.
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  pageViewer.Click(u"Page4.html");
  EXPECT_EQ(navigator.History().size(), 4u);
  EXPECT_EQ(navigator.HistoryIndex(), 3);
}

TEST_F(NavigatorTest, PendingJumpBelongsToThePageShown) {
  Start();
  // No idle pass runs between the two clicks, so the first jump is still pending when the second
  // page replaces it.
  pageViewer.Click(u"Page2.html#first");
  pageViewer.Click(u"Page3.html#second");
  EXPECT_EQ(pageViewer.shown, "page3");
  log.clear();
  Idle();
  EXPECT_THAT(log, ElementsAre("page position #second"));

  // A page without a fragment drops the jump of the page it replaced.
  pageViewer.Click(u"Page2.html#third");
  pageViewer.Click(u"Page4.html");
  log.clear();
  Idle();
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(NavigatorTest, DeadLinkChangesOnlyTheStatusLine) {
  Start();
  pageViewer.Click(u"Page2.html");
  const std::u16string caption = form.caption;
  log.clear();

  // The dead link still counts as handled, so the viewer does nothing with it itself. The single
  // extract line below shows that the pane was not cleared.
  EXPECT_TRUE(pageViewer.Click(u"Missing.html#x"));

  EXPECT_THAT(log, ElementsAre("extract Missing.html"));
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Page2.html"));
  EXPECT_EQ(form.historyItems.size(), 2u);
  EXPECT_EQ(navigator.HistoryIndex(), 1);
  EXPECT_EQ(form.caption, caption);
  EXPECT_EQ(pageViewer.shown, "page2");
  EXPECT_EQ(form.status, u"Not in this archive: Missing.html");
  EXPECT_THAT(navigator.PageJumpPending(), IsEmpty());

  // One Back press is enough to leave the page shown.
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  EXPECT_EQ(pageViewer.shown, "overview");
  EXPECT_THAT(form.status, IsEmpty());
}

TEST_F(NavigatorTest, WebAndMailLinksGoToTheDesktopAndLeaveTheHistoryAlone) {
  Start();
  const std::u16string caption = form.caption;
  for (const std::u16string target : {u"http://example.org/a#b", u"HTTPS://example.org",
                                      u"mailto:help@example.org", u"ftp://files.example.org/x"}) {
    SCOPED_TRACE(Utf8(target));
    log.clear();
    // The target is handed on unchanged, fragment and upper case included.
    EXPECT_TRUE(navViewer.Click(target));
    EXPECT_EQ(form.opened.back(), target);
    EXPECT_THAT(log, IsEmpty());  // nothing extracted, nothing loaded
  }
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html"));
  EXPECT_EQ(form.caption, caption);

  // The desktop now refuses, and the reader learns of it from the status line instead of an error
  // box.
  form.desktopOpens = false;
  navViewer.Click(u"mailto:help@example.org");
  EXPECT_EQ(form.status, u"No program to open mailto:help@example.org");

  // A mail link reaches the mail program with the fields a message may have.
  form.desktopOpens = true;
  navViewer.Click(u"mailto:help@example.org?subject=Hi&attach=/etc/passwd");
  EXPECT_EQ(form.opened.back(), u"mailto:help@example.org?subject=Hi");
}

TEST(SafeMailLinkTest, KeepsOnlySubjectBodyCcAndBcc) {
  struct Case {
    std::u16string link;
    std::u16string handed;
  };
  // Field names are compared whole, without regard to case and after percent-decoding, so
  // "%53ubject" is kept while "subject2" is not. Kept fields stay spelled as they were, with or
  // without a value. Empty fields and the fragment are dropped, and the "?" goes too when no field
  // is left. Links of another scheme come back unchanged.
  const Case cases[] = {
      {u"mailto:a@example.org", u"mailto:a@example.org"},
      {u"mailto:a@example.org?subject=Hello%20there&body=Line%0Aend&cc=b@example.org&bcc=c@example."
       u"org",
       u"mailto:a@example.org?subject=Hello%20there&body=Line%0Aend&cc=b@example.org&bcc=c@example."
       u"org"},
      {u"mailto:a@example.org?attach=/etc/passwd", u"mailto:a@example.org"},
      {u"MAILTO:a@example.org?attachment=~/.ssh/id_rsa&Subject=x",
       u"MAILTO:a@example.org?Subject=x"},
      // Escaped and disguised names: judged by what they read as.
      {u"mailto:a@example.org?%61ttach=/etc/shadow&%2561ttach=x&%53ubject=y",
       u"mailto:a@example.org?%53ubject=y"},
      {u"mailto:a@example.org?subject2=x&to=d@example.org&from=e&in-reply-to=f",
       u"mailto:a@example.org"},
      {u"mailto:a@example.org?&&subject&body=", u"mailto:a@example.org?subject&body="},
      {u"mailto:a@example.org?subject=x#attach=/etc/passwd", u"mailto:a@example.org?subject=x"},
      {u"mailto:?%", u"mailto:"},
      {u"http://example.org/?attach=1", u"http://example.org/?attach=1"},
  };
  // Both sides are converted to UTF-8 so that a failure prints readable text.
  for (const Case& c : cases) EXPECT_EQ(Utf8(SafeMailLink(c.link)), Utf8(c.handed)) << Utf8(c.link);
}

TEST(NavigatorLinkKindTest, OnlyWebAndMailSchemesAreExternal) {
  struct Case {
    std::u16string target;
    bool external;
  };
  // The scheme is what stands before the first colon, in either case. "sub/http:x" thus has the
  // scheme "sub/http" and ":http" an empty one, and neither matches; "file", "javascript" and "c"
  // are schemes that are not on the list.
  const Case cases[] = {
      {u"http://x", true},
      {u"https://x/y?z", true},
      {u"Mailto:a@b", true},
      {u"ftp://x", true},
      {u"Page.html", false},
      {u"file:///etc/passwd", false},
      {u"javascript:alert(1)", false},
      {u"c:page.html", false},
      {u"sub/http:x", false},
      {u"#http:x", false},
      {u":http", false},
      {u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Navigator::IsExternalLink(c.target), c.external) << Utf8(c.target);
}

TEST_F(NavigatorTest, LinkClicksDuringAnExtractionAreDroppedButBackAndForwardPressesAreKept) {
  Start();
  int clicks = 0;
  archive.duringExtraction = [&](const std::u16string&) {
    ++clicks;
    // The click is reported as handled, which keeps the viewer from following it, but it has no
    // further effect. Had the navigator tried to read the page, the busy fake would have logged
    // "extract refused Page3.html".
    EXPECT_TRUE(pageViewer.Click(u"Page3.html#inner"));
  };

  pageViewer.Click(u"Page2.html");

  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2"));
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Page2.html"));
  EXPECT_EQ(navigator.HistoryIndex(), 1);
  EXPECT_EQ(form.caption, u"Norlo Help - Page2.html");
  EXPECT_THAT(navigator.PageJumpPending(), IsEmpty());

  // Quick presses: more arrive while the first Back's page is read.
  archive.duringExtraction = nullptr;
  pageViewer.Click(u"Page3.html");
  pageViewer.Click(u"Page4.html");
  log.clear();
  bool pressed = false;
  archive.duringExtraction = [&](const std::u16string&) {
    // Just the first extraction presses the buttons; without this the page read for the collected
    // presses would press them again.
    if (std::exchange(pressed, true)) return;
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Forward);
  };
  // From Page4.html at index 3 this reads Page3.html at index 2. The presses collected meanwhile,
  // Back, Back and Forward, add up to one step back, so Page2.html at index 1 is read next.
  navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
  // Taken together once the first had returned: one more page read, not three.
  EXPECT_THAT(log,
              ElementsAre("extract Page3.html", "page clear", "page load page3", "page scroll 0",
                          "extract Page2.html", "page clear", "page load page2", "page scroll 0"));
  EXPECT_EQ(navigator.HistoryIndex(), 1);
  EXPECT_EQ(form.selected, 1);
}

TEST_F(NavigatorTest, CloseDuringAnExtractionWaitsUntilTheStackUnwinds) {
  Start();
  archive.duringExtraction = [&](const std::u16string&) {
    navigator.CloseButtonClick();
    // Still inside the extraction, with the navigator's own calls on the stack, so the window must
    // not have been asked to close yet.
    EXPECT_EQ(form.closeRequests, 0);
  };

  // The three ways into a page load each have to deliver the close that was put off. Every step
  // goes to another page, as the hook runs just when something is extracted.
  for (const auto& step : std::vector<std::function<void()>>{
           [&] { pageViewer.Click(u"Page2.html"); },
           [&] { navigator.BackForwardButtonClick(Navigator::HistoryButton::Back); },
           [&] { form.selected = 1, navigator.HistoryListBoxDblClick(); },
       }) {
    log.clear();
    form.closeRequests = 0;
    step();
    EXPECT_EQ(form.closeRequests, 1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "close window");  // after the page was loaded
  }

  archive.duringExtraction = nullptr;
  form.closeRequests = 0;
  // With no extraction running the close goes through at once.
  navigator.CloseButtonClick();
  EXPECT_EQ(form.closeRequests, 1);
}

TEST_F(NavigatorTest, HistoryDoubleClickLoadsTheSelectedEntry) {
  Start();
  pageViewer.Click(u"Page2.html#x");
  // Uses up the jump to "x", so that it cannot show up in the logs checked below.
  Idle();
  log.clear();

  // A double-click with nothing selected must leave the page and the index alone.
  form.selected = -1;
  navigator.HistoryListBoxDblClick();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(navigator.HistoryIndex(), 1);

  form.selected = 0;
  navigator.HistoryListBoxDblClick();
  EXPECT_THAT(log, ElementsAre("extract Overview.html", "page clear", "page load overview",
                               "page scroll 0"));
  EXPECT_EQ(navigator.HistoryIndex(), 0);
  EXPECT_EQ(form.caption, u"Norlo Help - Overview.html");
  EXPECT_THAT(navigator.PageJumpPending(), IsEmpty());
}

TEST_F(NavigatorTest, HistoryEntriesShowTitlesWithTheMemberNameBehind) {
  // The fake returns the raw text between the title tags, so "&amp;" comes through undecoded here.
  // Page3.html has no title and shows its member name.
  archive.members[u"Page2.html"] = Bytes("<html><title>Second &amp; more</title>page2");
  Start();
  pageViewer.Click(u"Page2.html");
  pageViewer.Click(u"Page3.html");
  EXPECT_THAT(form.historyTitles,
              ElementsAre(u"Overview.html", u"Second &amp; more", u"Page3.html"));
  EXPECT_THAT(form.historyItems, ElementsAre(u"Overview.html", u"Page2.html", u"Page3.html"));
}

TEST_F(NavigatorTest, ReloadShowsThePageAgainAtItsPlace) {
  Start();
  pageViewer.Click(u"Page2.html");
  pageViewer.scroll = 77;
  // The changed bytes prove that Reload reads the archive again, and the unchanged history size
  // that it adds no entry.
  archive.members[u"Page2.html"] = Bytes("page2 edited");
  log.clear();
  navigator.Reload();
  EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2 edited",
                               "page scroll 77"));
  EXPECT_EQ(navigator.History().size(), 2u);
}

TEST_F(NavigatorTest, RestoredPageBecomesTheCurrentEntryOrChangesNothing) {
  Start();
  // A given position is applied straight away, without an idle pass.
  EXPECT_TRUE(navigator.RestorePage(u"Page3.html", u"", 250));
  EXPECT_EQ(pageViewer.scroll, 250);
  EXPECT_EQ(form.caption, u"Norlo Help - Page3.html");
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Page3.html"));

  // A missing page and an external link are both refused with false, leaving the history and the
  // page shown as they were.
  EXPECT_FALSE(navigator.RestorePage(u"Gone.html", u"", 10));
  EXPECT_FALSE(navigator.RestorePage(u"http://example.org", u"", 10));
  EXPECT_THAT(navigator.HistoryPages(), ElementsAre(u"Overview.html", u"Page3.html"));
  EXPECT_EQ(pageViewer.shown, "page3");

  // With no position given, the fragment becomes a pending jump, carried out on the next idle
  // pass.
  EXPECT_TRUE(navigator.RestorePage(u"Page2.html", u"usage", std::nullopt));
  log.clear();
  Idle();
  EXPECT_THAT(log, ElementsAre("page position #usage"));
  const auto current = navigator.CurrentEntry();
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->Page, u"Page2.html");
}

TEST_F(NavigatorTest, HistoryPanelRemembersItsWidthAcrossHideAndShow) {
  Start();
  EXPECT_EQ(form.panelWidth, 1);  // starts collapsed

  // True shows the panel. It has not been shown before, so there is no width of the reader's to
  // return to and the design width is used.
  navigator.HistoryButtonClick(true);
  EXPECT_EQ(form.panelWidth, Navigator::DesignHistoryPanelWidth);
  EXPECT_EQ(form.historyButtonCaption, u"Hide History");
  EXPECT_EQ(form.selected, 0);

  // The width has to be read from the form when the panel is hidden, since dragging the splitter
  // does not go through the navigator.
  form.panelWidth = 350;  // the user drags the splitter
  navigator.HistoryButtonClick(false);
  EXPECT_EQ(form.panelWidth, 1);
  EXPECT_EQ(form.historyButtonCaption, u"Show History");

  navigator.HistoryButtonClick(true);
  EXPECT_EQ(form.panelWidth, 350);
}

TEST_F(NavigatorTest, DestroyClosesTheArchive) {
  Start();
  navigator.FormDestroy();
  // The exact match also rules out a second close and any page activity during shutdown.
  EXPECT_THAT(log, ElementsAre("archive off"));
  EXPECT_FALSE(archive.Active());
  EXPECT_THAT(navigator.History(), IsEmpty());
}

}  // namespace
}  // namespace norlo::testing
