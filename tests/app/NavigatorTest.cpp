#include "app/Navigator.h"
#include "platform/IniFile.h"
#include "tests/app/NavigationFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace norlo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// A fresh folder standing in for the executable's folder.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "norlo-app-XXXXXX").string();
        FPath = mkdtemp(pattern.data());
        FPath += '/';
    }
    ~TempFolder()
    {
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// A byte-order mark and the text in UTF-16 of the given byte order.
std::string Utf16WithMark(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest()
    {
        archive.members[u"NorloAPI_Index.html"] = Bytes("<html><head><title>Norlo Help</title></head></html>");
        archive.members[u"NavigationFrame.html"] = Bytes("nav");
        archive.members[u"Overview.html"] = Bytes("overview");
        archive.members[u"Page2.html"] = Bytes("page2");
        archive.members[u"Page3.html"] = Bytes("page3");
        archive.members[u"Page4.html"] = Bytes("page4");
    }

    void Start()
    {
        navigator.FormCreate();
        log.clear();
    }

    bool Idle()
    {
        bool done = false;
        navigator.AppIdle(done);
        return done;
    }

    TempFolder folder;
    Log log;
    FakeArchive archive{log};
    FakePageView navViewer{log, "nav"};
    FakePageView pageViewer{log, "page"};
    FakeForm form{log};
    Navigator navigator{archive, navViewer, pageViewer, form, folder.Path()};
};

TEST_F(NavigatorTest, FirstStartCreatesTheIniFileAndLooksBesideTheExecutable)
{
    const std::string iniPath = folder.Path() + "NORLOAPILoader.ini";
    ASSERT_FALSE(fs::exists(iniPath));

    navigator.FormCreate();

    EXPECT_EQ(platform::IniFile(iniPath).ReadString("APIPath", "APIPath", "missing"), folder.Path());
    EXPECT_EQ(navigator.APIPath(), folder.Path());
    EXPECT_EQ(archive.zipFileName, folder.Path() + "Norlo_API.zip");
    // Closed first, named, then opened once for the caption; the start pages
    // find it open.
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
                ElementsAre("archive off", "archive name " + folder.Path() + "Norlo_API.zip",
                            "archive on", "extract NorloAPI_Index.html"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "archive on"), 1);
}

TEST_F(NavigatorTest, ExistingIniFileIsReadAndLeftAsItIs)
{
    struct Case {
        std::string value;
        std::string apiPath;
    };
    const Case cases[] = {
        {"/srv/help/", "/srv/help/"},
        {"/srv/help", "/srv/help/"}, // the delimiter the concatenation needs
        {"", ""},                    // empty stays empty: the current folder
    };
    const std::string iniPath = folder.Path() + "NORLOAPILoader.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string content = "; kept\r\n[APIPath]\r\nAPIPath=" + c.value + "\r\n";
        std::ofstream(iniPath, std::ios::binary) << content;
        EXPECT_EQ(navigator.ReadAPIPath(), c.apiPath);
        EXPECT_EQ(ReadFile(iniPath), content);
    }
}

TEST_F(NavigatorTest, IniFileWithoutTheKeyGivesTheExecutableFolderWithoutRewriting)
{
    const std::string iniPath = folder.Path() + "NORLOAPILoader.ini";
    std::ofstream(iniPath) << "[Other]\nx=1\n";
    EXPECT_EQ(navigator.ReadAPIPath(), folder.Path());
    EXPECT_EQ(ReadFile(iniPath), "[Other]\nx=1\n");
}

