/*
 * Builds the main window and ties its widgets to a Navigator, which moves between pages and
 * reaches the window through its MainFormView side. The constructor makes the controls, then the
 * archive, the Navigator and the tabs, and ends in FormCreate, which restores the last run and
 * registers an idle handler; the destructor saves the state before taking that down. FPageViewer
 * is the pane of the tab in front and changes with each switch, so handlers read it when they run.
 * Work that has to wait until a page has settled is left in members for the idle handler.
 */
#include "app/TMainForm.h"

#include "app/ArchiveResources.h"
#include "app/Bookmarks.h"
#include "app/BookmarksDialog.h"
#include "app/ButtonGlyphs.h"
#include "app/FindBar.h"
#include "app/KeyboardShortcuts.h"
#include "app/PageContextMenu.h"
#include "app/PageRedirect.h"
#include "app/PageTabs.h"
#include "app/PanelSplitter.h"
#include "app/ProgramIcon.h"
#include "app/SearchHighlight.h"
#include "app/SearchPane.h"
#include "app/ViewerPageView.h"
#include "app/WindowState.h"
#include "app/ZipHelpArchive.h"
#include "app/ZoomLevels.h"
#include "archive/TZipArchive19.h"
#include "archive/ZipLibraryLoader.h"
#include "html/viewer/TPageViewer.h"
#include "platform/CodePages.h"
#include "platform/FontAliases.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "platform/qt/QtText.h"
#include "search/IndexCache.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace norlo {

using platform::qt::ToQString;

namespace {

// FormCreate gives the window this size; ShowAsRemembered may replace it with the place stored by
// the last run.
constexpr int DesignPanelWidth = 537;
constexpr int DesignPanelHeight = 353;
constexpr int ButtonPanelHeight = 41;
constexpr int NavPanelWidth = 220;
constexpr int NavSplitterWidth = 4;
constexpr int HistorySplitterWidth = 3;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 32;
constexpr int ButtonGap = 4;
// Room for the zoom in the status line ("400 %").
constexpr int ZoomLabelWidth = 56;
constexpr int HistoryItemHeight = 13;

// A plain child widget lets its parent show through, so the panel is told to fill its own
// background. The parent owns it.
QWidget* PlainPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setAutoFillBackground(true);
  return panel;
}

// The left edge holds only until the button panel is first resized: ButtonPanelResize then lines
// the buttons up from the right.
QPushButton* BitmapButton(const QString& caption, const QIcon& glyph, int glyphSize, int left,
                          QWidget* parent) {
  auto* button = new QPushButton(glyph, caption, parent);
  button->setIconSize(QSize(glyphSize, glyphSize));
  button->setGeometry(left, ButtonGap, ButtonWidth, ButtonHeight);
  return button;
}

// A message for whoever started the program, on one or more lines.
void SayOnStandardError(const std::u16string& text) {
  std::fprintf(stderr, "norlo-api-loader: %s\n", platform::EncodeUtf8(text).c_str());
}

}  // namespace

TMainForm::TMainForm() : TMainForm(Options{}) {}

// The desktop's palette is taken here, before a theme can replace the application's, because
// SetTheme needs the original to go back to.
TMainForm::TMainForm(Options options)
    : FOptions(std::move(options)), FDesktopPalette(QApplication::palette()) {
  if (FOptions.exeFolder.empty()) FOptions.exeFolder = platform::ExecutableDirectory();
  // Choose joins the folder and the INI's name without a separator, so the closing slash has to be
  // there.
  if (FOptions.exeFolder.back() != '/') FOptions.exeFolder += '/';
  // A configuration folder given in the options takes the place of the one worked out from the
  // environment.
  FSettings =
      SettingsLocation::Choose(FOptions.exeFolder, FOptions.userConfigFolder.empty()
                                                       ? SettingsLocation::UserFolder(std::getenv)
                                                       : FOptions.userConfigFolder);
  // The widgets come first because the Navigator takes references to both viewers. Their handlers
  // use FNavigator and FTabs only when they run, so it does not matter that neither exists yet.
  BuildControls();
  // The icon goes with the program itself, wherever its settings live.
  setWindowIcon(ProgramIcon(platform::ExecutableDirectory()));

  FZipArchive = std::make_unique<archive::TZipArchive19>();
  FZipArchive->DLL_Load = false;
  FZipArchive->ExtrOptions = 0;
  FZipArchive->Trace = false;
  FZipArchive->Verbose = false;
  FZipArchive->NoReadAux = false;
  FZipArchive->DLLDirectory = FOptions.libraryFolder;
  // A library folder from the options is the only one searched; the default list is used just when
  // none was given.
  const std::vector<std::string> librarySearch =
      FOptions.libraryFolder.empty() ? archive::ZipLibrarySearchFolders()
                                     : std::vector{platform::EncodeUtf8(FOptions.libraryFolder)};
  FHelpArchive = std::make_unique<ZipHelpArchive>(*FZipArchive, librarySearch);
  FNavigator = std::make_unique<Navigator>(*FHelpArchive, *FNavViewer, *FPageViewer,
                                           static_cast<MainFormView&>(*this), FOptions.exeFolder);
  // The redirect gets a function and not a pane, since the pane in front is another one after each
  // tab switch.
  FRedirect = std::make_unique<PageRedirect>(
      *FNavigator, [this] { return FPageViewer; },
      [this](const std::u16string& text) { SetStatus(text); });
  // The settings file and the archive override are handed over before FormCreate starts the
  // Navigator.
  FNavigator->SetSettingsFile(FSettings.iniPath);
  if (!FOptions.archivePath.empty()) FNavigator->SetArchiveOverride(FOptions.archivePath);
  FResources = std::make_unique<ArchiveResources>(*FHelpArchive,
                                                  [this] { return FNavigator->ArchivePath(); });
  FNavViewer->SetResources(FResources.get());
  // This handler and FResources have to be in place before the first ConfigurePane call, which
  // passes both on to the page's pane.
  FNavViewer->OnZoomWheel = [this](int notches) {
    SetZoomPercent(StepZoom(ZoomPercent(), notches));
  };
  ConfigureHoverAndMenu(*FNavViewer);
  FNavViewer->OnOpenInNewTab = [this](const std::u16string& link) { OpenInNewTab(link); };
  ConfigurePane(*FPageViewer);
  // The tabs start around the one pane that BuildControls put on the stack. OnSwitched is how
  // FPageViewer follows the tab in front.
  FTabs = std::make_unique<PageTabs>(*FTabBar, *FPageStack, *FPageViewer, *FNavigator);
  FTabs->OnSwitched = [this](ViewerPageView& pane) { TabSwitched(pane); };

  FormCreate();
}

// The filter goes first, so that no event of the application reaches a window being taken apart.
// SaveState comes before FormDestroy because it still asks the Navigator for the page and the
// archive.
TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  SaveState();
  FormDestroy();
}

