#pragma once

#include "app/HelpArchive.h"
#include "app/MainFormView.h"
#include "app/PageView.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace norlo {

// The main window's navigation: where the archive is, the caption, the start
// pages, link clicks with their pending anchor jump, the history with Back,
// Forward and the list box, and the collapsible history panel. It reaches the
// archive, the two panes and the window only through their interfaces.
class Navigator {
public:
    enum class HistoryButton { Back, Forward };

    static constexpr int DesignHistoryPanelWidth = 84;
    static constexpr std::size_t TitleProbeBytes = 500;

    // exeFolder: the folder of the running executable; the INI file lives
    // there. Takes over both panes' OnHotSpotClick.
    Navigator(HelpArchive& archive, PageView& navViewer, PageView& pageViewer,
              MainFormView& form, std::string exeFolder);

    // Start-up from the collapsed history panel to the start pages; the caller
    // installs AppIdle afterwards.
    void FormCreate();
    void FormDestroy();

    std::string ReadAPIPath();
    void LoadTitleCaption();
    void LoadStartPages();

    void ViewerHotSpotClick(PageView& Sender, const std::u16string& SRC, bool& Handled);
    void BackForwardButtonClick(HistoryButton Sender);
    void HistoryListBoxDblClick();
    void SetHistoryVisible(bool Show);
    // buttonDown: the toggle's state after the click.
    void HistoryButtonClick(bool buttonDown);
    void CloseButtonClick();
    void AppIdle(bool& Done);

    // True while a handler runs (an extraction may be processing events).
    bool Busy() const { return FOperationDepth > 0; }

    const std::string& APIPath() const { return FAPIPath; }
    const std::u16string& Caption() const { return FCaption; }
    const std::vector<std::u16string>& History() const { return FHistoryList; }
    int HistoryIndex() const { return FHistoryIndex; }
    const std::u16string& PageJumpPending() const { return FPageJumpPending; }

    // The caption of an index page: the text between "<title>" and "</title>"
    // in the decoded start of the page.
    static std::u16string TitleFromPageStart(std::span<const std::uint8_t> bytes);

private:
    // Counts the handlers on the stack, so that a Close pressed while an
    // extraction processes events waits until they have all returned.
    class Operation {
    public:
        explicit Operation(Navigator& owner);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        Navigator& FOwner;
    };

    void OpenArchive();
    void AppendHistory(const std::u16string& page);
    // Extracts the page and shows it in the right pane; the pane keeps what it
    // showed when the extraction fails.
    void ShowPage(const std::u16string& page);

    HelpArchive& FArchive;
    PageView& FNavViewer;
    PageView& FPageViewer;
    MainFormView& FForm;
    std::string FExeFolder;

    std::string FAPIPath;
    std::u16string FCaption;
    std::vector<std::u16string> FHistoryList;
    int FHistoryIndex = 0;
    int FHistoryPanelWidth = DesignHistoryPanelWidth;
    std::u16string FPageJumpPending;

    int FOperationDepth = 0;
    bool FClosePending = false;
};

} // namespace norlo
