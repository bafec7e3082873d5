#include "app/TMainForm.h"
#include "platform/IniFile.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

#include <gtest/gtest.h>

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

    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Norlo \xE2\x80\x93 Reference"));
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

} // namespace
} // namespace norlo::testing