TEST_F(NavigatorTest, CaptionIsTheTitleOfTheIndexPage)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string caption;
    };
    const std::string padding(494, ' ');
    const Case cases[] = {
        {"UTF-8", "<title>Norlo \xC3\xA9t\xC3\xA9</title>", u"Norlo \u00E9t\u00E9"},
        {"UTF-8 with mark", "\xEF\xBB\xBF<title>Mark \xE2\x82\xAC</title>", u"Mark \u20AC"},
        {"UTF-16 LE", Utf16WithMark(u"<title>A\u20AC\U0001F600</title>", false), u"A\u20AC\U0001F600"},
        {"UTF-16 BE", Utf16WithMark(u"<title>B</title>", true), u"B"},
        {"Windows-1252", "<title>Caf\xE9 \x80</title>", u"Caf\u00E9 \u20AC"},
        {"case-sensitive markers", "<TITLE>x</TITLE>", u""},
        {"no start marker", "<head>Heading</title>", u"Heading"},
        {"no end marker", "<title>open", u""},
        {"end before start", "</title><title>x", u""},
        {"title beyond the first 500 bytes", padding + "<title>late</title>", u""},
        // The cut at 500 bytes splits the euro sign: it is dropped, and the page
        // still reads as the UTF-8 it is.
        {"UTF-8 cut inside a character", "<title>\xC3\xA9</title>" + std::string(474, ' ') + "\xE2\x82\xAC tail",
         u"\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        archive.members[u"NorloAPI_Index.html"] = Bytes(c.bytes);
        navigator.LoadTitleCaption();
        EXPECT_EQ(navigator.Caption(), c.caption);
        EXPECT_EQ(form.caption, c.caption);
    }
}

TEST_F(NavigatorTest, UnreadableIndexPageLeavesTheDesignCaption)
{
    archive.members[u"NorloAPI_Index.html"] = {};
    navigator.FormCreate();
    archive.members.erase(u"NorloAPI_Index.html");
    navigator.LoadTitleCaption();
    EXPECT_EQ(form.captionChanges, 0);
    EXPECT_EQ(form.caption, u"NORLO API Loader");
    EXPECT_THAT(navigator.Caption(), IsEmpty());
}

TEST_F(NavigatorTest, StartUpLoadsBothPanesAndRecordsTheOverview)
{
    navigator.FormCreate();

    EXPECT_THAT(log, ElementsAre("archive off", "archive name " + folder.Path() + "Norlo_API.zip",
                                 "archive on", "extract NorloAPI_Index.html", "extract NavigationFrame.html",
                                 "nav load nav", "extract Overview.html", "page load overview"));
    EXPECT_EQ(form.caption, u"Norlo Help");
    EXPECT_THAT(navigator.History(), ElementsAre(u"Overview.html"));
    EXPECT_THAT(form.historyItems, ElementsAre(u"Overview.html"));
    EXPECT_EQ(navigator.HistoryIndex(), 0);
    EXPECT_EQ(form.selected, 0);
    EXPECT_EQ(form.panelWidth, 1);

    EXPECT_TRUE(Idle());
    EXPECT_FALSE(form.backEnabled);
    EXPECT_FALSE(form.forwardEnabled);
}

TEST_F(NavigatorTest, StartUpWithoutArchiveMembersShowsNothing)
{
    archive.members.clear();
    navigator.FormCreate();
    EXPECT_THAT(navigator.History(), IsEmpty());
    EXPECT_THAT(form.historyItems, IsEmpty());
    EXPECT_EQ(form.caption, u"NORLO API Loader");
    EXPECT_TRUE(navViewer.shown.empty());
    Idle();
    EXPECT_FALSE(form.backEnabled);
    EXPECT_FALSE(form.forwardEnabled);
}

TEST_F(NavigatorTest, LinkWithFragmentLoadsThePageAndJumpsOnTheNextIdlePass)
{
    Start();
    EXPECT_TRUE(pageViewer.Click(u"Page2.html#usage"));

    EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2"));
    EXPECT_THAT(navigator.History(), ElementsAre(u"Overview.html", u"Page2.html"));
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
    Idle();
    EXPECT_THAT(log, IsEmpty());

    // The same link again reloads the page but adds nothing.
    const int captionChanges = form.captionChanges;
    EXPECT_TRUE(navViewer.Click(u"Page2.html#usage"));
    EXPECT_THAT(navigator.History(), ElementsAre(u"Overview.html", u"Page2.html"));
    EXPECT_EQ(form.historyItems.size(), 2u);
    EXPECT_EQ(form.captionChanges, captionChanges);
    EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2"));
}

