#include "app/Navigator.h"

#include "app/FailureReport.h"
#include "app/MailLink.h"
#include "app/PageStartDecoder.h"
#include "platform/AsciiCase.h"
#include "platform/IniFile.h"
#include "search/ArchiveStartPages.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace norlo {

namespace {

// The archive's start pages as the search index names them, in the window's UTF-16.
std::u16string Widened(std::string_view Ascii) {
  return std::u16string(Ascii.begin(), Ascii.end());
}
const std::u16string IndexPage = Widened(search::IndexPageName);
const std::u16string NavigationPage = Widened(search::NavigationPageName);
const std::u16string OverviewPage = u"Overview.html";
const std::string ArchiveName = "Norlo_API.zip";
const std::string IniName = "NORLOAPILoader.ini";
const std::string IniSection = "APIPath";
const std::string IniKey = "APIPath";

bool EndsWithDelimiter(const std::string& path) {
  return !path.empty() && path.back() == '/';
}

// 1-based position of `what` in `text`, 0 when absent.
std::size_t Pos(const std::u16string& what, const std::u16string& text) {
  const auto at = text.find(what);
  return at == std::u16string::npos ? 0 : at + 1;
}

bool IsAsciiLetter(char16_t ch) {
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// The scheme of a URL ("http" in "http://x"), empty when the target has none.
// A single letter before the colon is a drive letter, not a scheme.
std::u16string SchemeOf(const std::u16string& target) {
  const auto colon = target.find(u':');
  if (colon == std::u16string::npos || colon < 2 || !IsAsciiLetter(target[0])) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    const char16_t ch = target[i];
    if (!IsAsciiLetter(ch) && !(ch >= u'0' && ch <= u'9') && ch != u'+' && ch != u'-' && ch != u'.')
      return {};
  }
  return platform::AsciiLowerCase(std::u16string_view(target).substr(0, colon));
}

}  // namespace

Navigator::Operation::Operation(Navigator& owner) : FOwner(owner) {
  ++FOwner.FOperationDepth;
}

Navigator::Operation::~Operation() {
  if (--FOwner.FOperationDepth != 0) return;
  if (FOwner.FClosePending) {
    FOwner.FClosePending = false;
    FOwner.FPendingSteps = 0;
    FOwner.FForm.CloseWindow();
    return;
  }
  if (FOwner.FPendingSteps != 0) {
    const int steps = std::exchange(FOwner.FPendingSteps, 0);
    FOwner.StepThroughHistory(steps);
  }
}

Navigator::Navigator(HelpArchive& archive, PageView& navViewer, PageView& pageViewer,
                     MainFormView& form, std::string exeFolder)
    : FArchive(archive),
      FNavViewer(navViewer),
      FPageViewer(&pageViewer),
      FForm(form),
      FExeFolder(std::move(exeFolder)) {
  if (!EndsWithDelimiter(FExeFolder)) FExeFolder += '/';
  FSettingsIni = FExeFolder + IniName;
  // One handler serves both panes and always loads into the right one.
  AttachPane(FNavViewer);
  AttachPane(pageViewer);
}

void Navigator::SetArchiveOverride(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute =
      path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, error);
  FArchiveOverride = error ? path : absolute.string();
}

void Navigator::FormCreate() {
  Operation op(*this);
  SetHistoryVisible(false);
  FHistoryList.clear();
  FHistoryIndex = 0;
  FArchive.SetActive(false);
  FAPIPath = ReadAPIPath();
  LoadTitleCaption();
  LoadStartPages();
}

void Navigator::FormDestroy() {
  if (FArchive.Active()) FArchive.SetActive(false);
  FHistoryList.clear();
}

void Navigator::OpenArchiveFile(const std::string& path) {
  if (Busy()) return;
  Operation op(*this);
  SetArchiveOverride(path);
  FArchive.SetActive(false);
  FArchiveFailed = false;
  FHistoryList.clear();
  FHistoryIndex = 0;
  FPageJumpPending.clear();
  FForm.ClearHistoryItems();
  FCaption.clear();
  FForm.SetCaption(DesignCaption);
  FForm.SetStatus({});
  FNavViewer.Clear();
  FPageViewer->Clear();
  FNavViewer.ForgetResources();
  FPageViewer->ForgetResources();
  LoadTitleCaption();
  LoadStartPages();
}

