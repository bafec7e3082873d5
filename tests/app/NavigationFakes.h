#pragma once

// Recording stand-ins for the archive component, the two panes and the window,
// all writing to one log so that tests can check the order of calls.

#include "app/HelpArchive.h"
#include "app/MainFormView.h"
#include "app/PageView.h"
#include "platform/CodePages.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norlo::testing {

using Log = std::vector<std::string>;

inline std::string Utf8(const std::u16string& text) {
  return platform::EncodeUtf8(text);
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

class FakeArchive : public HelpArchive {
 public:
  explicit FakeArchive(Log& log) : FLog(log) {}

  std::map<std::u16string, std::vector<std::uint8_t>> members;
  // Runs in the middle of each extraction, as window events processed by the
  // component's keep-alive step would.
  std::function<void(const std::u16string& name)> duringExtraction;
  std::string zipFileName;
  // False: activation finds no zip directory (missing or damaged file).
  bool directoryLoads = true;
  // Set: every extraction fails because the compression library is missing.
  std::optional<std::u16string> libraryFailure;
  std::optional<std::u16string> readFailure;  // what ReadFailure answers
  int activations = 0;

  void SetZipFileName(const std::string& path) override {
    zipFileName = path;
    FLog.push_back("archive name " + path);
  }
  bool Active() const override { return FActive; }
  void SetActive(bool active) override {
    FActive = active;
    if (active) ++activations;
    FLog.push_back(active ? "archive on" : "archive off");
  }
  bool DirectoryLoaded() const override { return FActive && directoryLoads; }
  std::optional<std::u16string> LibraryFailure() const override {
    return FLibraryFailed ? libraryFailure : std::nullopt;
  }
  std::optional<std::u16string> ReadFailure() const override { return readFailure; }
  std::u16string LastErrorText() const override { return directoryLoads ? u"" : u"no directory"; }
  std::optional<std::span<const std::uint8_t>> ExtractFileToStream(
      const std::u16string& name) override {
    if (!FActive || FBusy) {
      FLog.push_back("extract refused " + Utf8(name));
      return std::nullopt;
    }
    FLog.push_back("extract " + Utf8(name));
    FLibraryFailed = libraryFailure.has_value();
    if (FLibraryFailed || !directoryLoads) return std::nullopt;
    FBusy = true;
    FStream.clear();  // the component's one stream is emptied by every extraction
    if (duringExtraction) duringExtraction(name);
    FBusy = false;
    const auto member = members.find(name);
    if (member == members.end()) return std::nullopt;
    FStream = member->second;
    return std::span<const std::uint8_t>(FStream);
  }

 private:
  Log& FLog;
  bool FActive = false;
  bool FBusy = false;
  bool FLibraryFailed = false;
  std::vector<std::uint8_t> FStream;
};

class FakePageView : public PageView {
 public:
  FakePageView(Log& log, std::string name) : FLog(log), FName(std::move(name)) {}

  void LoadFromStream(std::span<const std::uint8_t> stream,
                      const std::u16string& reference) override {
    shown.assign(stream.begin(), stream.end());
    scroll = 0;
    forms.clear();  // a page comes with its controls' initial values
    FLog.push_back(FName + " load " + shown + (reference.empty() ? "" : " ref " + Utf8(reference)));
  }
  void SetMemberName(const std::u16string& member) override { memberName = member; }
  void ForgetResources() override { ++forgotten; }
  void Clear() override {
    shown.clear();
    FLog.push_back(FName + " clear");
  }
  bool PositionTo(const std::u16string& dest) override {
    FLog.push_back(FName + " position " + Utf8(dest));
    return true;
  }
  int ScrollPosition() const override { return scroll; }
  FormValues FormData() const override { return forms; }
  void SetFormData(const FormValues& values) override {
    forms = values;
    FLog.push_back(FName + " forms " + Utf8(values.at(0).at(0)));
  }
  void SetScrollPosition(int y) override {
    scroll = y;
    FLog.push_back(FName + " scroll " + std::to_string(y));
  }
  // The text between "<title>" and "</title>" of what is shown.
  std::u16string DocumentTitle() const override {
    const auto start = shown.find("<title>");
    const auto end = shown.find("</title>");
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    return platform::DecodeUtf8Lenient(shown.substr(start + 7, end - start - 7));
  }

  // A click on a link: raises the event and, like the viewer, scrolls by
  // itself to a fragment the handler left alone.
  bool Click(const std::u16string& src) {
    const bool handled = FireHotSpotClick(src);
    if (!handled && !src.empty() && src.front() == u'#')
      FLog.push_back(FName + " scrolls itself to " + Utf8(src));
    return handled;
  }

  std::string shown;
  int scroll = 0;
  FormValues forms;  // what the reader typed into the page's controls
  std::u16string memberName;
  int forgotten = 0;  // times told its pages come from another archive

 private:
  Log& FLog;
  std::string FName;
};

class FakeForm : public MainFormView {
 public:
  explicit FakeForm(Log& log) : FLog(log) {}

  std::u16string caption = u"NORLO API Loader";
  int captionChanges = 0;
  std::vector<std::u16string> historyItems;   // member names (tooltips)
  std::vector<std::u16string> historyTitles;  // what the entries show
  int selected = -1;
  int panelWidth = 200;
  std::u16string historyButtonCaption = u"Show History";
  bool backEnabled = true;
  bool forwardEnabled = true;
  int closeRequests = 0;
  std::u16string status;
  std::vector<std::u16string> errors;
  std::vector<std::u16string> opened;
  bool desktopOpens = true;

  void SetCaption(const std::u16string& text) override {
    caption = text;
    ++captionChanges;
  }
  void AddHistoryItem(const std::u16string& title, const std::u16string& page) override {
    historyTitles.push_back(title);
    historyItems.push_back(page);
  }
  void ClearHistoryItems() override {
    historyTitles.clear();
    historyItems.clear();
    selected = -1;
  }
  void SetHistoryItem(int index, const std::u16string& title, const std::u16string& page) override {
    historyTitles[index] = title;
    historyItems[index] = page;
  }
  void RemoveHistoryItem(int index) override {
    historyTitles.erase(historyTitles.begin() + index);
    historyItems.erase(historyItems.begin() + index);
  }
  void SelectHistoryItem(int index) override { selected = index; }
  int SelectedHistoryItem() const override { return selected; }
  int HistoryPanelWidth() const override { return panelWidth; }
  void SetHistoryPanelWidth(int width) override { panelWidth = width; }
  void SetHistoryButtonCaption(const std::u16string& text) override { historyButtonCaption = text; }
  void SetBackEnabled(bool enabled) override { backEnabled = enabled; }
  void SetForwardEnabled(bool enabled) override { forwardEnabled = enabled; }
  void SetStatus(const std::u16string& text) override { status = text; }
  void ShowError(const std::u16string& text) override { errors.push_back(text); }
  bool OpenExternal(const std::u16string& url) override {
    opened.push_back(url);
    return desktopOpens;
  }
  void CloseWindow() override {
    ++closeRequests;
    FLog.push_back("close window");
  }

 private:
  Log& FLog;
};

}  // namespace norlo::testing