TEST_F(NavigatorTest, FragmentOnlyLinkScrollsThePaneThatWasClicked)
{
    for (FakePageView* pane : {&navViewer, &pageViewer}) {
        Start();
        const std::string name = pane == &navViewer ? "nav" : "page";
        SCOPED_TRACE(name);
        const int captionChanges = form.captionChanges;

        EXPECT_FALSE(pane->Click(u"#top"));

        EXPECT_THAT(log, ElementsAre("extract #top", name + " scrolls itself to #top"));
        EXPECT_THAT(navigator.History(), ElementsAre(u"Overview.html"));
        EXPECT_EQ(form.captionChanges, captionChanges);
        EXPECT_THAT(navigator.PageJumpPending(), IsEmpty());
        EXPECT_EQ(pageViewer.shown, "overview");
    }
}

TEST_F(NavigatorTest, BackAndForwardAtTheEndsOnlyReselect)
{
    Start();
    pageViewer.Click(u"Page2.html");
    pageViewer.Click(u"Page3.html");
    log.clear();
    const std::u16string caption = form.caption;

    navigator.BackForwardButtonClick(Navigator::HistoryButton::Forward);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(form.selected, 2);

    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
    EXPECT_THAT(log, ElementsAre("extract Page2.html", "page clear", "page load page2", "extract Overview.html",
                                 "page clear", "page load overview"));
    EXPECT_EQ(navigator.HistoryIndex(), 0);
    EXPECT_EQ(form.selected, 0);
    Idle();
    EXPECT_FALSE(form.backEnabled);
    EXPECT_TRUE(form.forwardEnabled);

    log.clear();
    form.selected = -1;
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(form.selected, 0);

    navigator.BackForwardButtonClick(Navigator::HistoryButton::Forward);
    EXPECT_EQ(navigator.HistoryIndex(), 1);
    EXPECT_EQ(pageViewer.shown, "page2");
    EXPECT_EQ(form.caption, caption); // stepping never changes the caption
    Idle();
    EXPECT_TRUE(form.backEnabled);
    EXPECT_TRUE(form.forwardEnabled);
}

TEST_F(NavigatorTest, LinkAfterGoingBackIsAppendedAtTheEnd)
{
    Start();
    pageViewer.Click(u"Page2.html");
    pageViewer.Click(u"Page3.html");
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);
    navigator.BackForwardButtonClick(Navigator::HistoryButton::Back);

    pageViewer.Click(u"Page4.html");

    EXPECT_THAT(navigator.History(), ElementsAre(u"Overview.html", u"Page2.html", u"Page3.html", u"Page4.html"));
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

TEST_F(NavigatorTest, FirstFragmentWinsUntilTheIdlePass)
{
    Start();
    pageViewer.Click(u"Page2.html#first");
    pageViewer.Click(u"Page3.html#second");
    EXPECT_EQ(pageViewer.shown, "page3");
    log.clear();
    Idle();
    EXPECT_THAT(log, ElementsAre("page position #first"));

    pageViewer.Click(u"Page2.html#third");
    log.clear();
    Idle();
    EXPECT_THAT(log, ElementsAre("page position #third"));
}

TEST_F(NavigatorTest, PageThatFailsToExtractIsStillRecorded)
{
    Start();
    for (const std::u16string target : {u"Missing.html", u"mailto:help@example.org"}) {
        const std::string previous = pageViewer.shown;
        EXPECT_TRUE(pageViewer.Click(target));
        EXPECT_EQ(navigator.History().back(), target);
        EXPECT_EQ(form.caption, u"Norlo Help - " + target);
        EXPECT_EQ(pageViewer.shown, previous); // the pane keeps its page, not even cleared
        EXPECT_EQ(std::count(log.begin(), log.end(), "page clear"), 0);
    }
}