std::string Navigator::ReadAPIPath() {
  // The user's own settings name the folder when they do; else the INI
  // beside the program, which an installation may ship read-only.
  const std::string programIni = FExeFolder + IniName;
  std::error_code error;
  platform::IniFile settings(FSettingsIni);
  std::string value;
  if (settings.ValueExists(IniSection, IniKey)) {
    value = settings.ReadString(IniSection, IniKey, FExeFolder);
  } else if (FSettingsIni != programIni && std::filesystem::exists(programIni, error)) {
    value = platform::IniFile(programIni).ReadString(IniSection, IniKey, FExeFolder);
  } else {
    value = FExeFolder;
    if (!std::filesystem::exists(FSettingsIni, error))
      settings.WriteString(IniSection, IniKey, value);
  }
  // The archive name is appended by plain concatenation, so a folder typed
  // without its trailing delimiter still has to name the folder. An empty
  // value stays empty: the archive is then looked for in the current folder.
  if (!value.empty() && !EndsWithDelimiter(value)) value += '/';
  return value;
}

std::string Navigator::ArchivePath() const {
  return FArchiveOverride.empty() ? FAPIPath + ArchiveName : FArchiveOverride;
}

bool Navigator::OpenArchive() {
  if (FArchiveFailed) return false;
  if (FArchive.Active()) return true;
  const std::string path = ArchivePath();
  FArchive.SetZipFileName(path);
  FArchive.SetActive(true);
  if (!FArchive.DirectoryLoaded()) {
    ReportFailure(u"The help archive could not be opened",
                  DescribeArchiveOpenFailure(path, FArchive.LastErrorText()));
    return false;
  }
  return true;
}

void Navigator::ReportFailure(const std::u16string& heading, const std::u16string& text) {
  // Said once: nothing more is extracted in this start, so no later
  // operation can fail again and repeat it.
  FArchiveFailed = true;
  const std::u16string message = text + u"\n\n" + ChooseAnotherArchiveHint + u".";
  const std::string page = FailurePageHtml(heading, message);
  FPageViewer->Clear();
  FPageViewer->SetMemberName({});
  FPageViewer->LoadFromStream(
      std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size()), {});
  FForm.SetStatus(heading);
  FForm.ShowError(message);
}

std::optional<std::span<const std::uint8_t>> Navigator::Extract(const std::u16string& name) {
  if (!OpenArchive()) return std::nullopt;
  auto stream = FArchive.ExtractFileToStream(name);
  if (!stream) {
    if (const auto library = FArchive.LibraryFailure())
      ReportFailure(u"The pages cannot be read", *library);
  }
  return stream;
}

std::u16string Navigator::TitleFromPageStart(std::span<const std::uint8_t> bytes) {
  const std::u16string text = DecodePageStart(bytes, TitleProbeBytes);
  const std::size_t start = Pos(u"<title>", text) + 7;
  const std::size_t end = Pos(u"</title>", text);
  if (end <= start) return {};
  return text.substr(start - 1, end - start);
}

bool Navigator::IsExternalLink(const std::u16string& target) {
  const std::u16string scheme = SchemeOf(target);
  return scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"ftp";
}

void Navigator::LoadTitleCaption() {
  Operation op(*this);
  const auto stream = Extract(IndexPage);
  if (!stream || stream->empty()) return;
  FCaption = TitleFromPageStart(*stream);
  FForm.SetCaption(FCaption);
}

std::u16string Navigator::EntryLabel(const HistoryEntry& entry) {
  const std::u16string& name = entry.Title.empty() ? entry.Page : entry.Title;
  return entry.Fragment.empty() ? name : name + u" #" + entry.Fragment;
}

void Navigator::AppendHistory(HistoryEntry entry) {
  if (FHistoryList.size() >= MaxHistoryEntries) {
    FHistoryList.erase(FHistoryList.begin());
    FForm.RemoveHistoryItem(0);
    if (FHistoryIndex > 0) --FHistoryIndex;
  }
  FForm.AddHistoryItem(EntryLabel(entry), entry.Page);
  FHistoryList.push_back(std::move(entry));
}

