#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "platform/IniFile.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>
#include <string>

namespace norlo::testing {
namespace {

TEST(MainFormTest, StartsOnARealArchiveWithCaptionHistoryAndButtonStates)
{
    ZipWriter zip;
    zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo \xE2\x80\x93 Reference</title></head></html>");
    zip.Add("NavigationFrame.html", "<p><a href=\"Overview.html\">Overview</a></p>");
    zip.Add("Overview.html", "<h1>Overview</h1>", 0);
    OffscreenMainWindow window(zip.Build());
    TMainForm& form = window.Form();

    form.show();
    // Before the first idle pass the buttons keep their design state.
    EXPECT_TRUE(form.BackButton()->isEnabled());
    RunEventLoopBriefly();

    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Norlo \xE2\x80\x93 Reference - Overview.html"));
    ASSERT_EQ(form.HistoryListBox()->count(), 1);
    EXPECT_EQ(form.HistoryListBox()->item(0)->text(), QStringLiteral("Overview.html"));
    EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
    EXPECT_FALSE(form.BackButton()->isEnabled());
    EXPECT_FALSE(form.ForwardButton()->isEnabled());
    EXPECT_EQ(form.HistoryButton()->text(), QStringLiteral("Show History"));

    // The INI file was created beside the "executable", naming its folder.
    std::string folder = window.Folder();
    if (folder.back() != '/')
        folder += '/';
    EXPECT_EQ(platform::IniFile(folder + "NORLOAPILoader.ini").ReadString("APIPath", "APIPath", ""), folder);

    // The three bitmap buttons stay right-aligned with 4-pixel gaps.
    const int panelWidth = form.ButtonPanel()->width();
    EXPECT_EQ(form.CloseButton()->x(), panelWidth - 104);
    EXPECT_EQ(form.ForwardButton()->x(), panelWidth - 208);
    EXPECT_EQ(form.BackButton()->x(), panelWidth - 312);
    EXPECT_EQ(form.HistoryButton()->x(), 4);

    if (const char* png = std::getenv("NORLO_APP_GRAB"))
        form.grab().save(QString::fromLocal8Bit(png));
}

std::string LongPage(const std::string& title, const std::string& links)
{
    std::string page = "<html><head><title>" + title + "</title></head><body>" + links;
    for (int i = 0; i < 80; ++i)
        page += "<p>Paragraph " + std::to_string(i) + " of " + title + ".</p>";
    return page + "</body></html>";
}

std::string TwoPageArchive()
{
    ZipWriter zip;
    zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo Reference</title></head></html>");
    zip.Add("NavigationFrame.html", "<p><a href=\"Page.html\">Page</a><br><a href=\"Gone.html\">Gone</a></p>");
    zip.Add("Overview.html", LongPage("Overview", ""));
    zip.Add("Page.html", LongPage("Page", ""));
    return zip.Build();
}

void ClickLink(TMainForm& form, const std::u16string& url)
{
    const auto link = FindLink(*form.NavViewer(), url);
    ASSERT_TRUE(link.has_value());
    ClickAt(form.NavViewer()->PaintPanel(), *link);
    RunEventLoopBriefly();
}

// The window shown on the two-page archive.
class TwoPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(900, 600);
        form.show();
        RunEventLoopBriefly();
    }

    OffscreenMainWindow window{TwoPageArchive()};
    TMainForm& form = window.Form();
};

TEST_F(TwoPageWindowTest, DeadLinkLeavesHistoryCaptionAndPageAlone)
{
    ClickLink(form, u"Page.html");
    const QString caption = form.windowTitle();
    ASSERT_EQ(caption, QStringLiteral("Norlo Reference - Page.html"));

    ClickLink(form, u"Gone.html");

    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_EQ(form.HistoryListBox()->count(), 2);
    EXPECT_EQ(form.PageViewer()->Viewer().DocumentTitle(), u"Page");
    EXPECT_EQ(form.StatusLabel()->text(), QStringLiteral("Not in this archive: Gone.html"));
    EXPECT_TRUE(form.ShownErrors().empty());

    // One press of Back leaves the page.
    form.BackButton()->click();
    RunEventLoopBriefly();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));
    EXPECT_EQ(form.PageViewer()->Viewer().DocumentTitle(), u"Overview");
}

TEST_F(TwoPageWindowTest, BackRestoresTheScrollPositionAndTheCaption)
{
    TPageViewer& page = form.PageViewer()->Viewer();
    page.SetVScrollBarPosition(400);
    ASSERT_EQ(page.VScrollBarPosition(), 400);

    ClickLink(form, u"Page.html");
    EXPECT_EQ(page.VScrollBarPosition(), 0);
    form.BackButton()->click();
    RunEventLoopBriefly();

    EXPECT_EQ(page.DocumentTitle(), u"Overview");
    EXPECT_EQ(page.VScrollBarPosition(), 400);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));
    EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
}

TEST(MainFormTest, MissingArchiveIsSaidOnceInAMessageAndInThePane)
{
    OffscreenMainWindow window(TwoPageArchive(), "/nonexistent/folder/Norlo_API.zip");
    TMainForm& form = window.Form();
    form.show();
    RunEventLoopBriefly();

    ASSERT_EQ(form.ShownErrors().size(), 1u);
    const std::u16string& message = form.ShownErrors().front();
    EXPECT_NE(message.find(u"/nonexistent/folder/Norlo_API.zip"), std::u16string::npos);
    EXPECT_NE(message.find(u"File > Open (Ctrl+O)"), std::u16string::npos);
    const std::u16string& shown = form.PageViewer()->Viewer().DocumentSource();
    EXPECT_NE(shown.find(u"/nonexistent/folder/Norlo_API.zip"), std::u16string::npos);
    EXPECT_EQ(form.HistoryListBox()->count(), 0);
    EXPECT_FALSE(form.BackButton()->isEnabled());
}

} // namespace
} // namespace norlo::testing