TEST_F(NavigatorTest, ClickDuringAnExtractionChangesHistoryButLoadsNothing)
{
    Start();
    bool clicked = false;
    archive.duringExtraction = [&](const std::u16string&) {
        if (clicked)
            return;
        clicked = true;
        EXPECT_TRUE(pageViewer.Click(u"Page3.html#inner"));
    };

    pageViewer.Click(u"Page2.html");

    EXPECT_THAT(log, ElementsAre("extract Page2.html", "extract refused Page3.html", "page clear",
                                 "page load page2"));
    EXPECT_THAT(navigator.History(), ElementsAre(u"Overview.html", u"Page2.html", u"Page3.html"));
    EXPECT_EQ(navigator.HistoryIndex(), 2);
    EXPECT_EQ(form.caption, u"Norlo Help - Page3.html");
    EXPECT_EQ(navigator.PageJumpPending(), u"#inner");
}

TEST_F(NavigatorTest, CloseDuringAnExtractionWaitsUntilTheStackUnwinds)
{
    Start();
    archive.duringExtraction = [&](const std::u16string&) {
        navigator.CloseButtonClick();
        EXPECT_EQ(form.closeRequests, 0);
    };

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
        EXPECT_EQ(log.back(), "close window"); // after the page was loaded
    }

    archive.duringExtraction = nullptr;
    form.closeRequests = 0;
    navigator.CloseButtonClick();
    EXPECT_EQ(form.closeRequests, 1);
}

TEST_F(NavigatorTest, HistoryDoubleClickLoadsTheSelectedEntry)
{
    Start();
    pageViewer.Click(u"Page2.html#x");
    Idle();
    const int captionChanges = form.captionChanges;
    log.clear();

    form.selected = -1;
    navigator.HistoryListBoxDblClick();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(navigator.HistoryIndex(), 1);

    form.selected = 0;
    navigator.HistoryListBoxDblClick();
    EXPECT_THAT(log, ElementsAre("extract Overview.html", "page clear", "page load overview"));
    EXPECT_EQ(navigator.HistoryIndex(), 0);
    EXPECT_EQ(form.captionChanges, captionChanges);
    EXPECT_THAT(navigator.PageJumpPending(), IsEmpty());
}

TEST_F(NavigatorTest, HistoryDoubleClickSurvivesTheListGrowingDuringTheExtraction)
{
    Start();
    int clicks = 0;
    archive.duringExtraction = [&](const std::u16string&) {
        // Enough new entries to move the list's storage.
        while (clicks < 64)
            pageViewer.Click(u"Other" + std::u16string(1, char16_t(u'A' + clicks++ % 26)) + u".html");
    };
    form.selected = 0;
    navigator.HistoryListBoxDblClick();
    EXPECT_EQ(pageViewer.shown, "overview");
    EXPECT_EQ(navigator.History().size(), 65u);
}

TEST_F(NavigatorTest, HistoryPanelRemembersItsWidthAcrossHideAndShow)
{
    Start();
    EXPECT_EQ(form.panelWidth, 1); // starts collapsed

    navigator.HistoryButtonClick(true);
    EXPECT_EQ(form.panelWidth, 84);
    EXPECT_EQ(form.historyButtonCaption, u"Hide History");
    EXPECT_EQ(form.selected, 0);

    form.panelWidth = 150; // the user drags the splitter
    navigator.HistoryButtonClick(false);
    EXPECT_EQ(form.panelWidth, 1);
    EXPECT_EQ(form.historyButtonCaption, u"Show History");

    navigator.HistoryButtonClick(true);
    EXPECT_EQ(form.panelWidth, 150);
}

TEST_F(NavigatorTest, DestroyClosesTheArchive)
{
    Start();
    navigator.FormDestroy();
    EXPECT_THAT(log, ElementsAre("archive off"));
    EXPECT_FALSE(archive.Active());
    EXPECT_THAT(navigator.History(), IsEmpty());
}

} // namespace
} // namespace norlo::testing