void Navigator::LoadStartPages() {
  Operation op(*this);
  if (const auto nav = Extract(NavigationPage)) {
    FNavViewer.SetMemberName(NavigationPage);
    FNavViewer.LoadFromStream(*nav, {});
  }
  if (FArchiveFailed) return;
  const auto overview = Extract(OverviewPage);
  if (!overview) {
    if (!FArchiveFailed) FForm.SetStatus(UnreadPageStatus(OverviewPage));
    return;
  }
  FPageViewer->SetMemberName(OverviewPage);
  FPageViewer->LoadFromStream(*overview, {});
  AppendHistory({OverviewPage, {}, FPageViewer->DocumentTitle(), std::nullopt, {}});
  FHistoryIndex = static_cast<int>(FHistoryList.size()) - 1;
  ShowCurrentEntryInWindow();
}

bool Navigator::ShowsEntry() const {
  return !FArchiveFailed && FHistoryIndex >= 0 &&
         FHistoryIndex < static_cast<int>(FHistoryList.size());
}

std::vector<std::u16string> Navigator::HistoryPages() const {
  std::vector<std::u16string> pages;
  for (const HistoryEntry& entry : FHistoryList) pages.push_back(entry.Page);
  return pages;
}

std::optional<HistoryEntry> Navigator::CurrentEntry() const {
  if (!ShowsEntry()) return std::nullopt;
  HistoryEntry entry = FHistoryList[FHistoryIndex];
  entry.Position = FPageViewer->ScrollPosition();
  return entry;
}

void Navigator::ShowCurrentEntryInWindow() {
  const std::u16string& page = FHistoryList[FHistoryIndex].Page;
  FForm.SetCaption(FCaption.empty() ? page : FCaption + u" - " + page);
  FForm.SelectHistoryItem(FHistoryIndex);
  FForm.SetStatus({});
}

void Navigator::RememberPosition() {
  if (!ShowsEntry()) return;
  FHistoryList[FHistoryIndex].Position = FPageViewer->ScrollPosition();
  FHistoryList[FHistoryIndex].Forms = FPageViewer->FormData();
}

bool Navigator::ShowPage(const std::u16string& page) {
  const auto stream = Extract(page);
  if (!stream) {
    if (!FArchiveFailed) FForm.SetStatus(UnreadPageStatus(page));
    return false;
  }
  FPageViewer->Clear();
  FPageViewer->SetMemberName(page);
  FPageViewer->LoadFromStream(*stream, {});
  return true;
}

std::u16string Navigator::UnreadPageStatus(const std::u16string& page) const {
  // A page the archive holds but could not give whole is not called missing.
  if (const auto failure = FArchive.ReadFailure())
    return u"Could not read " + page + u": " + *failure;
  return u"Not in this archive: " + page;
}

void Navigator::ViewerHotSpotClick(PageView& Sender, const std::u16string& SRC, bool& Handled) {
  // A click while a page is being extracted would find the component busy;
  // it is dropped rather than recorded for a page that never shows.
  if (Busy()) {
    Handled = true;
    return;
  }
  Operation op(*this);
  const std::size_t P = Pos(u"#", SRC);
  // A target that is only a fragment scrolls the pane that was clicked; in
  // the page pane the jump is recorded, as a link to another page is.
  Handled = P != 1;
  if (P == 1 && &Sender == FPageViewer && SRC.size() > 1) RecordAnchorJump(SRC.substr(1));
  if (P == 1 || SRC.empty()) return;
  const std::u16string page = P > 1 ? SRC.substr(0, P - 1) : SRC;
  const std::u16string fragment = P > 1 ? SRC.substr(P) : std::u16string();
  if (IsExternalLink(SRC)) {
    const std::u16string target = SafeMailLink(SRC);
    FForm.SetStatus(FForm.OpenExternal(target) ? u"Opened outside: " + target
                                               : u"No program to open " + target);
    return;
  }
  RememberPosition();
  ShowNewEntry(page, fragment, std::nullopt);
}

