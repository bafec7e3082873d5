#pragma once

#include "app/HelpArchive.h"
#include "app/MainFormView.h"
#include "app/PageView.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace norlo {

// One page of the history: the member, the anchor it was reached at, its
// title, and the scroll position it was left at (unknown until it is left).
struct HistoryEntry {
  std::u16string Page;
  std::u16string Fragment;  // without the "#"
  std::u16string Title;
  std::optional<int> Position;
  // The values of the page's form controls when it was left.
  PageView::FormValues Forms;
};

// The main window's navigation: where the archive is, the caption, the start
// pages, link clicks with their pending anchor jump, the history with Back,
// Forward and the list box, and the collapsible history panel. It reaches the
// archive, the two panes and the window only through their interfaces.
//
// Navigation tells the truth: the caption and the selected history entry always
// name the page shown; a link whose page cannot be extracted changes nothing
// but the status line; web and mail links go to the desktop's programs.
class Navigator {
 public:
  enum class HistoryButton { Back, Forward };

  // One tab's way through the pages: its history, the entry shown and the
  // anchor jump still to make.
  struct TabHistory {
    std::vector<HistoryEntry> entries;
    int index = 0;
    std::u16string jumpPending;
  };

  // Wide enough for a page title; the panel's splitter makes it wider.
  static constexpr int DesignHistoryPanelWidth = 200;
  // The oldest entries go beyond this, so that a long session stays small.
  static constexpr std::size_t MaxHistoryEntries = 1000;
  static constexpr std::size_t TitleProbeBytes = 500;
  static constexpr const char16_t* DesignCaption = u"NORLO API Loader";

  // exeFolder: the folder of the running executable; the INI file lives
  // there. Takes over both panes' OnHotSpotClick.
  Navigator(HelpArchive& archive, PageView& navViewer, PageView& pageViewer, MainFormView& form,
            std::string exeFolder);

  // The archive to open in this run instead of the one the INI names (the
  // INI is left as it is). Relative paths are taken against the current folder.
  void SetArchiveOverride(const std::string& path);
  // The INI this run keeps its settings in, when it is not the one beside
  // the program (which cannot be written); see SettingsLocation.
  void SetSettingsFile(const std::string& iniPath) { FSettingsIni = iniPath; }

  // Start-up from the collapsed history panel to the start pages; the caller
  // installs AppIdle afterwards.
  void FormCreate();
  void FormDestroy();
  // Closes the open archive and starts over on another (File > Open).
  void OpenArchiveFile(const std::string& path);

  std::string ReadAPIPath();
  // The archive file this run reads.
  std::string ArchivePath() const;
  void LoadTitleCaption();
  void LoadStartPages();

  void ViewerHotSpotClick(PageView& Sender, const std::u16string& SRC, bool& Handled);
  // A redirect of the page pane's page to `link`, an archive member with an
  // optional fragment: the page shown takes the current history entry's
  // place, so that Back skips the redirecting page. False when it was not
  // followed (busy, nothing shown, a web address, or the member cannot be
  // read).
  bool FollowRedirect(const std::u16string& link);
  void BackForwardButtonClick(HistoryButton Sender);
  void HistoryListBoxDblClick();
  void SetHistoryVisible(bool Show);
  // Gives a pane made after start (a tab's) the window's link handling.
  void AttachPane(PageView& pane);
  // Makes `pane` the page pane, with its tab's history: the caption, the
  // history list and the buttons follow it. Hands back the history of the
  // pane left, with the place it was left at.
  TabHistory SwitchTab(PageView& pane, TabHistory history);
  PageView& PagePane() const { return *FPageViewer; }
  // buttonDown: the toggle's state after the click.
  void HistoryButtonClick(bool buttonDown);
  void CloseButtonClick();
  void AppIdle(bool& Done);
  // Extracts and shows the current page again at the place it shows now.
  void Reload();
  // Shows `page` (with its anchor, or at `position` when given) as a new
  // history entry; used to return to the page of the previous session.
  // False, and nothing changes, when the archive has no such member.
  bool RestorePage(const std::u16string& page, const std::u16string& fragment,
                   std::optional<int> position);

  // True while a handler runs (an extraction may be processing events).
  bool Busy() const { return FOperationDepth > 0; }
  // True when this start could not open the archive or its library; no
  // further extraction is tried until another archive is opened.
  bool ArchiveFailed() const { return FArchiveFailed; }

  const std::string& APIPath() const { return FAPIPath; }
  // The history panel's width for when it is shown again.
  int RememberedHistoryPanelWidth() const { return FHistoryPanelWidth; }
  const std::u16string& Caption() const { return FCaption; }
  const std::vector<HistoryEntry>& History() const { return FHistoryList; }
  std::vector<std::u16string> HistoryPages() const;
  int HistoryIndex() const { return FHistoryIndex; }
  // The entry shown in the right pane, with its current scroll position; none
  // when the pane shows no page of the archive.
  std::optional<HistoryEntry> CurrentEntry() const;
  const std::u16string& PageJumpPending() const { return FPageJumpPending; }

  // The caption of an index page: the text between "<title>" and "</title>"
  // in the decoded start of the page.
  static std::u16string TitleFromPageStart(std::span<const std::uint8_t> bytes);
  // True for the links the desktop's browser or mail program opens.
  static bool IsExternalLink(const std::u16string& target);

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

  bool OpenArchive();
  // The member's bytes; a failure of the archive or its library is reported
  // once and ends extraction for this start.
  std::optional<std::span<const std::uint8_t>> Extract(const std::u16string& name);
  void ReportFailure(const std::u16string& heading, const std::u16string& text);
  // Extracts the page and shows it in the right pane; when that fails the
  // pane keeps what it showed and the status line says why.
  bool ShowPage(const std::u16string& page);
  // What the status line says of a page that could not be extracted.
  std::u16string UnreadPageStatus(const std::u16string& page) const;
  // Shows `page` as the history's last entry, at `position` when given, else
  // at its anchor after the next idle pass.
  bool ShowNewEntry(const std::u16string& page, const std::u16string& fragment,
                    std::optional<int> position);
  // Shows history entry `index` at the place it was left.
  void GoToEntry(int index);
  // Moves `steps` entries through the history (stopping at either end).
  void StepThroughHistory(int steps);
  // An anchor of the shown page reached by a link: an entry of its own, so
  // that Back returns to where the reader was.
  void RecordAnchorJump(const std::u16string& fragment);
  static std::u16string EntryLabel(const HistoryEntry& entry);
  // Records where the shown entry is scrolled to, before another page replaces it.
  void RememberPosition();
  void AppendHistory(HistoryEntry entry);
  void ShowCurrentEntryInWindow();
  bool ShowsEntry() const;

  HelpArchive& FArchive;
  PageView& FNavViewer;
  PageView* FPageViewer;
  MainFormView& FForm;
  std::string FExeFolder;
  std::string FArchiveOverride;
  std::string FSettingsIni;

  std::string FAPIPath;
  std::u16string FCaption;
  std::vector<HistoryEntry> FHistoryList;
  int FHistoryIndex = 0;
  int FHistoryPanelWidth = DesignHistoryPanelWidth;
  std::u16string FPageJumpPending;
  bool FArchiveFailed = false;

  int FOperationDepth = 0;
  // Back (-1) and Forward (+1) presses that arrived while a page was being
  // extracted; taken together once the extraction has returned.
  int FPendingSteps = 0;
  bool FClosePending = false;
};

}  // namespace norlo
