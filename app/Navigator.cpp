#include "app/Navigator.h"

#include "app/PageStartDecoder.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <filesystem>

namespace norlo {

namespace {

const std::u16string IndexPage = u"NorloAPI_Index.html";
const std::u16string NavigationPage = u"NavigationFrame.html";
const std::u16string OverviewPage = u"Overview.html";
const std::string ArchiveName = "Norlo_API.zip";
const std::string IniName = "NORLOAPILoader.ini";
const std::string IniSection = "APIPath";
const std::string IniKey = "APIPath";

bool EndsWithDelimiter(const std::string& path)
{
    return !path.empty() && path.back() == '/';
}

// 1-based position of `what` in `text`, 0 when absent.
std::size_t Pos(const std::u16string& what, const std::u16string& text)
{
    const auto at = text.find(what);
    return at == std::u16string::npos ? 0 : at + 1;
}

} // namespace

Navigator::Operation::Operation(Navigator& owner) : FOwner(owner)
{
    ++FOwner.FOperationDepth;
}

Navigator::Operation::~Operation()
{
    if (--FOwner.FOperationDepth == 0 && FOwner.FClosePending) {
        FOwner.FClosePending = false;
        FOwner.FForm.CloseWindow();
    }
}

Navigator::Navigator(HelpArchive& archive, PageView& navViewer, PageView& pageViewer,
                     MainFormView& form, std::string exeFolder)
    : FArchive(archive), FNavViewer(navViewer), FPageViewer(pageViewer), FForm(form),
      FExeFolder(std::move(exeFolder))
{
    if (!EndsWithDelimiter(FExeFolder))
        FExeFolder += '/';
    // One handler serves both panes and always loads into the right one.
    const auto hotSpotClick = [this](PageView& Sender, const std::u16string& SRC, bool& Handled) {
        ViewerHotSpotClick(Sender, SRC, Handled);
    };
    FNavViewer.SetOnHotSpotClick(hotSpotClick);
    FPageViewer.SetOnHotSpotClick(hotSpotClick);
}

void Navigator::FormCreate()
{
    Operation op(*this);
    SetHistoryVisible(false);
    FHistoryList.clear();
    FHistoryIndex = 0;
    FArchive.SetActive(false);
    FAPIPath = ReadAPIPath();
    LoadTitleCaption();
    LoadStartPages();
}

void Navigator::FormDestroy()
{
    if (FArchive.Active())
        FArchive.SetActive(false);
    FHistoryList.clear();
}

std::string Navigator::ReadAPIPath()
{
    const std::string iniPath = FExeFolder + IniName;
    std::error_code error;
    const bool existed = std::filesystem::exists(iniPath, error);
    platform::IniFile ini(iniPath);
    std::string value = ini.ReadString(IniSection, IniKey, FExeFolder);
    if (!existed)
        ini.WriteString(IniSection, IniKey, value);
    // The archive name is appended by plain concatenation, so a folder typed
    // without its trailing delimiter still has to name the folder. An empty
    // value stays empty: the archive is then looked for in the current folder.
    if (!value.empty() && !EndsWithDelimiter(value))
        value += '/';
    return value;
}

void Navigator::OpenArchive()
{
    if (FArchive.Active())
        return;
    FArchive.SetZipFileName(FAPIPath + ArchiveName);
    FArchive.SetActive(true);
}

std::u16string Navigator::TitleFromPageStart(std::span<const std::uint8_t> bytes)
{
    const std::u16string text = DecodePageStart(bytes, TitleProbeBytes);
    const std::size_t start = Pos(u"<title>", text) + 7;
    const std::size_t end = Pos(u"</title>", text);
    if (end <= start)
        return {};
    return text.substr(start - 1, end - start);
}

void Navigator::LoadTitleCaption()
{
    Operation op(*this);
    OpenArchive();
    const auto stream = FArchive.ExtractFileToStream(IndexPage);
    if (!stream || stream->empty())
        return;
    FCaption = TitleFromPageStart(*stream);
    FForm.SetCaption(FCaption);
}

void Navigator::AppendHistory(const std::u16string& page)
{
    FHistoryList.push_back(page);
    FForm.AddHistoryItem(page);
}

void Navigator::LoadStartPages()
{
    Operation op(*this);
    OpenArchive();
    if (const auto nav = FArchive.ExtractFileToStream(NavigationPage))
        FNavViewer.LoadFromStream(*nav, {});
    const auto overview = FArchive.ExtractFileToStream(OverviewPage);
    if (!overview)
        return;
    FPageViewer.LoadFromStream(*overview, {});
    AppendHistory(OverviewPage);
    FHistoryIndex = static_cast<int>(FHistoryList.size()) - 1;
    FForm.SelectHistoryItem(FHistoryIndex);
}

void Navigator::ShowPage(const std::u16string& page)
{
    if (page.empty())
        return;
    if (const auto stream = FArchive.ExtractFileToStream(page)) {
        FPageViewer.Clear();
        FPageViewer.LoadFromStream(*stream, {});
    }
}

void Navigator::ViewerHotSpotClick(PageView&, const std::u16string& SRC, bool& Handled)
{
    Operation op(*this);
    const std::size_t P = Pos(u"#", SRC);
    const std::u16string page = P > 1 ? SRC.substr(0, P - 1) : SRC;
    if (P > 1 && FPageJumpPending.empty())
        FPageJumpPending = SRC.substr(P - 1);
    if (P != 1) {
        if (FHistoryList.empty() || FHistoryList.back() != page) {
            AppendHistory(page);
            FForm.SetCaption(FCaption + u" - " + page);
        }
        FHistoryIndex = static_cast<int>(FHistoryList.size()) - 1;
        FForm.SelectHistoryItem(FHistoryIndex);
    }
    // Runs for a target that is only a fragment too: no member has such a name.
    ShowPage(page);
    Handled = P != 1;
}

void Navigator::BackForwardButtonClick(HistoryButton Sender)
{
    Operation op(*this);
    std::u16string page;
    const int count = static_cast<int>(FHistoryList.size());
    if (Sender == HistoryButton::Back && FHistoryIndex >= 1 && FHistoryIndex <= count) {
        page = FHistoryList[FHistoryIndex - 1];
        --FHistoryIndex;
    } else if (Sender == HistoryButton::Forward && FHistoryIndex + 1 < count) {
        page = FHistoryList[FHistoryIndex + 1];
        ++FHistoryIndex;
    }
    ShowPage(page);
    FForm.SelectHistoryItem(FHistoryIndex);
}

void Navigator::HistoryListBoxDblClick()
{
    Operation op(*this);
    const int selected = FForm.SelectedHistoryItem();
    if (selected < 0 || selected >= static_cast<int>(FHistoryList.size()))
        return;
    FHistoryIndex = selected;
    // A copy: clicks handled while the page is extracted may grow the list.
    const std::u16string page = FHistoryList[selected];
    ShowPage(page);
}

void Navigator::SetHistoryVisible(bool Show)
{
    if (Show) {
        FForm.SetHistoryPanelWidth(FHistoryPanelWidth);
    } else {
        FHistoryPanelWidth = FForm.HistoryPanelWidth();
        FForm.SetHistoryPanelWidth(1);
    }
}

void Navigator::HistoryButtonClick(bool buttonDown)
{
    SetHistoryVisible(buttonDown);
    FForm.SetHistoryButtonCaption(buttonDown ? u"Hide History" : u"Show History");
    FForm.SelectHistoryItem(FHistoryIndex);
}

void Navigator::CloseButtonClick()
{
    if (FOperationDepth > 0)
        FClosePending = true;
    else
        FForm.CloseWindow();
}

void Navigator::AppIdle(bool& Done)
{
    const int count = static_cast<int>(FHistoryList.size());
    FForm.SetBackEnabled(FHistoryIndex > 0);
    FForm.SetForwardEnabled(FHistoryIndex < count - 1);
    if (!FPageJumpPending.empty()) {
        // Emptied first: PositionTo may process events that call back in here.
        const std::u16string jump = std::move(FPageJumpPending);
        FPageJumpPending.clear();
        FPageViewer.PositionTo(jump);
    }
    Done = true;
}

} // namespace norlo