bool Navigator::ShowNewEntry(const std::u16string& page, const std::u16string& fragment,
                             std::optional<int> position) {
  if (!ShowPage(page)) return false;
  if (FHistoryList.empty() || FHistoryList.back().Page != page ||
      FHistoryList.back().Fragment != fragment)
    AppendHistory({page, fragment, FPageViewer->DocumentTitle(), std::nullopt, {}});
  // A new page always goes at the end: the entries after the current one are
  // kept, and a link followed after going back jumps the index to the end.
  FHistoryIndex = static_cast<int>(FHistoryList.size()) - 1;
  HistoryEntry& entry = FHistoryList.back();
  entry.Fragment = fragment;
  entry.Position.reset();
  entry.Forms.clear();
  // The jump belongs to the page just shown; one left pending for a page
  // that was replaced before the idle pass would scroll the wrong page.
  FPageJumpPending.clear();
  if (position)
    FPageViewer->SetScrollPosition(*position);
  else if (!fragment.empty())
    FPageJumpPending = u"#" + fragment;
  ShowCurrentEntryInWindow();
  return true;
}

bool Navigator::FollowRedirect(const std::u16string& link) {
  if (Busy() || !ShowsEntry() || IsExternalLink(link)) return false;
  Operation op(*this);
  const std::size_t P = Pos(u"#", link);
  const std::u16string page = P > 0 ? link.substr(0, P - 1) : link;
  const std::u16string fragment = P > 0 ? link.substr(P) : std::u16string();
  if (page.empty() || !ShowPage(page)) return false;
  HistoryEntry& entry = FHistoryList[FHistoryIndex];
  entry = {page, fragment, FPageViewer->DocumentTitle(), std::nullopt, {}};
  FForm.SetHistoryItem(FHistoryIndex, EntryLabel(entry), page);
  FPageJumpPending = fragment.empty() ? std::u16string() : u"#" + fragment;
  ShowCurrentEntryInWindow();
  return true;
}

void Navigator::RecordAnchorJump(const std::u16string& fragment) {
  if (!ShowsEntry()) return;
  RememberPosition();
  const HistoryEntry& shown = FHistoryList[FHistoryIndex];
  HistoryEntry jump{shown.Page, fragment, shown.Title, std::nullopt, {}};
  const HistoryEntry& last = FHistoryList.back();
  if (last.Page != jump.Page || last.Fragment != jump.Fragment) AppendHistory(std::move(jump));
  FHistoryIndex = static_cast<int>(FHistoryList.size()) - 1;
  FHistoryList.back().Position.reset();
  FPageJumpPending.clear();
  ShowCurrentEntryInWindow();
}

void Navigator::GoToEntry(int index) {
  RememberPosition();
  // A copy: the entry is read again after the extraction, which may process events.
  const std::u16string page = FHistoryList[index].Page;
  // Another place on the page shown only scrolls; the page is not read again.
  const bool samePage = ShowsEntry() && FHistoryList[FHistoryIndex].Page == page;
  if (!samePage && !ShowPage(page)) {
    FForm.SelectHistoryItem(FHistoryIndex);
    return;
  }
  FHistoryIndex = index;
  const HistoryEntry& entry = FHistoryList[index];
  FPageJumpPending.clear();
  // Values typed into the page's forms come back with it, before it moves.
  if (!samePage && !entry.Forms.empty()) FPageViewer->SetFormData(entry.Forms);
  if (entry.Position)
    FPageViewer->SetScrollPosition(*entry.Position);
  else if (!entry.Fragment.empty())
    FPageJumpPending = u"#" + entry.Fragment;
  ShowCurrentEntryInWindow();
}

void Navigator::BackForwardButtonClick(HistoryButton Sender) {
  const int step = Sender == HistoryButton::Back ? -1 : 1;
  // A press that arrives while a page is being extracted is not lost: it
  // is taken once the extraction has returned.
  if (Busy()) {
    FPendingSteps += step;
    return;
  }
  StepThroughHistory(step);
}