// Builds from the outside in: the menu bar, then a row with the navigation pane, the history and
// the page column, and the button panel below. Layouts place all but the button panel's children,
// which ButtonPanelResize puts in place by hand.
void TMainForm::BuildControls() {
  setWindowTitle(ToQString(DesignCaption));
  move(272, 115);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // Without an alias the family stays empty and Qt chooses the font. The size is in pixels, like
  // the fixed heights and widths of the panels and buttons around the text.
  QFont formFont(ToQString(platform::ResolveFontAlias(u"MS Sans Serif").value_or(u"")));
  formFont.setPixelSize(11);
  setFont(formFont);

  auto* formLayout = new QVBoxLayout(this);
  formLayout->setContentsMargins(0, 0, 0, 0);
  formLayout->setSpacing(0);
  FMenuBar = new QMenuBar(this);
  formLayout->setMenuBar(FMenuBar);
  FPanel = PlainPanel(this);
  formLayout->addWidget(FPanel);

  auto* panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);

  auto* paneRow = new QWidget(FPanel);
  auto* paneLayout = new QHBoxLayout(paneRow);
  paneLayout->setContentsMargins(0, 0, 0, 0);
  paneLayout->setSpacing(0);
  panelLayout->addWidget(paneRow, 1);

  FNavPanel = PlainPanel(paneRow);
  FNavPanel->setFixedWidth(NavPanelWidth);
  auto* navLayout = new QVBoxLayout(FNavPanel);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(0);
  FSearchPane = new SearchPane(FNavPanel);
  navLayout->addWidget(FSearchPane);
  FNavViewer = new ViewerPageView(FNavPanel);
  navLayout->addWidget(FNavViewer, 1);
  FSearchPane->SetCoveredWidget(FNavViewer);
  FSearchPane->SetOnOpen([this](const search::SearchHit& hit) { OpenSearchHit(hit); });
  auto* searchShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
  connect(searchShortcut, &QShortcut::activated, this, [this] { FSearchPane->FocusSearchField(); });
  paneLayout->addWidget(FNavPanel);

  auto* navSplitter = new PanelSplitter(FNavPanel, NavSplitterWidth, paneRow);
  paneLayout->addWidget(navSplitter);

  auto* rightPanel = PlainPanel(paneRow);
  auto* rightLayout = new QHBoxLayout(rightPanel);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  paneLayout->addWidget(rightPanel, 1);

  FHistoryPanel = PlainPanel(rightPanel);
  FHistoryPanel->setFixedWidth(Navigator::DesignHistoryPanelWidth);
  auto* historyLayout = new QVBoxLayout(FHistoryPanel);
  historyLayout->setContentsMargins(0, 0, 0, 0);
  FHistoryListBox = new QListWidget(FHistoryPanel);
  FHistoryListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  FHistoryListBox->setUniformItemSizes(true);
  FHistoryListBox->setStyleSheet(
      QStringLiteral("QListWidget::item { height: %1px; }").arg(HistoryItemHeight));
  // The list box reacts to a double-click anywhere on it, not only on an
  // item, and to Enter on the selected entry.
  FHistoryListBox->viewport()->installEventFilter(this);
  FHistoryListBox->installEventFilter(this);
  historyLayout->addWidget(FHistoryListBox);
  rightLayout->addWidget(FHistoryPanel);

  auto* historySplitter = new PanelSplitter(FHistoryPanel, HistorySplitterWidth, rightPanel);
  // Keeps the field in step with a drag: HistoryPanelWidth and SaveState read the field and not
  // the widget.
  historySplitter->SetOnMoved([this](int width) { FHistoryPanelCurrentWidth = width; });
  rightLayout->addWidget(historySplitter);

  // The find bar stands above the page it searches.
  auto* pageColumn = new QWidget(rightPanel);
  auto* pageLayout = new QVBoxLayout(pageColumn);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->setSpacing(0);
  // The tabs stand above the find bar, which searches the tab shown.
  FTabBar = new QTabBar(pageColumn);
  // A single tab shows no bar; it appears with the second one.
  FTabBar->setAutoHide(true);
  FTabBar->setTabsClosable(true);
  FTabBar->setExpanding(false);
  FTabBar->setElideMode(Qt::ElideRight);
  FTabBar->setDocumentMode(true);
  FPageStack = new QStackedWidget(pageColumn);
  FPageViewer = new ViewerPageView(FPageStack);
  FPageStack->addWidget(FPageViewer);
  FFindBar = new FindBar(FPageViewer->Viewer(), FPageViewer->FindState(), pageColumn);
  // Looks the pane up when the bar closes, so the focus goes to the tab in front at that time, not
  // to the first one.
  FFindBar->OnClosed = [this] { FPageViewer->setFocus(Qt::OtherFocusReason); };
  pageLayout->addWidget(FTabBar);
  pageLayout->addWidget(FFindBar);
  pageLayout->addWidget(FPageStack, 1);
  rightLayout->addWidget(pageColumn, 1);

  FButtonPanel = PlainPanel(FPanel);
  FButtonPanel->setFixedHeight(ButtonPanelHeight);
  // The panel has no layout, so its resize events are caught in eventFilter and answered by
  // ButtonPanelResize.
  FButtonPanel->installEventFilter(this);
  panelLayout->addWidget(FButtonPanel);

  FHistoryButton = new QToolButton(FButtonPanel);
  FHistoryButton->setCheckable(true);
  FHistoryButton->setText(QStringLiteral("Show History"));
  FHistoryButton->setIcon(HistoryGlyph());
  FHistoryButton->setIconSize(QSize(16, 16));
  FHistoryButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FHistoryButton->setGeometry(ButtonGap, ButtonGap, ButtonWidth, ButtonHeight);
  FBackButton = BitmapButton(QStringLiteral("Back"), BackGlyph(), 16, 201, FButtonPanel);
  FForwardButton = BitmapButton(QStringLiteral("Forward"), ForwardGlyph(), 16, 315, FButtonPanel);
  FCloseButton = BitmapButton(QStringLiteral("Close"), CloseGlyph(), 24, 418, FButtonPanel);
  FStatusLabel = new QLabel(FButtonPanel);
  FStatusLabel->setTextFormat(Qt::PlainText);
  FZoomLabel = new QLabel(FButtonPanel);
  FZoomLabel->setTextFormat(Qt::PlainText);
  FZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FZoomLabel->setToolTip(QStringLiteral("Zoom of both panes; Ctrl+0 for actual size"));
  FZoomLabel->hide();

  connect(FHistoryButton, &QToolButton::clicked, this,
          [this](bool down) { FNavigator->HistoryButtonClick(down); });
  connect(FBackButton, &QPushButton::clicked, this,
          [this] { FNavigator->BackForwardButtonClick(Navigator::HistoryButton::Back); });
  connect(FForwardButton, &QPushButton::clicked, this,
          [this] { FNavigator->BackForwardButtonClick(Navigator::HistoryButton::Forward); });
  connect(FCloseButton, &QPushButton::clicked, this, [this] { FNavigator->CloseButtonClick(); });
  BuildMenu();
  // Mouse buttons reach whichever widget is under the pointer first.
  qApp->installEventFilter(this);
}

