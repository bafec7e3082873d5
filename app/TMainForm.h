#pragma once

#include "app/MainFormView.h"
#include "app/Navigator.h"
#include "app/PageOutput.h"
#include "app/SettingsLocation.h"
#include "app/WindowState.h"
#include "app/WindowTheme.h"

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace norlo {

namespace archive {
class TZipArchive19;
}
class SearchPane;
class ArchiveResources;
class FindBar;
class Bookmarks;
class PageTabs;
class PageRedirect;
class ViewerPageView;
class ZipHelpArchive;
namespace search {
struct SearchHit;
}

// The browser's one window: the navigation pane on the left, the current page
// on the right with the collapsible history list at its left edge, and the
// button row at the bottom. The navigation itself lives in Navigator; this
// class builds the widgets, wires their events to it and gives it the window
// pieces it drives.
class TMainForm : public QWidget, private MainFormView {
 public:
  struct Options {
    // Where the INI file lives and, by default, the archive; empty: the
    // folder of the running executable.
    std::string exeFolder;
    // Where the compression library is looked for; empty: beside the
    // executable, then the system search.
    std::u16string libraryFolder;
    // The archive to open in this run instead of the one the INI names.
    std::string archivePath;
    // When set, failures are recorded (ShownErrors) instead of shown in a
    // message box.
    bool unattended = false;
    // Where search indexes are cached; empty: the user's cache folder.
    std::string searchCacheFolder;
    // Where settings go when the program's folder cannot be written; empty:
    // the user's configuration folder (SettingsLocation::UserFolder).
    std::string userConfigFolder;
  };

  static constexpr const char16_t* DesignCaption = Navigator::DesignCaption;

  TMainForm();
  explicit TMainForm(Options options);
  ~TMainForm() override;

  // For inspection by tests and the host.
  const Navigator& Navigation() const { return *FNavigator; }
  Navigator& Navigation() { return *FNavigator; }
  QPushButton* BackButton() const { return FBackButton; }
  QPushButton* ForwardButton() const { return FForwardButton; }
  QPushButton* CloseButton() const { return FCloseButton; }
  QToolButton* HistoryButton() const { return FHistoryButton; }
  QListWidget* HistoryListBox() const { return FHistoryListBox; }
  QWidget* ButtonPanel() const { return FButtonPanel; }
  ViewerPageView* NavViewer() const { return FNavViewer; }
  // The page pane of the tab shown.
  ViewerPageView* PageViewer() const { return FPageViewer; }
  PageTabs& Tabs() const { return *FTabs; }
  // The open archive's bookmarks.
  Bookmarks& ArchiveBookmarks() const { return *FBookmarks; }
  // Bookmarks > Bookmark This Page (Ctrl+D): the page pane's page with its
  // anchor and scroll position; false when there is no page to mark.
  bool BookmarkShownPage();
  // Shows bookmark `index` as a new history entry of the tab shown.
  bool OpenBookmark(std::size_t index);
  QTabBar* TabBar() const { return FTabBar; }
  // Opens `link` (as written in the page shown, or an archive member) in a
  // new tab after the current one and shows it; an empty link opens the
  // start page. False when no more tabs can be opened.
  bool OpenInNewTab(const std::u16string& link);
  SearchPane* Search() const { return FSearchPane; }
  FindBar* PageFindBar() const { return FFindBar; }
  QLabel* StatusLabel() const { return FStatusLabel; }
  // The zoom in percent at the status line's right end, shown while it is not 100.
  QLabel* ZoomLabel() const { return FZoomLabel; }
  // The right-click menu last opened (none once it has closed).
  QMenu* ContextMenu() const { return FContextMenu; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  // The INI this run reads and writes its settings in.
  const SettingsLocation& Settings() const { return FSettings; }
  // The failure messages said so far (each also in a box unless unattended).
  const std::vector<std::u16string>& ShownErrors() const { return FShownErrors; }
  // Whether a page of an archive has been shown in this run (at start or
  // after File > Open); a run that ends without one has failed.
  bool ShownArchivePage() const { return FShownArchivePage; }

  // File > Open: asks for another archive and starts over on it.
  void OpenArchiveDialog();
  // Closes the archive shown and starts over on the one at `path`: its pages,
  // and a search index made for it (an indexing of the old one is stopped).
  void OpenArchive(const std::string& path);
  // Shows the window at the place and size of the last run (maximized the
  // first time).
  void ShowAsRemembered();

  // Printing, preview and PDF of the page pane, with the page setup.
  PageOutput& Output() { return FPageOutput; }
  // File > Export as PDF: asks for a file, writes the page pane's page
  // there and says how many sheets it took.
  void ExportPdfDialog();

  // View > Theme: the window's palette, and the pages shown again in its
  // colours (pages that set their own keep them).
  WindowTheme Theme() const { return FTheme; }
  void SetTheme(WindowTheme theme);

  // Both panes' zoom, in percent.
  // View > Text Size: the pages' default text size in points, for every pane.
  int TextSizePoints() const { return FTextSizePoints; }
  void SetTextSize(int points);
  // The zoom of the tab in front; setting it zooms that tab and the navigation pane.
  int ZoomPercent() const;
  void SetZoomPercent(int percent);
  // The menu commands, for the keyboard and for tests: Back, Forward, Reload,
  // Zoom In, Zoom Out, Actual Size, Show History, Open Archive, Find, Find Next,
  // Find Previous.
  QAction* Action(const QString& name) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void RestoreState();
  void SaveState();
  QAction* AddAction(QMenu* menu, const QString& text, QList<QKeySequence> keys,
                     std::function<void()> run);
  void FormCreate();
  void FormDestroy();
  void ButtonPanelResize();
  // The zoom in the status line, shown while it is not 100 %.
  void ShowZoomLabel(int percent);
  void StartSearchIndex();
  void OpenSearchHit(const search::SearchHit& hit);
  void RunPendingHighlight();
  // What the status line shows: the link under the pointer while there is
  // one, else the last word of the navigation.
  void ShowLinkTarget(ViewerPageView& pane, const std::u16string& link);
  void ShowStatusLine();
  void ShowContextMenu(ViewerPageView& pane, const std::u16string& link, QPoint globalPosition);
  // What every page pane gets: the archive's sheets and pictures, zoom,
  // hover, the menu and new tabs.
  void ConfigurePane(ViewerPageView& pane);
  void ConfigureHoverAndMenu(ViewerPageView& pane);
  void TabSwitched(ViewerPageView& pane);
  void RestoreTabs(const WindowState& state);
  void LoadBookmarks();
  void FillBookmarksMenu(QMenu* menu);
  // Shows `page` in the tab shown (the start page may already be it).
  void RestoreShownPage(const WindowState::TabPage& page);
  void NoteShownArchivePage();

  // MainFormView
  void SetCaption(const std::u16string& caption) override;
  void AddHistoryItem(const std::u16string& title, const std::u16string& page) override;
  void ClearHistoryItems() override;
  void RemoveHistoryItem(int index) override;
  void SetHistoryItem(int index, const std::u16string& title, const std::u16string& page) override;
  void SelectHistoryItem(int index) override;
  int SelectedHistoryItem() const override;
  int HistoryPanelWidth() const override;
  void SetHistoryPanelWidth(int width) override;
  void SetHistoryButtonCaption(const std::u16string& caption) override;
  void SetBackEnabled(bool enabled) override;
  void SetForwardEnabled(bool enabled) override;
  void SetStatus(const std::u16string& text) override;
  void ShowError(const std::u16string& text) override;
  bool OpenExternal(const std::u16string& url) override;
  void CloseWindow() override;

  Options FOptions;
  SettingsLocation FSettings;

  QMenuBar* FMenuBar = nullptr;
  QWidget* FPanel = nullptr;
  QSplitter* FNavSplitter = nullptr;
  QWidget* FButtonPanel = nullptr;
  QToolButton* FHistoryButton = nullptr;
  QPushButton* FBackButton = nullptr;
  QPushButton* FForwardButton = nullptr;
  QPushButton* FCloseButton = nullptr;
  QLabel* FStatusLabel = nullptr;
  QLabel* FZoomLabel = nullptr;
  QWidget* FNavPanel = nullptr;
  SearchPane* FSearchPane = nullptr;
  ViewerPageView* FNavViewer = nullptr;
  QSplitter* FHistorySplitter = nullptr;
  QWidget* FHistoryPanel = nullptr;
  QListWidget* FHistoryListBox = nullptr;
  ViewerPageView* FPageViewer = nullptr;
  QTabBar* FTabBar = nullptr;
  QStackedWidget* FPageStack = nullptr;
  FindBar* FFindBar = nullptr;
  // The history panel's width as last set or dragged; the splitter reports
  // no sizes of its own before it is first laid out.
  int FHistoryPanelCurrentWidth = Navigator::DesignHistoryPanelWidth;

  std::vector<std::u16string> FShownErrors;
  std::u16string FStatusText;
  std::u16string FHoveredLink;

  std::unique_ptr<archive::TZipArchive19> FZipArchive;
  std::unique_ptr<ZipHelpArchive> FHelpArchive;
  std::unique_ptr<Navigator> FNavigator;
  std::unique_ptr<PageRedirect> FRedirect;
  std::unique_ptr<ArchiveResources> FResources;
  std::unique_ptr<PageTabs> FTabs;
  std::unique_ptr<Bookmarks> FBookmarks;
  int FTextSizePoints = WindowState::DefaultTextSizePoints;
  QActionGroup* FTextSizeChoices = nullptr;
  int FZoomPercent = 100;  // the last zoom chosen, which new tabs start at
  WindowTheme FTheme = WindowTheme::Desktop;
  // The desktop's palette as found at start, for "follow the desktop".
  QPalette FDesktopPalette;
  PageOutput FPageOutput;
  // The words of the search hit last opened, selected once the page has
  // reached its anchor.
  std::u16string FPendingHighlight;
  std::u16string FPendingHighlightAnchor;
  bool FStateSaved = false;
  bool FShownArchivePage = false;
  QPointer<QMenu> FContextMenu;
  std::uint64_t FIdleHandler = 0;
};

}  // namespace norlo