void Navigator::StepThroughHistory(int steps) {
  Operation op(*this);
  const int count = static_cast<int>(FHistoryList.size());
  int target = FHistoryIndex;
  if (count > 0 && FHistoryIndex < count) target = std::clamp(FHistoryIndex + steps, 0, count - 1);
  if (target != FHistoryIndex && !FArchiveFailed)
    GoToEntry(target);
  else
    FForm.SelectHistoryItem(FHistoryIndex);
}

void Navigator::HistoryListBoxDblClick() {
  if (Busy()) return;
  Operation op(*this);
  const int selected = FForm.SelectedHistoryItem();
  if (selected < 0 || selected >= static_cast<int>(FHistoryList.size()) || FArchiveFailed) return;
  GoToEntry(selected);
}

void Navigator::Reload() {
  if (Busy() || !ShowsEntry()) return;
  Operation op(*this);
  const int position = FPageViewer->ScrollPosition();
  const PageView::FormValues forms = FPageViewer->FormData();
  const std::u16string page = FHistoryList[FHistoryIndex].Page;
  if (!ShowPage(page)) return;
  if (!forms.empty()) FPageViewer->SetFormData(forms);
  FPageViewer->SetScrollPosition(position);
  FHistoryList[FHistoryIndex].Title = FPageViewer->DocumentTitle();
  FForm.SetStatus({});
}

bool Navigator::RestorePage(const std::u16string& page, const std::u16string& fragment,
                            std::optional<int> position) {
  if (Busy() || FArchiveFailed || page.empty() || IsExternalLink(page)) return false;
  Operation op(*this);
  RememberPosition();
  return ShowNewEntry(page, fragment, position);
}

void Navigator::AttachPane(PageView& pane) {
  pane.SetOnHotSpotClick([this](PageView& Sender, const std::u16string& SRC, bool& Handled) {
    ViewerHotSpotClick(Sender, SRC, Handled);
  });
}

Navigator::TabHistory Navigator::SwitchTab(PageView& pane, TabHistory history) {
  RememberPosition();
  TabHistory left{std::move(FHistoryList), FHistoryIndex, std::move(FPageJumpPending)};
  FHistoryList = std::move(history.entries);
  FHistoryIndex = history.index;
  FPageJumpPending = std::move(history.jumpPending);
  FPendingSteps = 0;
  FPageViewer = &pane;
  FForm.ClearHistoryItems();
  for (const HistoryEntry& entry : FHistoryList)
    FForm.AddHistoryItem(EntryLabel(entry), entry.Page);
  if (ShowsEntry()) {
    ShowCurrentEntryInWindow();
  } else {
    FForm.SetCaption(FCaption.empty() ? std::u16string(DesignCaption) : FCaption);
    FForm.SetStatus({});
  }
  return left;
}

void Navigator::SetHistoryVisible(bool Show) {
  if (Show) {
    FForm.SetHistoryPanelWidth(FHistoryPanelWidth);
  } else {
    FHistoryPanelWidth = FForm.HistoryPanelWidth();
    FForm.SetHistoryPanelWidth(1);
  }
}

void Navigator::HistoryButtonClick(bool buttonDown) {
  SetHistoryVisible(buttonDown);
  FForm.SetHistoryButtonCaption(buttonDown ? u"Hide History" : u"Show History");
  FForm.SelectHistoryItem(FHistoryIndex);
}

void Navigator::CloseButtonClick() {
  if (FOperationDepth > 0)
    FClosePending = true;
  else
    FForm.CloseWindow();
}

void Navigator::AppIdle(bool& Done) {
  const int count = static_cast<int>(FHistoryList.size());
  FForm.SetBackEnabled(FHistoryIndex > 0 && !FArchiveFailed);
  FForm.SetForwardEnabled(FHistoryIndex < count - 1 && !FArchiveFailed);
  if (!FPageJumpPending.empty()) {
    // Emptied first: PositionTo may process events that call back in here.
    const std::u16string jump = std::move(FPageJumpPending);
    FPageJumpPending.clear();
    FPageViewer->PositionTo(jump);
  }
  Done = true;
}

}  // namespace norlo