// Puts the command in the menu and on the window itself, so that its keys do not depend on the
// menu. The object name is made from the menu text, and Action finds a command by it: changing a
// text changes the name to ask for.
QAction* TMainForm::AddAction(QMenu* menu, const QString& text, QList<QKeySequence> keys,
                              std::function<void()> run) {
  QAction* action = menu->addAction(text);
  action->setObjectName(PlainMenuText(text));
  action->setShortcuts(keys);
  // The keys work wherever the focus is in the window, menus shown or not.
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  return action;
}

// Gives null when no command has the name. The actions belong to their menus, which is no
// hindrance, since findChild searches the whole tree below the window.
QAction* TMainForm::Action(const QString& name) const {
  return findChild<QAction*>(name);
}

// Print, preview and export take FPageViewer when they are chosen, so they work on the tab in
// front at that moment and not on the pane that existed when the menu was built.
void TMainForm::BuildMenu() {
  QMenu* file = FMenuBar->addMenu(QStringLiteral("&File"));
  AddAction(file, QStringLiteral("&Open Archive..."), {QKeySequence::Open},
            [this] { OpenArchiveDialog(); });
  file->addSeparator();
  AddAction(file, QStringLiteral("&Print..."), {QKeySequence::Print},
            [this] { FPageOutput.Print(*FPageViewer, this); });
  AddAction(file, QStringLiteral("Print Pre&view..."),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
            [this] { FPageOutput.Preview(*FPageViewer, this); });
  AddAction(file, QStringLiteral("&Export as PDF..."),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}, [this] { ExportPdfDialog(); });
  AddAction(file, QStringLiteral("Page Set&up..."), {}, [this] { FPageOutput.PageSetup(this); });
  file->addSeparator();
  AddAction(file, QStringLiteral("&Quit"), {QKeySequence::Quit},
            [this] { FNavigator->CloseButtonClick(); });

  QMenu* edit = FMenuBar->addMenu(QStringLiteral("&Edit"));
  AddAction(edit, QStringLiteral("&Find..."), {QKeySequence::Find}, [this] { FFindBar->Open(); });
  AddAction(edit, QStringLiteral("Find &Next"), {QKeySequence(Qt::Key_F3)},
            [this] { FFindBar->FindNext(); });
  AddAction(edit, QStringLiteral("Find &Previous"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
            [this] { FFindBar->FindPrevious(); });

  QMenu* go = FMenuBar->addMenu(QStringLiteral("&Go"));
  // The keys do what the buttons do, but go to the navigation directly: a
  // button's enabled state is brought up to date only when the window is
  // idle, and a quick second press must not find it stale.
  AddAction(go, QStringLiteral("&Back"),
            {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)},
            [this] { FNavigator->BackForwardButtonClick(Navigator::HistoryButton::Back); });
  AddAction(go, QStringLiteral("&Forward"), {QKeySequence(Qt::ALT | Qt::Key_Right)},
            [this] { FNavigator->BackForwardButtonClick(Navigator::HistoryButton::Forward); });
  AddAction(go, QStringLiteral("&Reload"), {QKeySequence(Qt::Key_F5)},
            [this] { FNavigator->Reload(); });

  go->addSeparator();
  AddAction(go, QStringLiteral("New &Tab"), {QKeySequence(Qt::CTRL | Qt::Key_T)},
            [this] { OpenInNewTab({}); });
  AddAction(go, QStringLiteral("&Close Tab"), {QKeySequence(Qt::CTRL | Qt::Key_W)},
            [this] { FTabs->Close(FTabs->CurrentIndex()); });
  // Wraps round at the end: from the last of three tabs, (2 + 1) % 3 gives 0.
  AddAction(go, QStringLiteral("Ne&xt Tab"),
            {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
            [this] { FTabs->SwitchTo((FTabs->CurrentIndex() + 1) % FTabs->Count()); });
  // Count() - 1 is added instead of taking 1 away, so that the remainder never works on a negative
  // number: from the first of three tabs, (0 + 3 - 1) % 3 gives 2. Shift+Tab usually arrives as
  // Key_Backtab, hence both spellings.
  AddAction(
      go, QStringLiteral("Pre&vious Tab"),
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      [this] { FTabs->SwitchTo((FTabs->CurrentIndex() + FTabs->Count() - 1) % FTabs->Count()); });
  // Ctrl+1 to Ctrl+8 pick a tab by its place, Ctrl+9 the last one.
  for (int place = 1; place <= 9; ++place) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + place)), this);
    // Places count from 1 and tabs from 0, so Ctrl+3 asks for index 2. The number of tabs is read
    // at the key press, which keeps Ctrl+9 on the last tab.
    connect(shortcut, &QShortcut::activated, this,
            [this, place] { FTabs->SwitchTo(place == 9 ? FTabs->Count() - 1 : place - 1); });
  }

  QMenu* marks = FMenuBar->addMenu(QStringLiteral("&Bookmarks"));
  connect(marks, &QMenu::aboutToShow, this, [this, marks] { FillBookmarksMenu(marks); });
  // Filled once right away, because the commands and their keys must exist before the menu is
  // first opened. FBookmarks is still null here, so no bookmarks are listed yet.
  FillBookmarksMenu(marks);

  QMenu* view = FMenuBar->addMenu(QStringLiteral("&View"));
  AddAction(view, QStringLiteral("Zoom &In"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            [this] { SetZoomPercent(StepZoom(ZoomPercent(), 1)); });
  AddAction(view, QStringLiteral("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            [this] { SetZoomPercent(StepZoom(ZoomPercent(), -1)); });
  AddAction(view, QStringLiteral("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
            [this] { SetZoomPercent(100); });
  view->addSeparator();
  QMenu* theme = view->addMenu(QStringLiteral("&Theme"));
  auto* themes = new QActionGroup(this);
  const std::pair<const char*, WindowTheme> choices[] = {
      {"Follow the &Desktop", WindowTheme::Desktop},
      {"&Light", WindowTheme::Light},
      {"Dar&k", WindowTheme::Dark}};
  for (const auto& [text, choice] : choices) {
    QAction* item = AddAction(theme, QString::fromLatin1(text), {},
                              [this, choice = choice] { SetTheme(choice); });
    item->setCheckable(true);
    // RestoreState does not call SetTheme when the stored theme is 0, so the desktop entry has to
    // start out checked.
    item->setChecked(choice == WindowTheme::Desktop);
    item->setData(static_cast<int>(choice));
    themes->addAction(item);
  }
  QMenu* textSize = view->addMenu(QStringLiteral("Text &Size"));
  auto* sizes = new QActionGroup(this);
  const std::pair<const char*, int> sizeChoices[] = {
      {"S&mallest", 8}, {"&Smaller", 9}, {"&Medium", 10}, {"&Larger", 12}, {"L&argest", 14}};
  for (const auto& [text, points] : sizeChoices) {
    QAction* item = AddAction(textSize, QString::fromLatin1(text), {},
                              [this, points = points] { SetTextSize(points); });
    item->setCheckable(true);
    item->setChecked(points == WindowState::DefaultTextSizePoints);
    // Held in a property and not in data(), because SetTheme takes any checkable action in a group
    // that has data for a theme choice and would set its check mark.
    item->setProperty("textSizePoints", points);
    sizes->addAction(item);
  }
  FTextSizeChoices = sizes;
  view->addSeparator();
  // Goes through the button, so that its checked state changes along with the panel; SaveState
  // reads that state to tell whether the history is open.
  AddAction(view, QStringLiteral("Show &History"), {QKeySequence(Qt::CTRL | Qt::Key_H)},
            [this] { FHistoryButton->click(); });

  QMenu* help = FMenuBar->addMenu(QStringLiteral("&Help"));
  AddAction(help, QStringLiteral("&Keyboard Shortcuts"), {}, [this] {
    std::vector<ShortcutRow> rows = MenuShortcutRows(*FMenuBar);
    // The keys that belong to no menu command.
    const auto key = [](QKeyCombination combination) {
      return QKeySequence(combination).toString(QKeySequence::NativeText);
    };
    rows.push_back({QStringLiteral("Search the whole archive"), key(Qt::CTRL | Qt::Key_K)});
    rows.push_back({QStringLiteral("Tab by its place, the last tab"),
                    key(Qt::CTRL | Qt::Key_1) + QStringLiteral(" to ") + key(Qt::CTRL | Qt::Key_8) +
                        QStringLiteral(", ") + key(Qt::CTRL | Qt::Key_9)});
    ShowKeyboardShortcuts(this, rows);
  });
}

// The palette is in force before the panes are told to show themselves in the theme's colors.
// FTabs is used without a test, so this must not run before the constructor has made the tabs.
void TMainForm::SetTheme(WindowTheme theme) {
  FTheme = theme;
  QApplication::setPalette(ThemePalette(theme, FDesktopPalette));
  for (QAction* item : findChildren<QAction*>())
    if (item->isCheckable() && item->actionGroup() && item->data().isValid())
      item->setChecked(item->data().toInt() == static_cast<int>(theme));
  FNavViewer->ShowInThemeColors();
  for (int index = 0; index < FTabs->Count(); ++index) FTabs->Pane(index).ShowInThemeColors();
}

// The text size is one for the whole window: the navigation pane and each open tab get it at once,
// and ConfigurePane gives it to tabs made later.
void TMainForm::SetTextSize(int points) {
  points = std::clamp(points, WindowState::MinTextSizePoints, WindowState::MaxTextSizePoints);
  FTextSizePoints = points;
  for (QAction* item : FTextSizeChoices->actions())
    item->setChecked(item->property("textSizePoints").toInt() == points);
  FNavViewer->SetTextSize(points);
  for (int index = 0; index < FTabs->Count(); ++index) FTabs->Pane(index).SetTextSize(points);
}

// The value is clamped first, so a percentage read from the INI or reached by stepping stays
// within the limits for the label, the panes and new tabs alike.
void TMainForm::SetZoomPercent(int percent) {
  percent = std::clamp(percent, WindowState::MinZoomPercent, WindowState::MaxZoomPercent);
  // The tab in front and the navigation pane; the other tabs keep their own zoom, and a
  // new tab starts at this one.
  FZoomPercent = percent;
  ShowZoomLabel(percent);
  FNavViewer->SetZoom(percent / 100.0);
  FPageViewer->SetZoom(percent / 100.0);
}

// Asks the pane in front and not FZoomPercent, since a tab may have a zoom of its own. The
// rounding is needed: 1.15 * 100 is a little under 115 in floating point and would be cut to 114.
int TMainForm::ZoomPercent() const {
  return static_cast<int>(std::lround(FPageViewer->Zoom() * 100));
}

void TMainForm::ShowZoomLabel(int percent) {
  // Said only while the page is not at its actual size.
  FZoomLabel->setText(QString::number(percent) + QStringLiteral(" %"));
  FZoomLabel->setVisible(percent != 100);
  // The label's room goes to the status line while it is hidden, so both have to be placed again.
  ButtonPanelResize();
}

// Applies what needs no open archive. The pages and the open history wait for FormCreate, the
// window's place for ShowAsRemembered.
void TMainForm::RestoreState() {
  const WindowState state = WindowState::Read(platform::IniFile(FSettings.iniPath));
  SetZoomPercent(state.zoomPercent);
  if (state.theme != 0) SetTheme(static_cast<WindowTheme>(state.theme));
  if (state.textSizePoints != WindowState::DefaultTextSizePoints) SetTextSize(state.textSizePoints);
  PrintOptions& print = FPageOutput.Options();
  print.marginsMm = QMarginsF(state.printMarginsMm[0], state.printMarginsMm[1],
                              state.printMarginsMm[2], state.printMarginsMm[3]);
  print.scale = state.printScalePercent / 100.0;
  print.headerAndFooter = state.printHeaderAndFooter;
  print.backgrounds = state.printBackgrounds;
  if (state.navWidth) FNavPanel->setFixedWidth(*state.navWidth);
  // Only the width to use is noted; the panel itself is left alone here.
  if (state.historyWidth) FHistoryPanelCurrentWidth = *state.historyWidth;
}

void TMainForm::ShowAsRemembered() {
  const WindowState state = WindowState::Read(platform::IniFile(FSettings.iniPath));
  // The place is set even for a window that is then maximized, so that it has a normal size to
  // return to.
  if (state.geometry) {
    const QRect place(state.geometry->left, state.geometry->top, state.geometry->width,
                      state.geometry->height);
    // A place on a screen that is gone is not restored.
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    // The centre decides. With one screen 1920 pixels wide, a window 800 wide at left 1900 has its
    // centre near 2300 and is not placed there; one hanging over the edge by less than half still
    // is.
    if (screen) setGeometry(place);
  }
  if (state.maximized)
    showMaximized();
  else
    show();
}

// Both closeEvent and the destructor call this; the flag lets the first call win, so the state is
// that of the window as it was closed. The destructor's call serves a window that was never
// closed.
void TMainForm::SaveState() {
  if (FStateSaved) return;
  FStateSaved = true;
  if (!FSettings.writable) return;
  platform::IniFile ini(FSettings.iniPath);
  WindowState state;
  // For a maximized window the normal geometry is the one to keep, since the maximized state is
  // stored separately.
  const QRect place = normalGeometry().isValid() ? normalGeometry() : geometry();
  state.geometry = WindowState::Geometry{place.x(), place.y(), place.width(), place.height()};
  state.maximized = isMaximized();
  state.navWidth = FNavPanel->width();
  state.historyVisible = FHistoryButton->isChecked();
  // A hidden panel's current width is not the one to reopen it with, so the Navigator's remembered
  // width is stored instead.
  state.historyWidth =
      state.historyVisible ? FHistoryPanelCurrentWidth : FNavigator->RememberedHistoryPanelWidth();
  state.zoomPercent = ZoomPercent();
  state.theme = static_cast<int>(FTheme);
  state.textSizePoints = FTextSizePoints;
  const PrintOptions& print = FPageOutput.Options();
  const QMarginsF& margins = print.marginsMm;
  // Left, top, right, bottom: RestoreState hands them to QMarginsF in this same order. The INI
  // holds whole millimetres, and adding 0.5 before the cut rounds them, so 12.7 becomes 13.
  const double sides[4] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
  for (int side = 0; side < 4; ++side)
    state.printMarginsMm[side] =
        std::clamp(static_cast<int>(sides[side] + 0.5), 0, WindowState::MaxPrintMarginMm);
  // Stored as a whole percentage: a scale of 0.85 gives 85.5 before the cut and 85 after it.
  // RestoreState divides by 100 again.
  state.printScalePercent =
      std::clamp(static_cast<int>(print.scale * 100 + 0.5), WindowState::MinPrintScalePercent,
                 WindowState::MaxPrintScalePercent);
  state.printHeaderAndFooter = print.headerAndFooter;
  state.printBackgrounds = print.backgrounds;
  // A single tab is not listed, since the page fields below describe it; FormCreate likewise
  // restores tabs only from a list of two or more.
  if (FTabs->Count() > 1) {
    for (int tab = 0; tab < FTabs->Count(); ++tab)
      if (const auto shown = FTabs->ShownEntry(tab)) {
        // A tab without a page is left out, so the current tab is counted in the saved list: with
        // the second of three tabs empty and the third in front, 1 is stored and not 2.
        if (tab == FTabs->CurrentIndex()) state.currentTab = static_cast<int>(state.tabs.size());
        state.tabs.push_back({shown->Page, shown->Fragment, shown->Position});
      }
  }
  // The front page is written even when the tabs are listed, because FormCreate restores nothing
  // without a page and a matching archive.
  if (const auto entry = FNavigator->CurrentEntry()) {
    state.archive = FNavigator->ArchivePath();
    state.page = entry->Page;
    state.fragment = entry->Fragment;
    state.position = entry->Position;
  }
  state.Write(ini);
}

// Suggests a file name taken from the page: "ref/List.Add.html" loses its folder and its last
// extension and is offered as "List.Add.pdf" in the home folder. Without a page the name is
// "page.pdf".
void TMainForm::ExportPdfDialog() {
  const auto shown = FNavigator->CurrentEntry();
  std::u16string base = shown ? shown->Page : std::u16string(u"page");
  const std::size_t folder = base.find_last_of(u"/\\");
  if (folder != std::u16string::npos) base.erase(0, folder + 1);
  const std::size_t dot = base.rfind(u'.');
  // A dot at the very start is no extension; cutting there would leave an empty name.
  if (dot != std::u16string::npos && dot > 0) base.resize(dot);
  const QString chosen =
      QFileDialog::getSaveFileName(this, QStringLiteral("Export as PDF"),
                                   QDir::home().filePath(ToQString(base) + QStringLiteral(".pdf")),
                                   QStringLiteral("PDF files (*.pdf)"));
  if (chosen.isEmpty()) return;
  const int sheets = FPageOutput.ExportPdf(*FPageViewer, chosen);
  SetStatus(sheets > 0 ? u"Saved " + platform::DecodeUtf8Lenient(std::to_string(sheets)) +
                             (sheets == 1 ? u" page to " : u" pages to ") + chosen.toStdU16String()
                       : u"Could not write " + chosen.toStdU16String());
}

void TMainForm::OpenArchiveDialog() {
  if (FNavigator->Busy()) return;
  const QString start = QString::fromStdString(FNavigator->ArchivePath());
  const QString chosen =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open Help Archive"), start,
                                   QStringLiteral("Zip archives (*.zip);;All files (*)"));
  if (chosen.isEmpty()) return;
  // OpenArchive tests Busy once more, as events go on being handled while the dialog is open and a
  // navigation may have begun.
  OpenArchive(chosen.toStdString());
}

// What belongs to the old page goes first: the waiting highlight, the find bar and the other tabs.
// The bookmarks and the search index come last because both ask the Navigator which archive is
// open now.
void TMainForm::OpenArchive(const std::string& path) {
  if (FNavigator->Busy()) return;
  FPendingHighlight.clear();
  FFindBar->Close();
  // The tabs showed the old archive's pages.
  FTabs->CloseOthers();
  FNavigator->OpenArchiveFile(path);
  NoteShownArchivePage();
  LoadBookmarks();
  StartSearchIndex();
}

// The order matters: zoom, theme and text size are set before the Navigator starts, and the
// bookmarks and the index follow it because they need the archive's path. The last run's pages
// come after that, as they are compared with the archive really opened.
void TMainForm::FormCreate() {
  // The client area takes the design size of the panel, which fills it.
  resize(DesignPanelWidth, DesignPanelHeight);
  RestoreState();
  FNavigator->FormCreate();
  NoteShownArchivePage();
  LoadBookmarks();
  StartSearchIndex();
  const WindowState state = WindowState::Read(platform::IniFile(FSettings.iniPath));
  // A click, so that the button and the Navigator's handler change together.
  if (state.historyVisible) FHistoryButton->click();
  // The pages of the last run, when this run reads the same archive. A page
  // that is no longer there leaves the start page, without a word.
  if (!state.page.empty() && state.archive == FNavigator->ArchivePath() &&
      !FNavigator->ArchiveFailed()) {
    if (state.tabs.size() > 1)
      RestoreTabs(state);
    else
      RestoreShownPage({state.page, state.fragment, state.position});
  }
  // Said once, in the status line and for whoever started the program.
  if (!FSettings.problem.empty()) {
    SetStatus(FSettings.problem);
    SayOnStandardError(FSettings.problem);
  }
  FIdleHandler = platform::Current().Events().AddIdleHandler([this] {
    bool done = false;
    // The Navigator has its turn first: a jump it completes is then no longer pending when the
    // highlight looks, and the words can be marked in the same round.
    FNavigator->AppIdle(done);
    RunPendingHighlight();
  });
}

// When the wanted page is already shown and is the only one in the history, just the scroll
// position is set. Opening it again could add a second entry for the same page.
void TMainForm::RestoreShownPage(const WindowState::TabPage& page) {
  const auto shown = FNavigator->CurrentEntry();
  if (shown && shown->Page == page.page && FNavigator->History().size() == 1) {
    if (page.position) FPageViewer->SetScrollPosition(*page.position);
  } else if (!FNavigator->RestorePage(page.page, page.fragment, page.position)) {
    // Clears whatever message the failed attempt left, so that the start page stands there without
    // one.
    SetStatus({});
  }
}

// The first saved page goes into the tab that exists; each further one gets a new tab. When no
// more tabs can be added, the ones restored so far remain.
void TMainForm::RestoreTabs(const WindowState& state) {
  RestoreShownPage(state.tabs.front());
  for (std::size_t tab = 1; tab < state.tabs.size(); ++tab) {
    if (!FTabs->Add([this](ViewerPageView& made) { ConfigurePane(made); })) break;
    // RestorePage works on the tab in front, so the new tab is brought forward before its page is
    // asked for.
    FTabs->SwitchTo(FTabs->CurrentIndex() + 1);
    const WindowState::TabPage& page = state.tabs[tab];
    if (!FNavigator->RestorePage(page.page, page.fragment, page.position)) {
      // Steps back before closing, so that the tab closed is not the one in front. If the third
      // tab fails, index 1 comes forward and index 2 is closed, and the next page is tried from
      // there.
      FTabs->SwitchTo(FTabs->CurrentIndex() - 1);
      FTabs->Close(FTabs->CurrentIndex() + 1);
      SetStatus({});
    }
  }
  // Tabs that failed leave fewer than were saved, so the stored index is capped: a stored 3 with
  // two tabs left becomes 1.
  FTabs->SwitchTo(std::min(state.currentTab, FTabs->Count() - 1));
}

// The idle handler calls the Navigator, so it is removed before the Navigator shuts down. A zero
// handle means none is registered.
void TMainForm::FormDestroy() {
  if (FIdleHandler != 0) platform::Current().Events().RemoveIdleHandler(FIdleHandler);
  FIdleHandler = 0;
  FNavigator->FormDestroy();
}

// Called again for each archive opened, so that the search pane follows it. A cache folder from
// the options replaces the default one.
void TMainForm::StartSearchIndex() {
  const std::string archivePath = FNavigator->ArchivePath();
  const std::string cacheFolder =
      FOptions.searchCacheFolder.empty() ? search::SearchCacheFolder() : FOptions.searchCacheFolder;
  FSearchPane->IndexArchive(archivePath, FOptions.libraryFolder, cacheFolder);
}

// A result opens like a link to its page and anchor: history, caption and
// the pending jump all as for a click.
void TMainForm::OpenSearchHit(const search::SearchHit& hit) {
  bool handled = false;
  FNavigator->ViewerHotSpotClick(*FPageViewer, hit.Target(), handled);
  // The words are looked for once the page has moved to its anchor, which
  // happens when the window is next idle; a page that did not open gets none.
  const auto shown = FNavigator->CurrentEntry();
  // Emptied when the page did not open, so that an earlier result's words are not marked on
  // whatever page is shown instead.
  FPendingHighlight = shown && shown->Page == hit.Page ? hit.MatchedText : std::u16string();
  FPendingHighlightAnchor = hit.Anchor;
}

// Runs at each idle moment and returns at once unless words are waiting and the page has finished
// its jump.
void TMainForm::RunPendingHighlight() {
  if (FPendingHighlight.empty() || !FNavigator->PageJumpPending().empty()) return;
  const std::u16string words = std::move(FPendingHighlight);
  // A moved-from string has no guaranteed content, and only an empty one says that nothing is left
  // to mark; without this the same words might be sought again.
  FPendingHighlight.clear();
  HighlightSearchMatch(FPageViewer->Viewer(), words, FPendingHighlightAnchor);
}

// Places the buttons from the right edge inwards, each by the one before it. In a panel 537 wide
// Close goes to 537 - 100 - 4 = 433, Forward to 329 and Back to 225.
void TMainForm::ButtonPanelResize() {
  const int panelWidth = FButtonPanel->width();
  FCloseButton->move(panelWidth - FCloseButton->width() - ButtonGap, FCloseButton->y());
  FForwardButton->move(FCloseButton->x() - FForwardButton->width() - ButtonGap,
                       FForwardButton->y());
  FBackButton->move(FForwardButton->x() - FBackButton->width() - ButtonGap, FBackButton->y());
  // The status line takes the room between the History button and Back, less
  // the zoom at its right end while that shows.
  const int zoomWidth = FZoomLabel->isVisibleTo(FButtonPanel) ? ZoomLabelWidth : 0;
  // With Back at 225 and no zoom shown, this is 221 and the status line runs from 112 for 109
  // pixels. With the zoom shown it is 165, which leaves 49. In a narrow window the status line's
  // width stops at 0.
  const int zoomLeft = FBackButton->x() - ButtonGap - zoomWidth;
  FZoomLabel->setGeometry(zoomLeft, ButtonGap, zoomWidth, ButtonHeight);
  const int statusLeft = FHistoryButton->x() + FHistoryButton->width() + 2 * ButtonGap;
  FStatusLabel->setGeometry(statusLeft, ButtonGap,
                            std::max(0, zoomLeft - (zoomWidth > 0 ? ButtonGap : 0) - statusLeft),
                            ButtonHeight);
}

// Being installed on the application, this sees the events of all its objects, so each branch
// first checks the object or the kind of event. Returning true ends the delivery.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FButtonPanel && event->type() == QEvent::Resize) {
    ButtonPanelResize();
  } else if (watched == FHistoryListBox->viewport() &&
             event->type() == QEvent::MouseButtonDblClick) {
    FNavigator->HistoryListBoxDblClick();
  } else if (watched == FHistoryListBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      FNavigator->HistoryListBoxDblClick();
      // Enter is used up here, so the list box does not also act on it.
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonPress) {
    // The mouse's own Back and Forward buttons, wherever the pointer is
    // over this window.
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    // A press can also be sent to a window object that is no widget, for which the cast gives
    // null. The window test keeps presses over dialogs and other windows from turning the pages
    // here.
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((button == Qt::BackButton || button == Qt::ForwardButton) && widget &&
        widget->window() == this) {
      FNavigator->BackForwardButtonClick(button == Qt::BackButton
                                             ? Navigator::HistoryButton::Back
                                             : Navigator::HistoryButton::Forward);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // While an extraction processes events, the handlers below it on the stack
  // still use the window: the Navigator closes it again once they returned.
  if (FNavigator->Busy()) {
    FNavigator->CloseButtonClick();
    event->ignore();
    return;
  }
  // Saved before the window goes, while its place and maximized state are as the user left them.
  SaveState();
  QWidget::closeEvent(event);
}

void TMainForm::SetCaption(const std::u16string& caption) {
  setWindowTitle(ToQString(caption));
  // The caption changes with the page shown: the tab takes its title.
  if (FFindBar) FFindBar->PageShown();
  // The tabs are made after the Navigator, so a caption set in between has no tab to go to.
  if (!FTabs) return;
  const auto shown = FNavigator->CurrentEntry();
  FTabs->SetCurrentCaption(shown ? ToQString(shown->Title.empty() ? shown->Page : shown->Title)
                                 : QString());
}

// Shared by the navigation pane and the page panes. The handlers refer to the pane they are stored
// in, so they last no longer than it does.
void TMainForm::ConfigureHoverAndMenu(ViewerPageView& pane) {
  pane.OnLinkHover = [this, &pane](const std::u16string& link) { ShowLinkTarget(pane, link); };
  pane.OnContextMenu = [this, &pane](const std::u16string& link, QPoint at) {
    ShowContextMenu(pane, link, at);
  };
}

// Each page pane passes through here, the first from the constructor and the later ones as
// PageTabs adds them, so a setting that new tabs should share belongs here.
void TMainForm::ConfigurePane(ViewerPageView& pane) {
  pane.SetResources(FResources.get());
  pane.OnZoomWheel = FNavViewer->OnZoomWheel;
  pane.SetZoom(FZoomPercent / 100.0);
  pane.SetTextSize(FTextSizePoints);
  ConfigureHoverAndMenu(pane);
  pane.OnOpenInNewTab = [this](const std::u16string& link) { OpenInNewTab(link); };
  // The pane goes along with the request, since a page in any tab may ask for a refresh, not just
  // the one in front.
  pane.Viewer().OnMetaRefresh = [this, &pane](int delaySeconds, const std::u16string& url) {
    FRedirect->Request(pane, delaySeconds, url);
  };
}

// Adds a tab, moves to it and opens the link there as a click would. False means that no tab was
// gained: the Navigator is busy, the archive failed, the tab could not be added or the page did
// not open.
bool TMainForm::OpenInNewTab(const std::u16string& link) {
  if (FNavigator->Busy() || FNavigator->ArchiveFailed()) return false;
  // Web and mail links go to the desktop as a plain click sends them.
  if (Navigator::IsExternalLink(link)) {
    bool handled = false;
    FNavigator->ViewerHotSpotClick(*FPageViewer, link, handled);
    return true;
  }
  std::u16string target = link.empty() ? std::u16string(u"Overview.html") : link;
  // An anchor alone needs its page's name, as the new tab shows no page yet: "#remarks" on
  // List.html becomes "List.html#remarks". Without a current page it cannot be resolved.
  if (target.front() == u'#') {
    const auto shown = FNavigator->CurrentEntry();
    if (!shown) return false;
    target = shown->Page + target;
  }
  ViewerPageView* pane = FTabs->Add([this](ViewerPageView& made) { ConfigurePane(made); });
  if (!pane) return false;
  const int from = FTabs->CurrentIndex();
  // The switch comes before the click, so that the current entry checked below is the new tab's
  // and not that of the tab the link was in.
  FTabs->SwitchTo(from + 1);
  bool handled = false;
  FNavigator->ViewerHotSpotClick(*pane, target, handled);
  // A page that could not be read leaves no empty tab behind, and the
  // status line says why over the tab it was asked from.
  if (!FNavigator->CurrentEntry()) {
    // Copied before the tab is left, so that a status set during the switch cannot replace the
    // reason.
    const std::u16string status = FStatusText;
    FTabs->SwitchTo(from);
    FTabs->Close(from + 1);
    SetStatus(status);
    return false;
  }
  return true;
}

void TMainForm::FillBookmarksMenu(QMenu* menu) {
  // The commands stay (their keys work with the menu closed); the list of
  // bookmarks after them is made anew each time the menu opens.
  if (menu->actions().isEmpty()) {
    AddAction(menu, QStringLiteral("&Bookmark This Page"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
              [this] { BookmarkShownPage(); });
    AddAction(menu, QStringLiteral("&Manage Bookmarks..."),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)}, [this] {
                BookmarksDialog dialog(
                    *FBookmarks, [this](std::size_t index) { OpenBookmark(index); }, this);
                dialog.exec();
              });
    menu->addSeparator();
  }
  const QList<QAction*> actions = menu->actions();
  // Index 3 is the first place after the two commands and the separator; a command added above
  // must raise it, or the separator and the commands would be deleted with the list.
  for (qsizetype i = 3; i < actions.size(); ++i) {
    menu->removeAction(actions[i]);
    delete actions[i];
  }
  // Null while BuildMenu runs, since the bookmarks are loaded only after an archive was opened.
  if (!FBookmarks) return;
  const std::vector<Bookmark>& entries = FBookmarks->Entries();
  // A menu shows the first ones; the dialog has them all.
  constexpr std::size_t MenuEntries = 40;
  for (std::size_t index = 0; index < entries.size() && index < MenuEntries; ++index) {
    QAction* item = menu->addAction(ToQString(entries[index].title));
    // The place in the list is captured and not the bookmark. It holds because the menu is filled
    // anew at each opening, and OpenBookmark checks the range all the same.
    connect(item, &QAction::triggered, this, [this, index] { OpenBookmark(index); });
  }
}

// Bookmarks are kept beside the INI, in a file chosen by the archive's path, so they are loaded
// again for each archive. The folder keeps its slash: "/opt/norlo/NORLOAPILoader.ini" gives
// "/opt/norlo/". With no writable folder the path is empty.
void TMainForm::LoadBookmarks() {
  std::string folder;
  if (FSettings.writable) {
    folder = FSettings.iniPath.substr(0, FSettings.iniPath.find_last_of('/') + 1);
  }
  FBookmarks = std::make_unique<Bookmarks>(
      folder.empty() ? std::string() : Bookmarks::FileFor(folder, FNavigator->ArchivePath()));
}

bool TMainForm::BookmarkShownPage() {
  const auto shown = FNavigator->CurrentEntry();
  if (!shown) return false;
  const std::u16string title = shown->Title.empty() ? shown->Page : shown->Title;
  // Add tells whether the bookmark was stored for later runs. When it was not, the bookmark still
  // counts for this one, so the method returns true either way.
  const bool kept = FBookmarks->Add({title, shown->Page, shown->Fragment, shown->Position});
  SetStatus(kept ? u"Bookmarked: " + title : u"The bookmark is kept for this run only");
  return true;
}

bool TMainForm::OpenBookmark(std::size_t index) {
  if (!FBookmarks || index >= FBookmarks->Entries().size()) return false;
  // A copy, because opening a page can process events, and the list might change under a reference
  // meanwhile.
  const Bookmark mark = FBookmarks->Entries()[index];
  if (FNavigator->RestorePage(mark.page, mark.fragment, mark.position)) return true;
  // A busy Navigator refuses for another reason, so only an idle one lets the page be called
  // missing.
  if (!FNavigator->Busy()) SetStatus(u"Not in this archive: " + mark.page);
  return false;
}

// The new pane is noted first, because ZoomPercent reads it below. A highlight still waiting was
// meant for the page left behind, and so was the link under the pointer.
void TMainForm::TabSwitched(ViewerPageView& pane) {
  FPageViewer = &pane;
  FPendingHighlight.clear();
  FFindBar->SetViewer(pane.Viewer(), pane.FindState());
  // The zoom is the tab's own.
  ShowZoomLabel(ZoomPercent());
  FHoveredLink.clear();
  ShowStatusLine();
}

void TMainForm::AddHistoryItem(const std::u16string& title, const std::u16string& page) {
  // Passing the list box to the constructor appends the item and makes the list its owner.
  auto* item = new QListWidgetItem(ToQString(title), FHistoryListBox);
  item->setToolTip(ToQString(page));
}

void TMainForm::ClearHistoryItems() {
  FHistoryListBox->clear();
}

void TMainForm::SetHistoryItem(int index, const std::u16string& title, const std::u16string& page) {
  // An index outside the list gives null, and the call then changes nothing.
  if (QListWidgetItem* item = FHistoryListBox->item(index)) {
    item->setText(ToQString(title));
    item->setToolTip(ToQString(page));
  }
}

void TMainForm::RemoveHistoryItem(int index) {
  // takeItem hands the item over to the caller, who must delete it. For an index outside the list
  // it gives null, and deleting that does nothing.
  delete FHistoryListBox->takeItem(index);
}

void TMainForm::SelectHistoryItem(int index) {
  if (index >= 0 && index < FHistoryListBox->count()) FHistoryListBox->setCurrentRow(index);
}

int TMainForm::SelectedHistoryItem() const {
  // Looks at the selection and not at the current row, which can exist without being selected; -1
  // means that nothing is.
  const QList<QListWidgetItem*> selected = FHistoryListBox->selectedItems();
  return selected.isEmpty() ? -1 : FHistoryListBox->row(selected.front());
}

int TMainForm::HistoryPanelWidth() const {
  return FHistoryPanelCurrentWidth;
}

// Field and widget are set together, as the width is later read back from the field.
void TMainForm::SetHistoryPanelWidth(int width) {
  FHistoryPanelCurrentWidth = width;
  FHistoryPanel->setFixedWidth(width);
}

void TMainForm::SetHistoryButtonCaption(const std::u16string& caption) {
  FHistoryButton->setText(ToQString(caption));
}

void TMainForm::SetBackEnabled(bool enabled) {
  FBackButton->setEnabled(enabled);
}

void TMainForm::SetForwardEnabled(bool enabled) {
  FForwardButton->setEnabled(enabled);
}

// The text is stored even while a link is under the pointer, and shows once the pointer leaves it.
void TMainForm::SetStatus(const std::u16string& text) {
  FStatusText = text;
  ShowStatusLine();
}

void TMainForm::ShowLinkTarget(ViewerPageView& pane, const std::u16string& link) {
  // An anchor of the page names the page it is on; archive links are
  // member names as written, web and mail links their address.
  FHoveredLink = link;
  // Only the pane in front shows the current entry's page. An anchor in the navigation pane is
  // therefore left as written instead of being put on the wrong page.
  if (!link.empty() && link.front() == u'#' && &pane == FPageViewer) {
    if (const auto shown = FNavigator->CurrentEntry()) FHoveredLink = shown->Page + link;
  }
  ShowStatusLine();
}

void TMainForm::ShowStatusLine() {
  // A hovered link covers the status without erasing it; an empty link brings the stored text
  // back.
  const std::u16string& text = FHoveredLink.empty() ? FStatusText : FHoveredLink;
  FStatusLabel->setText(ToQString(text));
  FStatusLabel->setToolTip(ToQString(text));
}

void TMainForm::ShowContextMenu(ViewerPageView& pane, const std::u16string& link,
                                QPoint globalPosition) {
  PageContextMenuCommands commands;
  const int count = static_cast<int>(FNavigator->History().size());
  // Worked out from the history and not from the buttons, which may lag behind. With three entries
  // and index 2, going back is possible and going forward is not, as 2 < 2 fails; the signed count
  // keeps count - 1 right for an empty history.
  commands.canGoBack = !FNavigator->ArchiveFailed() && FNavigator->HistoryIndex() > 0;
  commands.canGoForward = !FNavigator->ArchiveFailed() && FNavigator->HistoryIndex() < count - 1;
  commands.back = [this] { FNavigator->BackForwardButtonClick(Navigator::HistoryButton::Back); };
  commands.forward = [this] {
    FNavigator->BackForwardButtonClick(Navigator::HistoryButton::Forward);
  };
  commands.reload = [this] { FNavigator->Reload(); };
  commands.find = [this] { FFindBar->Open(); };
  commands.openInNewTab = [this](const std::u16string& url) { OpenInNewTab(url); };
  commands.bookmark = [this] { BookmarkShownPage(); };
  commands.openOutside = [this](const std::u16string& url) {
    bool handled = false;
    FNavigator->ViewerHotSpotClick(*FPageViewer, url, handled);
  };
  // popup does not wait for the menu to close, so an earlier one may still be open and is closed
  // before the next is made.
  if (FContextMenu) FContextMenu->close();
  FContextMenu = CreatePageContextMenu(pane, link, commands, this);
  FContextMenu->popup(globalPosition);
}

// Called after each attempt to open an archive. The flag is only set here and not cleared, so a
// later failure does not take it back.
void TMainForm::NoteShownArchivePage() {
  if (FNavigator->CurrentEntry()) FShownArchivePage = true;
}

void TMainForm::ShowError(const std::u16string& text) {
  FShownErrors.push_back(text);
  // Also for whoever started the program, who may see no window at all.
  SayOnStandardError(text);
  // An unattended run has nobody to dismiss a message box; the recorded text and standard error
  // have to do.
  if (FOptions.unattended) return;
  // Shown once the event loop runs, over the window rather than before it.
  QTimer::singleShot(0, this, [text] {
    platform::MessageBoxRequest request;
    request.caption = DesignCaption;
    request.text = text;
    request.icon = platform::MessageBoxIcon::Error;
    platform::Current().DialogBoxes().ShowMessageBox(request);
  });
}

bool TMainForm::OpenExternal(const std::u16string& url) {
  return platform::Current().OpenExternalUrl(url);
}

// Goes through closeEvent, so the state is saved, and the close is put off while the Navigator is
// busy.
void TMainForm::CloseWindow() {
  close();
}

}  // namespace norlo
